// The main-loop state base and the in-game state on the sample world: popups, message icons, diplomatic requests, the
// game's preparation, the frame with its clock, autosaves, fast forward and exits, and the render step's texts.
#include "application/EngineApplication.h"
#include "application/GameDatabases.h"
#include "application/InGameIdler.h"
#include "application/Popup.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/DiplomaticAction.h"
#include "effects/Event.h"
#include "effects/EventManager.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameCommands.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageIcon.h"
#include "gamestate/MessageValue.h"
#include "gamestate/SaveGameFiles.h"
#include "graphics/RecordingRenderSystem.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "map/Map.h"
#include "map/Province.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapIcons.h"
#include "maprender/MapLabels.h"
#include "network/CommandRegistry.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "platform/PosixSystemInterface.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/MapRenderingOptions.h"
#include "rules/Settings.h"
#include "script/GraphicsSettings.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/LocalisationFiles.h"
#include "script/SystemSettings.h"
#include "script/TextDatabase.h"

#include "HandClock.h"
#include "InGameFixture.h"
#include "MountedFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A popup that counts how often it is deleted.
class CCountedPopup : public CPopup
{
public:
	explicit CCountedPopup(int& deleted) : m_Deleted(deleted) {}
	~CCountedPopup() override { ++m_Deleted; }
	int& m_Deleted;
};

// A request between an overlord and its vassal: it is accepted without asking.
class CVassalRequest : public CDiplomaticAction
{
public:
	CVassalRequest(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date) : CDiplomaticAction(actor, recipient, date) {}
	void Execute() override {}
	std::string GetTooltip() const override { return std::string(); }
	std::string GetDescription() const override { return std::string(); }
	bool CheckRules() const override { return true; }
	int GetType() const override { return KEYWORD_ALLIANCEACTION; }
	std::unique_ptr<CDiplomaticAction> Clone() const override { return std::make_unique<CVassalRequest>(*this); }
	int GetAcceptance() const override { return 0; }
	bool NeedsAnswer() const override { return GetAnswer() == ANSWER_PENDING; }
	const char* GetNameKey() const override { return "VASSALREQ"; }
	bool IsAutoAccepted() const override { return m_Vassal; }
	bool m_Vassal = true;
};

}

TEST(IdlerPopups, AClosedPopupIsDeletedAtTheNextFrameOnceAndLeavesBothLists)
{
	SetSystemInterface(new CSteppingClockSystem);
	int deleted = 0;
	{
		CIdler idler;
		auto popup = std::make_unique<CCountedPopup>(deleted);
		CCountedPopup* shown = popup.get();
		idler.AddPopup(std::move(popup));
		idler.GetSecondWindows().PushBack(shown);
		idler.Frame(true);
		EXPECT_EQ(deleted, 0) << "an open popup stays";
		shown->Close();
		idler.Frame(true);
		EXPECT_EQ(deleted, 1);
		EXPECT_TRUE(idler.GetPopups().IsEmpty());
		EXPECT_TRUE(idler.GetSecondWindows().IsEmpty());
		idler.Frame(true);
	}
	EXPECT_EQ(deleted, 1) << "deleted once";
	CGameState::DestroyInstance();
	DestroySystemInterface();
}

TEST(IdlerPopups, TheSkillIconIsTheSkillLessThreeFromZeroToSix)
{
	const struct
	{
		int skill;
		int frame;
	} cases[] = {{0, 0}, {3, 0}, {4, 1}, {9, 6}, {12, 6}};
	for (const auto& c : cases)
		EXPECT_EQ(CIdler::GetSkillIconFrame(c.skill), c.frame) << c.skill;
}

TEST(InGameMenu, TheInfoLineEndsWithTheDifficulty)
{
	const struct
	{
		int difficulty;
		const char* line;
	} cases[] = {{0, "v1 (very easy)"}, {2, "v1 (normal)"}, {4, "v1 (very hard)"}, {9, "v1 (very hard)"}};
	for (const auto& c : cases)
		EXPECT_EQ(CInGameIdler::MakeMenuInfo("v1", c.difficulty), c.line) << c.difficulty;
}

