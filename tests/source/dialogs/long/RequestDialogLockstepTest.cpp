// A host and a client in two processes play the sample world from 1805.3.4. A computer-run country asks the host's
// player, who leads FRA, for military access; the request dialog opens on the host's interface, a click on its
// "AgreeButton" answers it, and by the next day the access holds on both machines, which stay in step.
#include "CountryTagOf.h"
#include "../../application/LockstepPacer.h"
#include "../../application/LockstepVersion.h"
#include "../../application/MountedFolder.h"
#include "../../application/SampleWorld.h"
#include "../../gamestate/GameStateTestSupport.h"
#include "../../../vantorlib/network/EnetTestSupport.h"

#include "ChildProcess.h"
#include "PlacedMouse.h"
#include "application/Idler.h"
#include "core/InputEvent.h"
#include "country/Country.h"
#include "dialogs/DialogWindowType.h"
#include "dialogs/InGameDialogs.h"
#include "dialogs/MilAccessRequestDialog.h"
#include "dialogs/ViewContext.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/DiplomaticRequests.h"
#include "diplomacy/MilAccessAction.h"
#include "diplomacy/Relation.h"
#include "gamestate/PlayerInfo.h"
#include "graphics/FontEngine.h"
#include "graphics/RecordingRenderSystem.h"
#include "gui/GuiControl.h"
#include "gui/GuiStartUp.h"
#include "maprender/GameGraphics.h"
#include "maprender/GameGuiManager.h"
#include "platform/FreeTypeFontEngine.h"
#include "script/GraphicsSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
const CDate START = CDate::FromString("1805.3.4");
const CDate ASK_DAY = CDate::FromString("1805.3.6");
const CDate END = CDate::FromString("1805.3.20");
const char* const ASKERS[] = {"VAL", "OST", "KES", "TOR", "MIR", "CAS", "SAR", "NAR", "DUN", "HAL"};

CGameState& State()
{
	return *CGameState::GetInstance();
}

// The first computer-run country the rules let ask FRA for access at the start.
CCountryTag FindAsker()
{
	for (const char* tag : ASKERS)
		if (CMilAccessAction(TagOf(tag), TagOf("FRA"), START, true).CheckRules())
			return TagOf(tag);
	return CCountryTag();
}

bool HasAccess(const CCountryTag& asker)
{
	const CRelation* relation = asker.GetCountry()->GetRelation(TagOf("FRA").GetIndex());
	return relation != nullptr && relation->HasMilitaryAccess();
}

// The host leads FRA, the guest GBR; the local player's country is the machine's own.
void SeatPlayers(CGameState& state, CIdlerServices& idler, const char* local)
{
	state.SetIdler(&idler);
	state.SetGameRunning(true);
	CPlayerInfo host("Host", 1);
	host.SetTag(TagOf("FRA"));
	CPlayerInfo guest("Guest", 2);
	guest.SetTag(TagOf("GBR"));
	state.AddPlayer(host);
	state.AddPlayer(guest);
	for (const char* country : {"FRA", "GBR"})
		state.SetController(TagOf(country), TagOf(country).GetIndex(), CGameState::CONTROLLER_REMOTE_PLAYER);
	state.SetPlayerTag(TagOf(local));
}

std::vector<int32_t> RunClient(uint16_t port, CLockstepPacer& pacer, const CCountryTag& asker)
{
	CSession client(CGameInfo("client", "127.0.0.1", port, "", 0, 0, BASIC_TYPE_CLIENT, 0, LockstepVersion()));
	CRecordingIdler idler(&client);
	CGameState& state = State();
	SeatPlayers(state, idler, "GBR");
	if (client.WaitForConnection(2.0) != 3 || !client.Connect(0))
		return {};
	client.Synchronize();
	RunUntil([&] { return state.GetDate() >= END; }, [&] {
		client.Update();
		pacer.ClientReached(state.GetDate());
	}, 120.0);
	std::vector<int32_t> report{state.GetDate().GetHours(), state.IsOutOfSync() ? 1 : 0, HasAccess(asker) ? 1 : 0};
	const std::vector<int32_t>& list = state.GetChecksumList();
	report.insert(report.end(), list.begin(), list.end());
	return report;
}

// The host's interface: the game's dialog types on a recording device, its answers posted through the host.
class CHostInterface : public CViewContext
{
public:
	CHostInterface(CIdler& state, CGameGuiManager& gui, CSession& session) : CViewContext(state, gui), m_Session(session) {}
	void PostCommand(std::unique_ptr<CCommand> command) override { m_Session.PostCommand(command.release()); }

private:
	CSession& m_Session;
};

// The host's services: its player's requests open their dialogs.
class CDialogIdler : public CRecordingIdler
{
public:
	CDialogIdler(CSession* session, CInGameDialogs& dialogs) : CRecordingIdler(session), m_Dialogs(dialogs) {}
	void ShowDiplomaticRequest(std::unique_ptr<CDiplomaticAction> request) override
	{
		m_Dialogs.ShowDiplomaticRequest(std::move(request));
	}

private:
	CInGameDialogs& m_Dialogs;
};