TEST(InGameAutosave, TheSettingNamesTheMonthsOfAnAutosave)
{
	const struct
	{
		int setting;
		const char* date;
		bool due;
	} cases[] = {
		{AUTOSAVE_HALFYEAR, "1805.1.1", true},
		{AUTOSAVE_HALFYEAR, "1805.7.1", true},
		{AUTOSAVE_HALFYEAR, "1805.4.1", false},
		{AUTOSAVE_FIVE_YEAR, "1805.1.1", true},
		{AUTOSAVE_FIVE_YEAR, "1806.1.1", false},
		{AUTOSAVE_FIVE_YEAR, "1805.2.1", false},
		{AUTOSAVE_MONTHLY, "1806.5.1", true},
		{AUTOSAVE_YEARLY, "1806.5.1", false},
		{AUTOSAVE_NEVER, "1805.1.1", false},
	};
	for (const auto& c : cases)
		EXPECT_EQ(CSaveGameFiles::IsAutosaveDue(c.setting, CDate::FromString(c.date)), c.due) << c.setting << " " << c.date;
}

TEST(InGameOverlay, TheAveragesRiseOverTheFirst29Frames)
{
	CRenderTimings timings;
	std::vector<int> averages;
	for (int frame = 0; frame < 32; ++frame)
	{
		timings.Set(CRenderTimings::STAGE_3D, 0.0029f);
		timings.Record();
		averages.push_back(timings.GetAverageTenths(CRenderTimings::STAGE_3D));
	}
	EXPECT_EQ(averages[0], 0) << "the newest value is not averaged";
	for (int frame = 1; frame < 30; ++frame)
		EXPECT_GT(averages[frame], averages[frame - 1]) << frame;
	EXPECT_EQ(averages[30], averages[29]);
	EXPECT_EQ(timings.GetCurrentTenths(CRenderTimings::STAGE_3D), 29);
	const std::string text = timings.BuildText(CRenderTimings::SCounts{});
	EXPECT_EQ(text.rfind("                    DEBUG INFO\n", 0), 0u);
	EXPECT_NE(text.find("  3D Render Time:               29   Average: 29\n"), std::string::npos);
}


// A new single-player game starts at its date, running and connected; its speed buttons work.
TEST_F(InGameIdlerTest, ASinglePlayerGameStartsRunningAtItsDate)
{
	Start();
	EXPECT_EQ(m_State->GetStartDate(), CDate::FromString("1805.3.4"));
	EXPECT_EQ(m_State->GetPlayerTag().GetText(), "FRA");
	EXPECT_FALSE(m_Idler->IsPaused());
	EXPECT_TRUE(m_State->IsGameRunning());
	EXPECT_EQ(m_State->GetIdler(), m_Idler.get());
	EXPECT_EQ(m_Idler->GetEndCheckDate(), NBase::END_DATE);
	m_Idler->ContinueAfterEnd();
	EXPECT_EQ(m_Idler->GetEndCheckDate().GetHours(), m_State->GetDate().GetHours() + CInGameIdler::CONTINUE_HOURS);
}

// A multiplayer game starts paused; on a machine whose session is not the server the speed buttons are disabled.
TEST_F(InGameIdlerTest, AClientsMultiplayerGameStartsPausedWithoutSpeedButtons)
{
	Start(BASIC_TYPE_CLIENT, "", true);
	EXPECT_TRUE(m_Idler->IsPaused());
	CFixedWindow* menubar = nullptr;
	for (CGuiObject* object : m_Application->GetGuiManager()->GetObjects())
	{
		if (object->GetTypeName() == "menubar" && object->IsShown())
			menubar = static_cast<CFixedWindow*>(object);
	}
	ASSERT_NE(menubar, nullptr);
	for (const char* name : {"button_speedup", "button_speeddown"})
	{
		auto* button = dynamic_cast<CGuiControl*>(menubar->FindChild(name));
		ASSERT_NE(button, nullptr) << name;
		EXPECT_TRUE(button->IsDisabled()) << name;
	}
}

// A loaded game keeps the start date of its save, not the date it was saved on.
TEST_F(InGameIdlerTest, ALoadedSaveKeepsItsStartDate)
{
	Start();
	m_State->SetSpeed(CGameState::MAX_SPEED);
	Frames(30);
	ASSERT_GT(m_State->GetDate(), m_State->GetStartDate());
	std::string path;
	std::string error;
	ASSERT_TRUE(CSaveGameFiles::Save("keep", path, error)) << error;
	const CDate saved = m_State->GetDate();
	m_Idler.reset();
	Start(BASIC_TYPE_LOCAL, "keep");
	EXPECT_EQ(m_State->GetStartDate(), CDate::FromString("1805.3.4"));
	EXPECT_EQ(m_State->GetDate(), saved);
}

// The intro's track never joins the music the game plays.
TEST_F(InGameIdlerTest, TheIntroTrackIsNeverListed)
{
	const std::filesystem::path music = m_Data.GetHome().Path() / "Kestrun/Probe/music";
	std::filesystem::create_directories(music);
	for (const char* name : {"diesiraeintro.mp3", "zz_extra.mp3"})
		std::ofstream(music / name) << "x";
	CInGameIdler idler(*m_Application, CInGameIdler::SSetup{});
	const std::vector<std::string>& list = idler.GetMusicList();
	EXPECT_EQ(std::count(list.begin(), list.end(), "music/diesiraeintro.mp3"), 0);
	EXPECT_EQ(std::count(list.begin(), list.end(), "music/zz_extra.mp3"), 1);
	EXPECT_EQ(std::count(list.begin(), list.end(), "music/main_theme.mp3"), 1);
	EXPECT_EQ(std::count(list.begin(), list.end(), "music/night_watch.ogg"), 0);
}

// A request between an overlord and its vassal is answered at once, with no dialog; the player's list is empty after
// one frame.
TEST_F(InGameIdlerTest, AVassalsRequestIsAnsweredWithoutADialog)
{
	Start();
	CCountry& france = *CountryDatabase::GetInstance()->FindTag("FRA").GetCountry();
	const CCountryTag other = CountryDatabase::GetInstance()->FindTag("OST");
	france.AddDiplomaticAction(std::make_unique<CVassalRequest>(other, france.GetTag(), m_State->GetDate()));
	Frames(1);
	EXPECT_TRUE(france.GetDiplomaticActions().empty());
	EXPECT_EQ(m_Idler->dialogs, 0);
	auto request = std::make_unique<CVassalRequest>(other, france.GetTag(), m_State->GetDate());
	request->m_Vassal = false;
	france.AddDiplomaticAction(std::move(request));
	Frames(1);
	EXPECT_TRUE(france.GetDiplomaticActions().empty());
	EXPECT_EQ(m_Idler->dialogs, 1) << "any other request asks the player";
}