class RequestDialogLockstep : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(m_Data.IsStarted());
		ASSERT_TRUE(LoadSampleWorld());
		std::string error;
		ASSERT_TRUE(SetUpSampleGame(START, 1805, "dialogs", error)) << error;
		SetRenderSystem(new CRecordingRenderSystem());
		SetFontEngine(new CFreeTypeFontEngine());
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(512, 384);
		m_Graphics = std::make_unique<CGameGraphics>(nullptr, m_Settings);
		RegisterGuiTypes();
		for (const char* file : {"interface/core.gfx", "interface/game.gfx", "interface/provinceview.gfx"})
			ASSERT_TRUE(m_Graphics->ReadGfxFile(file)) << file;
		m_Graphics->LoadAllTypes();
		m_Graphics->LoadFlags();
		CDialogWindowType::Install();
		m_Manager = std::make_unique<CGameGuiManager>(*m_Graphics);
		for (const char* file : {"interface/core.gui", "interface/provinceview.gui", "interface/diplomacydialogs.gui"})
			ASSERT_TRUE(m_Manager->ReadFile(file)) << file;
		m_Manager->ResolveTypes();
	}

	void TearDown() override
	{
		m_Manager.reset();
		CGameGuiManager::SetDialogTypeMaker(nullptr);
		m_Graphics.reset();
		SetFontEngine(nullptr);
		DestroyRenderSystem();
		UnloadSampleWorld();
	}

	// The interface's frame with the pointer, and a press and release of the left button when click is set.
	void InterfaceFrame(bool click)
	{
		CList<CInputEvent> events;
		for (int action : {CInputEvent::ACTION_PRESSED, CInputEvent::ACTION_RELEASED})
		{
			if (!click)
				break;
			CInputEvent event;
			event.InitMouseButton(&m_Mouse, action, CInputEvent::BUTTON_LEFT);
			events.PushBack(event);
		}
		m_Manager->Update(&m_Mouse, 0, events);
	}

	CMountedFolder m_Data{TALVORA_DATA_DIR};
	CGraphicsSettings m_Settings;
	std::unique_ptr<CGameGraphics> m_Graphics;
	std::unique_ptr<CGameGuiManager> m_Manager;
	CPlacedMouse m_Mouse{SPoint{500, 380}};
};
}

TEST_F(RequestDialogLockstep, AnAccessRequestAgreedInItsDialogHoldsOnBothMachinesTheNextDay)
{
	const CCountryTag asker = FindAsker();
	ASSERT_TRUE(asker.IsValid()) << "no country of the sample world may ask FRA for access";
	CSession host(CGameInfo("host", "127.0.0.1", 0, "Skirmish", 0, 3, BASIC_TYPE_HOST, 1, LockstepVersion()));
	CIdler interfaceState;
	CHostInterface context(interfaceState, *m_Manager, host);
	CInGameDialogs dialogs(context);
	CDialogIdler idler(&host, dialogs);
	CGameState& state = State();
	std::map<int32_t, std::vector<int32_t>> lists;
	bool seated = false;
	bool asked = false;
	std::optional<CDate> answered;
	std::optional<CDate> granted;
	CLockstepPacer pacer(START, END);
	const SChildResult result = RunChildProcess([&] { return RunClient(host.GetPort(), pacer, asker); }, [&] {
		if (!seated)
		{
			SeatPlayers(state, idler, "FRA");
			seated = true;
		}
		pacer.PostDay(host, state);
		host.Update();
		if (!asked && state.GetDate() >= ASK_DAY)
		{
			host.PostCommand(CMilAccessAction(asker, TagOf("FRA"), state.GetDate(), true).MakeCommand().release());
			asked = true;
		}
		NDiplomaticRequests::AnswerLocalPlayer();
		const auto* dialog = context.GetPopups().empty() ? nullptr : dynamic_cast<const CMilAccessRequestDialog*>(context.GetPopups().front().get());
		if (dialog != nullptr && !answered)
		{
			const SPoint window = dialog->GetPosition();
			const SPoint button = dialog->GetAgreeButton()->GetPosition();
			m_Mouse.m_Pointer = SPoint{window.x + button.x + 20, window.y + button.y + 12};
			InterfaceFrame(false);
			InterfaceFrame(true);
			answered = state.GetDate();
		}
		context.SweepPopups();
		if (!granted && HasAccess(asker))
			granted = state.GetDate();
		lists[state.GetDate().GetHours()] = state.GetChecksumList();
	}, 180.0);
	ASSERT_TRUE(result.exited);
	EXPECT_EQ(result.exitCode, 0);
	ASSERT_GE(result.report.size(), 3u) << "the client did not join";
	EXPECT_GE(result.report[0], END.GetHours()) << "the client played the days";
	EXPECT_EQ(result.report[1], 0) << "the client fell out of sync";
	EXPECT_FALSE(state.IsOutOfSync());
	const std::vector<int32_t> clientList(result.report.begin() + 3, result.report.end());
	EXPECT_EQ(clientList, lists[result.report[0]]) << "the same state at the same hour";

	ASSERT_TRUE(answered) << "the request's dialog never opened";
	EXPECT_TRUE(context.GetPopups().empty()) << "the answered dialog is gone";
	ASSERT_TRUE(granted) << "the access never came";
	CDate nextDay = *answered;
	nextDay.AddHours(24);
	EXPECT_LE(*granted, nextDay);
	EXPECT_TRUE(HasAccess(asker));
	EXPECT_EQ(result.report[2], 1) << "the client sees the access";
}