// A 26th icon of one category drops the oldest; a message's "go to" of any kind but a finished building only clears the
// selection.
TEST_F(InGameIdlerTest, MessageIconsKeepTheNewest25AndGoToClearsTheSelection)
{
	Start();
	const CMessageType* type = CMessageHandler::GetInstance()->GetMessageType("BUILDING_DONE");
	ASSERT_NE(type, nullptr);
	const CCountryTag france = CountryDatabase::GetInstance()->FindTag("FRA");
	std::vector<const CMessageIcon*> icons;
	for (int i = 0; i < 26; ++i)
	{
		auto icon = std::make_unique<CMessageIcon>(CMessageValue(type, CMessageParameterList(), france, i, nullptr, CCountryTag(), 0, ""), CMessageAction());
		icons.push_back(icon.get());
		m_Idler->AddMessageIcon(std::move(icon));
	}
	const CMessageIconBar::Group& group = m_Idler->GetMessageIcons().GetGroup(icons[1]->GetIconGroup());
	ASSERT_EQ(group.size(), CMessageIconBar::MAX_ICONS);
	EXPECT_EQ(group.front().get(), icons[1]);
	EXPECT_EQ(group.back().get(), icons[25]);

	const CMessageType* other = CMessageHandler::GetInstance()->GetMessageType("WAR_DECLARED");
	ASSERT_NE(other, nullptr);
	m_Idler->SelectProvinceById(france.GetCountry()->GetCapital());
	ASSERT_EQ(m_Idler->GetSelectionCount(), 1);
	EXPECT_TRUE(m_Idler->GoToMessage(CMessageValue(other, CMessageParameterList(), france, 0, nullptr, CCountryTag(), 0, "")));
	EXPECT_EQ(m_Idler->GetSelectionCount(), 0);
	EXPECT_TRUE(m_Idler->GoToMessage(CMessageValue(type, CMessageParameterList(), france, 0, nullptr, CCountryTag(), 0, "")));
	ASSERT_EQ(m_Idler->GetSelectionCount(), 1) << "a finished building selects the capital";
}

// A paused frame keeps the date, and the time of the pause never counts once the game runs again.
TEST_F(InGameIdlerTest, APausedFrameKeepsTheDateAndThePauseNeverCountsLater)
{
	Start();
	Frames(2);
	const CDate date = m_State->GetDate();
	m_Idler->TogglePause();
	CSteppingClock::Seconds() += 100.0;
	Frames(3);
	EXPECT_EQ(m_State->GetDate(), date);
	m_Idler->TogglePause();
	Frames(3);
	EXPECT_EQ(m_State->GetDate(), date) << "three short frames at the slowest speed post no tick";
}

// Fast forward runs the game to the next month in one frame and draws nothing on the way; pausing stops it.
TEST_F(InGameIdlerTest, FastForwardRunsAMonthPerFrameWithoutDrawing)
{
	Start();
	m_State->SetSpeed(CGameState::MAX_SPEED);
	Frames(1);
	const int drawn = m_Idler->GetRenderSteps();
	CSteppingClock::Step() = 0.01;
	m_Idler->ToggleFastForward();
	Frames(1);
	EXPECT_EQ(m_State->GetDate().ToString().rfind("1805.4.1.", 0), 0u) << "the first hour of April: " << m_State->GetDate().ToString();
	EXPECT_EQ(m_Idler->GetRenderSteps(), drawn + 1) << "only the pass in which the month turned draws";
	m_Idler->TogglePause();
	Frames(1);
	EXPECT_FALSE(m_Idler->IsFastForward());
}

// The developer's simulation mode starts off in a game, and each switch flips it.
TEST_F(InGameIdlerTest, TheSimulationModeSwitchesOnAndOff)
{
	Start();
	EXPECT_FALSE(m_Idler->IsSimulation());
	m_Idler->ToggleSimulation();
	EXPECT_TRUE(m_Idler->IsSimulation());
	m_Idler->ToggleSimulation();
	EXPECT_FALSE(m_Idler->IsSimulation());
}

// With a fixed frame time, as a scripted run in the window has, each pass of a fast-forward frame moves the clock
// on by that time, so that the frame still ends at the next month.
TEST_F(InGameIdlerTest, FastForwardWithAFixedFrameTimeRunsToTheNextMonth)
{
	m_FrameSeconds = 0.25f;
	Start();
	m_Idler->ToggleFastForward();
	Frames(1);
	EXPECT_EQ(m_State->GetDate().ToString().rfind("1805.4.1.", 0), 0u) << m_State->GetDate().ToString();
}

// With monthly autosaves, a single-player save is written on the second frame after the request; three saves keep
// the newest as "autosave", the one before as "oldautosave" and the one before that as "olderautosave".
TEST_F(InGameIdlerTest, ASinglePlayerAutosaveIsWrittenOnTheSecondFrameAndRotated)
{
	Start();
	CSettings::GetInstance()->SetAutosave(AUTOSAVE_MONTHLY);
	for (int save = 0; save < 3; ++save)
	{
		EXPECT_TRUE(m_Idler->OnNewMonth());
		Frames(1);
		EXPECT_TRUE(m_Idler->IsAutosaveArmed());
		EXPECT_FALSE(SaveExists(save == 0 ? "autosave" : save == 1 ? "oldautosave" : "olderautosave"));
		Frames(1);
		EXPECT_FALSE(m_Idler->IsAutosaveArmed());
	}
	for (const char* name : {"autosave", "oldautosave", "olderautosave"})
		EXPECT_TRUE(SaveExists(name)) << name;
}

// In multiplayer only the host writes: a client's request waits until the host's "doautosave" false clears it.
TEST_F(InGameIdlerTest, OnlyTheHostWritesAMultiplayerAutosave)
{
	Start(BASIC_TYPE_CLIENT, "", true);
	m_Idler->RequestAutosave(true);
	Frames(3);
	EXPECT_FALSE(SaveExists("autosave"));
	EXPECT_TRUE(m_Idler->IsAutosaveArmed()) << "the request stays pending";
	m_Idler->RequestAutosave(false);
	EXPECT_FALSE(m_Idler->IsAutosaveArmed());
}

// A player whose country lost its last province leaves the game at the next frame; an observer never does.
TEST_F(InGameIdlerTest, LosingTheLastProvinceLeavesTheGame)
{
	Start();
	Frames(1);
	EXPECT_FALSE(m_Application->IsIdlerPending());
	CCountry& france = *CountryDatabase::GetInstance()->FindTag("FRA").GetCountry();
	const CCountryTag other = CountryDatabase::GetInstance()->FindTag("OST");
	const std::vector<int> owned = france.GetOwnedProvinces();
	for (int id : owned)
		m_State->GetProvince(id)->ChangeOwner(other, m_State->GetDate(), false);
	ASSERT_TRUE(france.GetOwnedProvinces().empty());
	Frames(1);
	EXPECT_TRUE(m_Application->IsIdlerPending());
}

TEST_F(InGameIdlerTest, AnObserverNeverLeavesAsAnnexed)
{
	Start(BASIC_TYPE_LOCAL, "", false, "---");
	EXPECT_EQ(m_State->GetPlayerTag().GetIndex(), 0);
	Frames(2);
	EXPECT_FALSE(m_Application->IsIdlerPending());
}

// "SCREENSHOT_TAKEN" shows for 15 drawn frames, and another screenshot in that time starts the count again; the debug
// overlay shows its text while its bit is set.
TEST_F(InGameIdlerTest, AScreenshotsStatusShowsFor15Frames)
{
	Start();
	const std::string taken = LocaliseKey("SCREENSHOT_TAKEN");
	m_Idler->OnScreenshotTaken();
	int shown = 0;
	for (int frame = 0; frame < 20; ++frame)
	{
		if (frame == 5)
			m_Idler->OnScreenshotTaken();
		Frames(1);
		shown += m_Idler->GetShownStatus() == taken ? 1 : 0;
	}
	EXPECT_EQ(shown, 20);
	Frames(1);
	EXPECT_TRUE(m_Idler->GetShownStatus().empty());

	CMapRenderingOptions& options = CSettings::GetInstance()->GetMapRenderingOptions();
	options.SetAllowedFlags(0xFFFFFFFF);
	options.ToggleRenderFlags(RENDER_INFO);
	Frames(1);
	EXPECT_EQ(m_Idler->GetDebugText().rfind("                    DEBUG INFO\n", 0), 0u);
	options.ToggleRenderFlags(RENDER_INFO);
	Frames(1);
	EXPECT_TRUE(m_Idler->GetDebugText().empty());
}

// A scripted run counts each frame as the fixed seconds, however long it took: its clock and the map's animations
// move the same on any machine, and the date with them.
TEST_F(InGameIdlerTest, AScriptedRunCountsFixedSecondsPerFrame)
{
	m_FrameSeconds = 0.25f;
	Start();
	const CDate start = m_State->GetDate();
	CSteppingClock::Step() = 3.0;
	Frames(40);
	EXPECT_FLOAT_EQ(m_Idler->GetClockSeconds(), 10.0f);
	EXPECT_DOUBLE_EQ(m_Idler->GetAnimationSeconds(), 10.0);
	EXPECT_GT(m_State->GetDate().GetHours(), start.GetHours());
}

// One tick a frame at most, at the rate of the speed: with a quarter of a second a frame, every sixth, third or second
// frame at the three slower speeds and every frame at the two fastest, where a game day takes twelve frames. The
// computer players never hold a tick back, and each has had its turn of the day before the tick of the next day.
TEST_F(InGameIdlerTest, EachSpeedTicksAtItsRateAndTheTopSpeedPlaysADayInTwelveFrames)
{
	m_FrameSeconds = 0.25f;
	Start();
	ASSERT_FALSE(m_State->GetAIControllers().empty());
	// No event of the player's stops the clock here.
	GetSystemSettings()->SetPauseOnEvent(false);
	// Played hours since the first hour of the calendar: twelve a day.
	const auto played = [this] {
		const CDate& date = m_State->GetDate();
		const int hour = std::clamp(date.GetHourOfDay(), CGameState::FIRST_PLAYED_HOUR - 1, CGameState::LAST_PLAYED_HOUR);
		return date.GetHours() / CDate::HOURS_PER_DAY * CGameState::TICKS_PER_DAY + hour - CGameState::FIRST_PLAYED_HOUR;
	};
	const struct
	{
		int speed;
		int framesATick;
	} cases[] = {{0, 6}, {1, 3}, {2, 2}, {3, 1}, {4, 1}};
	for (const auto& c : cases)
	{
		m_State->SetSpeed(c.speed);
		Frames(c.framesATick + 1);
		const int frames = 2 * CGameState::TICKS_PER_DAY * c.framesATick;
		const int first = played();
		int lastTick = -1;
		for (int frame = 0; frame < frames; ++frame)
		{
			const int before = played();
			Frames(1);
			const int ticks = played() - before;
			ASSERT_LE(ticks, 1) << "speed " << c.speed << ", frame " << frame;
			if (ticks == 1 && lastTick >= 0)
				EXPECT_EQ(frame - lastTick, c.framesATick) << "speed " << c.speed << ", frame " << frame;
			if (ticks == 1)
				lastTick = frame;
			if (c.framesATick == 1 && m_State->GetDate().GetHourOfDay() == CGameState::LAST_PLAYED_HOUR)
				EXPECT_TRUE(m_State->IsAIPassComplete()) << "speed " << c.speed << ", frame " << frame;
		}
		EXPECT_EQ(played() - first, 2 * CGameState::TICKS_PER_DAY) << frames << " frames at speed " << c.speed;
	}
}

// An event of the player's country opens its window and pauses a single-player game, so that the date it shows is
// the date the player sees it on and nothing runs on under it; with the settings' pause on event off, the game runs on.
TEST_F(InGameIdlerTest, AnEventOfThePlayersCountryPausesTheGameUnlessTheSettingsSayNo)
{
	Start();
	m_State->SetSpeed(CGameState::MAX_SPEED);
	const CCountry& france = *CountryDatabase::GetInstance()->FindTag("FRA").GetCountry();
	for (const bool pause : {true, false})
	{
		// A harvest, then the walls' event: one window each.
		CEvent* event = CEvent::Find(pause ? 2001 : 2003);
		ASSERT_NE(event, nullptr);
		GetSystemSettings()->SetPauseOnEvent(pause);
		Frames(2);
		ASSERT_FALSE(m_Idler->IsPaused());
		const int popups = m_Idler->GetPopups().GetCount();
		CScriptScope scope(7);
		scope.SetProvinceId(france.GetOwnedProvinces()[pause ? 0 : 1]);
		CEventManager::GetInstance()->FireEvent(*event, scope);
		EXPECT_EQ(m_Idler->GetPopups().GetCount(), popups + 1) << "the event's window";
		EXPECT_EQ(m_Idler->IsPaused(), pause);
		// The hour already on its way runs; no other follows.
		Frames(1);
		const CDate date = m_State->GetDate();
		Frames(3);
		EXPECT_EQ(m_State->GetDate() == date, pause) << m_State->GetDate().ToString();
		if (pause)
			m_Idler->TogglePause();
	}
}

// The game's map shows the countries' and provinces' names and the icons of the interface; a renamed province's label
// follows its name, and a province changing hands builds the countries' names again at the next frame; a refresh
// that leaves every country its lands (an occupation, an agreement) builds none.
TEST_F(InGameIdlerTest, TheMapShowsNamesAndIconsAndFollowsRenamesAndOwners)
{
	CMap& world = *CMap::GetInstance();
	world.LoadPositionsAndDistances(0);
	m_Map = std::make_unique<CGraphicalMap>(*m_Application->GetGraphics(), world);
	ASSERT_TRUE(m_Map->Load(nullptr)) << m_Map->GetError();
	CGraphicalMap& map = *m_Map;
	Start();
	ASSERT_NE(map.GetMapIcons(), nullptr);
	CMapLabels& labels = map.GetLabels();
	EXPECT_EQ(labels.GetMapMode(), CMapLabels::LABEL_COUNTRIES);
	ASSERT_FALSE(labels.GetNameLabels().empty());
	const int renamed = 307;
	const int slot = labels.GetProvinceSlot(renamed);
	ASSERT_GE(slot, 0);
	const std::vector<SWorldLabelVertex> before = labels.GetProvinceLabels()[static_cast<size_t>(slot)].vertices;
	world.GetProvince(renamed)->SetName("Westmarch Downs", false);
	m_Idler->UpdateProvinceName(renamed);
	const std::vector<SWorldLabelVertex>& after = labels.GetProvinceLabels()[static_cast<size_t>(slot)].vertices;
	EXPECT_TRUE(after.size() != before.size() || std::memcmp(after.data(), before.data(), before.size() * sizeof(SWorldLabelVertex)) != 0);

	const auto nameVertices = [&labels] {
		size_t count = 0;
		for (const MapLabel& label : labels.GetNameLabels())
			count += label.vertices.size();
		return count;
	};
	Frames(1);
	EXPECT_FALSE(map.GetMapIcons()->GetIcons().empty()) << "the capital's city and army near the camera";
	const size_t namesBefore = nameVertices();
	const int builds = labels.GetNameBuilds();
	map.RefreshMapLabels();
	Frames(1);
	EXPECT_EQ(labels.GetNameBuilds(), builds) << "no land changed hands";
	// Every province of the country of another province near the capital goes to the player.
	const CCountryTag france = m_State->GetPlayerTag();
	const CCountryTag neighbour = world.GetProvince(renamed)->GetOwner() == france ? CCountryTag() : world.GetProvince(renamed)->GetOwner();
	CCountryTag taken = neighbour;
	for (int id = 1; id < world.GetNumProvinces() && !taken.IsValid(); ++id)
		if (world.GetProvince(id)->GetOwner().IsValid() && world.GetProvince(id)->GetOwner() != france)
			taken = world.GetProvince(id)->GetOwner();
	ASSERT_TRUE(taken.IsValid());
	for (int id = 1; id < world.GetNumProvinces(); ++id)
		if (world.GetProvince(id)->GetOwner() == taken)
			world.GetProvince(id)->SetOwner(france, m_State->GetDate(), false, true, false);
	Frames(1);
	EXPECT_EQ(labels.GetNameBuilds(), builds + 1);
	EXPECT_LT(nameVertices(), namesBefore) << "the name of " << taken.GetText() << " is gone from its lands";
}
