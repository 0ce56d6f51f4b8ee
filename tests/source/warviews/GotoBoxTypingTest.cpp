// The go-to box typed into as a player does, through the window's input router, on the map at a player's smallest
// screen and at the common large one, with nothing selected and with an army selected (its panels beside the box):
// a click in the box's line keeps the box, the letters reach the line, and Return moves the camera to the province
// and closes the box. Then the same through the window's own event queue, with the program's mouse, in the order a
// real pointer and keyboard give them while a frame runs: the click on "Go to", the pointer moved on toward the box,
// the name typed and Return, all waiting when the next frame takes the window's events. Last, the program's window
// on an X server moved by a hand (xdotool) at both screens: a click on an army's counter right after clicks close
// by, a box dragged over an army, and clicks on the map and on a counter after the go-to box.

#include "../application/InGameFixture.h"
#include "PointerMouse.h"
#include "../application/CounterBox.h"
#include "../application/SdlPointerEvents.h"
#include "EnvironmentValue.h"
#include "HeadlessDevice.h"
#include "XPointer.h"
#include "XvfbServer.h"

#include "application/ElementScreenPosition.h"
#include "application/IdlerMap.h"
#include "application/InputRouter.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/NullKeyboard.h"
#include "core/NullMouse.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "dialogs/GotoBox.h"
#include "dialogs/InGameDialogs.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "map/Map.h"
#include "map/PointF.h"
#include "map/Province.h"
#include "map/MapSelection.h"
#include "map/ProvinceTemplate.h"
#include "map/TooltipSource.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapCamera.h"
#include "military/Unit.h"
#include "panels/InGamePanels.h"
#include "platform/SdlInput.h"
#include "platform/SdlMouse.h"
#include "platform/SdlWindow.h"
#include "warviews/InGameWarViews.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct SGotoCase
{
	int width;
	int height;
	bool armySelected;
};

class GotoBoxTypingTest : public InGameIdlerTest, public ::testing::WithParamInterface<SGotoCase>
{
protected:
	GotoBoxTypingTest()
	{
		m_ScreenWidth = GetParam().width;
		m_ScreenHeight = GetParam().height;
	}

	void SetUp() override
	{
		InGameIdlerTest::SetUp();
		CInGameWarViews::Install();
		m_Application->SetInputDevices(std::make_unique<CNullKeyboard>(), MakeMouse());
		ASSERT_NO_FATAL_FAILURE(StartWithMap());
		Frames(2);
		m_Router.SetDevices(m_Application->GetKeyboard(), m_Application->GetMouse());
		m_Router.SetIdler(m_Idler.get());
		m_Application->GetGuiManager()->SetTextInputHandOver([this](CTextInputWidget* widget) { m_Router.SetTextInputWidget(widget); });
	}
	void TearDown() override
	{
		CInGameViews::SetMaker(nullptr);
		InGameIdlerTest::TearDown();
	}

	virtual std::unique_ptr<CMouse> MakeMouse()
	{
		auto mouse = std::make_unique<CPointerMouse>();
		m_Mouse = mouse.get();
		return mouse;
	}

	CInGamePanels& Panels() { return dynamic_cast<CInGamePanels&>(*m_Idler->GetViews()); }

	// Selects one of the player's armies when the case asks for it.
	void SelectAnArmyWhenAsked()
	{
		if (!GetParam().armySelected)
			return;
		const CCountry* player = NCommandFields::FindCountry(m_State->GetPlayerTag());
		ASSERT_NE(player, nullptr);
		CUnit* army = nullptr;
		for (CUnit* unit : player->GetUnits().ToVector())
			if (army == nullptr && unit->IsArmy())
				army = unit;
		ASSERT_NE(army, nullptr);
		SelectOnly(*army);
	}

	void SelectOnly(CUnit& unit)
	{
		m_Idler->ClearSelection();
		m_Idler->AddToSelection(&unit);
		Frames(2);
		ASSERT_EQ(m_Idler->GetSelectionCount(), 1);
	}

	// A province far from the camera, named whole: the farthest, in the middle of the map where the camera's bounds
	// do not hold it back, whose name no other begins with.
	const CProvince* FarProvince()
	{
		const SVector3 start = m_Idler->GetShownMap()->GetCamera().GetDesiredTarget();
		const float width = static_cast<float>(CMap::GetInstance()->GetWidth());
		const float height = static_cast<float>(CMap::GetInstance()->GetHeight());
		const CProvince* target = nullptr;
		float farthest = 0.0f;
		for (const CProvince* province : m_State->GetProvinces())
		{
			if (province == nullptr || !province->IsLand() || province->GetTemplate() == nullptr ||
				CGotoBox::FindProvinces(province->GetName()).size() != 1)
				continue;
			const CPointF& at = province->GetTemplate()->GetTextPosition();
			if (at.GetX() < width / 4 || at.GetX() > 3 * width / 4 || at.GetY() < height / 4 || at.GetY() > 3 * height / 4)
				continue;
			const float away = std::hypot(start.x - at.GetX(), start.z - at.GetY());
			if (away > farthest)
			{
				farthest = away;
				target = province;
			}
		}
		return target;
	}

	// How far the camera looks from the province's name.
	float CameraDistance(const CProvince& province)
	{
		const CPointF& at = province.GetTemplate()->GetTextPosition();
		const SVector3& looked = m_Idler->GetShownMap()->GetCamera().GetDesiredTarget();
		return std::hypot(looked.x - at.GetX(), looked.z - at.GetY());
	}

	// Each letter as the window gives it: its key pressed, then its character, a frame apart.
	void Type(const std::string& word)
	{
		for (const char letter : word)
		{
			m_Router.HandleMessage(MSG_KEY_DOWN, static_cast<unsigned long>(std::toupper(static_cast<unsigned char>(letter))), 0);
			m_Router.HandleMessage(MSG_CHAR, static_cast<unsigned long>(static_cast<unsigned char>(letter)), 0);
			Frames(1);
		}
	}

	// A click of the left button at the point, pressed in one frame and released in the next, through the router.
	void Click(SPoint at)
	{
		m_Mouse->m_At = at;
		const long position = static_cast<long>((at.y << 16) | (at.x & 0xFFFF));
		m_Mouse->m_LeftDown = true;
		m_Router.HandleMessage(MSG_LBUTTON_DOWN, 0, position);
		Frames(1);
		m_Mouse->m_LeftDown = false;
		m_Router.HandleMessage(MSG_LBUTTON_UP, 0, position);
		Frames(1);
	}

	// The middle of the shown element of that type name.
	bool FindShown(const std::string& name, SPoint& middle)
	{
		std::vector<CGuiObject*> shown;
		m_Application->GetGuiManager()->GetRegistry().CollectVisible(shown);
		for (const CGuiObject* object : shown)
			if (object->GetTypeName() == name && GetElementScreenMiddle(*object, middle))
				return true;
		return false;
	}

	// Outlives the interface, which hands it the focused text field until it goes.
	CInputRouter m_Router;
	CPointerMouse* m_Mouse = nullptr;
};
}

TEST_P(GotoBoxTypingTest, TheTypedNameAndReturnGoToTheProvince)
{
	ASSERT_NO_FATAL_FAILURE(SelectAnArmyWhenAsked());
	const CProvince* target = FarProvince();
	ASSERT_NE(target, nullptr);

	Panels().ToggleGotoBox();
	Frames(2);
	const CGotoBox* box = Panels().GetDialogs()->GetGotoBox();
	ASSERT_NE(box, nullptr);
	ASSERT_TRUE(box->IsVisible());
	Type(target->GetName());
	EXPECT_EQ(box->GetText(), target->GetName());
	EXPECT_EQ(box->GetOfferedProvinces(), std::vector<int>{target->GetId()});
	const float before = CameraDistance(*target);
	m_Router.HandleMessage(MSG_KEY_DOWN, KEY_RETURN, 0);
	Frames(2);
	EXPECT_FALSE(box->IsVisible());
	EXPECT_LT(CameraDistance(*target), before / 4.0f) << target->GetName() << " from " << before;
}

namespace
{
// The program's own mouse, which reads the system pointer (held at the corner by the dummy video driver, as if the
// hand had moved it on), fed by SDL events pushed into the window's queue.
class GotoBoxRealPointerTest : public GotoBoxTypingTest
{
protected:
	void SetUp() override
	{
		ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
		GotoBoxTypingTest::SetUp();
	}
	void TearDown() override
	{
		GotoBoxTypingTest::TearDown();
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
	}
	std::unique_ptr<CMouse> MakeMouse() override { return std::make_unique<CSdlMouse>(nullptr, true); }

	static void PushKey(SDL_Keycode key)
	{
		SDL_Event event{};
		event.key.keysym.sym = key;
		event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
		for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
		{
			event.type = type;
			event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
			SDL_PushEvent(&event);
		}
	}
	// The far province, the middle of "Go to", the hidden box and how far the camera looks from the province, then the
	// click on "Go to", the name typed and Return pushed into the window's queue.
	struct SGoTo
	{
		const CProvince* target = nullptr;
		const CGotoBox* box = nullptr;
		float before = 0.0f;
	};
	void PushGoTo(SGoTo& goTo)
	{
		ASSERT_NO_FATAL_FAILURE(SelectAnArmyWhenAsked());
		goTo.target = FarProvince();
		ASSERT_NE(goTo.target, nullptr);
		SPoint go;
		ASSERT_TRUE(FindShown("button_goto", go));
		ASSERT_NE(m_Application->GetMouse()->GetPosition(), go);
		goTo.box = Panels().GetDialogs()->GetGotoBox();
		ASSERT_NE(goTo.box, nullptr);
		ASSERT_FALSE(goTo.box->IsVisible());
		goTo.before = CameraDistance(*goTo.target);
		PushClickAndName(go, goTo.target->GetName());
	}
	// The box closed and the camera looks at the province.
	void ExpectWentTo(const SGoTo& goTo)
	{
		EXPECT_FALSE(goTo.box->IsVisible());
		EXPECT_LT(CameraDistance(*goTo.target), goTo.before / 4.0f) << goTo.target->GetName() << " from " << goTo.before;
	}
	// The click on the point, the pointer moved on, the name typed and Return.
	static void PushClickAndName(SPoint at, const std::string& name)
	{
		PushSdlMotion(at);
		PushSdlLeftButton(SDL_MOUSEBUTTONDOWN, at);
		PushSdlLeftButton(SDL_MOUSEBUTTONUP, at);
		PushSdlMotion(SPoint{at.x + 8, at.y + 40});
		PushSdlMotion(SPoint{at.x + 16, at.y + 120});
		for (const char letter : name)
			PushTyped(letter);
		PushKey(SDLK_RETURN);
	}
	// A letter as the X keyboard gives it: its key down, its text, its key up.
	static void PushTyped(char letter)
	{
		const auto byte = static_cast<unsigned char>(letter);
		SDL_Event event{};
		event.type = SDL_KEYDOWN;
		event.key.keysym.sym = byte < 0x80 ? std::tolower(byte) : SDLK_UNKNOWN;
		event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
		SDL_PushEvent(&event);
		SDL_Event text{};
		text.type = SDL_TEXTINPUT;
		const std::string utf8 = Windows1252ToUtf8(std::string(1, letter));
		utf8.copy(text.text.text, sizeof(text.text.text) - 1);
		SDL_PushEvent(&text);
		event.type = SDL_KEYUP;
		SDL_PushEvent(&event);
	}
};
}

TEST_P(GotoBoxRealPointerTest, AClickOnGoToAndTheNameTypedBeforeTheFrameTakesThemGoToTheProvince)
{
	SGoTo goTo;
	ASSERT_NO_FATAL_FAILURE(PushGoTo(goTo));
	// The frame that takes the click opens the box; the next takes the name and Return.
	EXPECT_TRUE(m_Router.PumpEvents());
	Frames(1);
	EXPECT_TRUE(goTo.box->IsVisible());
	for (int frame = 0; frame < 3; ++frame)
	{
		EXPECT_TRUE(m_Router.PumpEvents());
		Frames(1);
	}
	ExpectWentTo(goTo);
}

// The main loop's input pass between the window's events and the frame: the pass answers the click on "Go to" where
// it was made, and the name and Return that waited behind it reach the box's line in the same frame.
TEST_P(GotoBoxRealPointerTest, AnInputPassAfterTheClickLetsTheNameTypedReachTheBoxInTheSameFrame)
{
	SGoTo goTo;
	ASSERT_NO_FATAL_FAILURE(PushGoTo(goTo));
	EXPECT_TRUE(m_Router.PumpEvents());
	ASSERT_TRUE(m_Router.IsHoldingBack());
	ASSERT_TRUE(m_Idler->TakeInput());
	EXPECT_TRUE(goTo.box->IsVisible());
	EXPECT_TRUE(m_Router.PumpEvents());
	EXPECT_FALSE(m_Router.IsHoldingBack());
	Frames(1);
	ExpectWentTo(goTo);
}

namespace
{
// The program's window on an X server of its own, the program's mouse, and the server's pointer and keyboard moved
// as a hand moves them: the pointer goes on after a press or a click, and what the hand did waits in the window's
// queue until the next frame takes it.
class GotoBoxXPointerTest : public GotoBoxTypingTest
{
protected:
	// How far a box's corners lie from the counter it is dragged over.
	static constexpr int BOX = 40;

	void SetUp() override
	{
		// The window opens at (30, 30): the screen holds it whole.
		m_Server = std::make_unique<CXvfbServer>(GetParam().width + 60, GetParam().height + 60);
		if (!m_Server->IsRunning())
			GTEST_SKIP() << m_Server->GetError();
		if (!CXPointer::IsInstalled())
			GTEST_SKIP() << "xdotool is not installed";
		m_DisplayValue = std::make_unique<CEnvironmentValue>("DISPLAY", m_Server->GetDisplay());
		m_DriverValue = std::make_unique<CEnvironmentValue>("SDL_VIDEODRIVER", "x11");
		// However slow the machine, two clicks at one place are a double click.
		m_DoubleClickTime = std::make_unique<CEnvironmentValue>("SDL_MOUSE_DOUBLE_CLICK_TIME", "3600000");
		UseSoftwareRasteriser();
		m_Open = true;
		GotoBoxTypingTest::SetUp();
		if (HasFatalFailure() || IsSkipped())
			return;
		m_Hand = std::make_unique<CXPointer>(m_Application->GetMainWindow()->GetHandle());
		ASSERT_TRUE(m_Hand->Focus());
		Frame();
		// The player closes the welcome hint in the middle of the screen.
		SPoint close;
		ASSERT_TRUE(FindShown("button_close", close));
		Hand(MoveTo(close) + "click 1", 2);
		ASSERT_FALSE(FindShown("HintsWindow_background", close));
	}
	void TearDown() override
	{
		if (m_Open)
			GotoBoxTypingTest::TearDown();
		m_DoubleClickTime.reset();
		m_DriverValue.reset();
		m_DisplayValue.reset();
		m_Server.reset();
	}
	std::unique_ptr<CMouse> MakeMouse() override
	{
		return std::make_unique<CSdlMouse>(m_Application->GetMainWindow()->GetHandle(), false);
	}

	// A frame of the program: the window's events, then the game's frame.
	void Frame()
	{
		EXPECT_TRUE(m_Router.PumpEvents());
		Frames(1);
	}
	// What the hand does with the pointer or the keys (xdotool's words), then the frames.
	void Hand(const std::string& words, int frames = 1)
	{
		ASSERT_TRUE(m_Hand->Do(words)) << words;
		for (int frame = 0; frame < frames; ++frame)
			Frame();
	}
	std::string MoveTo(SPoint at) const { return m_Hand->MoveTo(at.x, at.y); }

	// The middle of the shown counter of a unit nearest the point.
	bool FindCounterNear(SPoint at, SPoint& counter)
	{
		std::vector<CGuiObject*> shown;
		m_Application->GetGuiManager()->GetRegistry().CollectVisible(shown);
		int best = -1;
		for (const CGuiObject* object : shown)
		{
			SPoint middle;
			if (object->GetTypeName() != "unit_panel_bg" || !GetElementScreenMiddle(*object, middle))
				continue;
			const int away = std::abs(middle.x - at.x) + std::abs(middle.y - at.y);
			if (best < 0 || away < best)
			{
				best = away;
				counter = middle;
			}
		}
		return best >= 0;
	}

	// The selection holds an army.
	bool IsAnArmySelected() const
	{
		const CMapSelection& selection = m_Idler->GetSelection();
		return !selection.IsEmpty() && selection.GetHead()->m_Value->GetSourceType() == CTooltipSource::SOURCE_ARMY;
	}

	// No window of the interface stands at the point.
	bool IsOnMap(SPoint at)
	{
		return at.x > 0 && at.y > 0 && at.x < m_ScreenWidth && at.y < m_ScreenHeight &&
			m_Application->GetGuiManager()->GetRegistry().Pick(at.x, at.y).empty();
	}

	// The player's army whose counter stands nearest the middle of the screen, and the corners of the smallest box
	// around the counter that lie on the open map.
	CUnit* ArmyInBox(SPoint& from, SPoint& to)
	{
		const CCountry* player = NCommandFields::FindCountry(m_State->GetPlayerTag());
		const SPoint middle{m_ScreenWidth / 2, m_ScreenHeight / 2};
		CUnit* nearest = nullptr;
		int best = 0;
		for (CUnit* unit : player != nullptr ? player->GetUnits().ToVector() : std::vector<CUnit*>{})
		{
			SRect counter;
			if (!unit->IsArmy() || !FindCounterBox(m_Idler->GetShownMap()->GetMap().GetMapIcons(), *unit, counter))
				continue;
			const int away = std::abs((counter.left + counter.right) / 2 - middle.x) + std::abs((counter.top + counter.bottom) / 2 - middle.y);
			for (int side = BOX / 8; side <= 4 * BOX && (nearest == nullptr || away < best); side += BOX / 8)
				if (IsOnMap(SPoint{counter.left - side, counter.top - side}) && IsOnMap(SPoint{counter.right + side, counter.bottom + side}))
				{
					nearest = unit;
					best = away;
					from = SPoint{counter.left - side, counter.top - side};
					to = SPoint{counter.right + side, counter.bottom + side};
				}
		}
		return nearest;
	}

	// A point of the open map a few pixels beside the point, as near as a hand clicks twice.
	bool OnMapBeside(SPoint at, SPoint& beside)
	{
		for (int away = 4; away < BOX; ++away)
			for (const SPoint& offset : {SPoint{0, away}, SPoint{away, 0}, SPoint{0, -away}, SPoint{-away, 0}})
				if (IsOnMap(SPoint{at.x + offset.x, at.y + offset.y}))
				{
					beside = SPoint{at.x + offset.x, at.y + offset.y};
					return true;
				}
		return false;
	}

	// A point of the open map near the point.
	SPoint OnMapNear(SPoint at)
	{
		for (int step = 1; step < 8; ++step)
			for (const SPoint& offset : {SPoint{0, BOX * step}, SPoint{BOX * step, 0}, SPoint{0, -BOX * step}, SPoint{-BOX * step, 0}})
				if (IsOnMap(SPoint{at.x + offset.x, at.y + offset.y}))
					return SPoint{at.x + offset.x, at.y + offset.y};
		ADD_FAILURE() << "no open map near " << at.x << ", " << at.y;
		return at;
	}

	// Go to, the province's name typed and Return, as the hand does them; the camera then looks at the province.
	void GoTo(const CProvince& province)
	{
		SPoint go;
		ASSERT_TRUE(FindShown("button_goto", go));
		const float before = CameraDistance(province);
		Hand(MoveTo(go) + "click 1", 2);
		const CGotoBox* box = Panels().GetDialogs()->GetGotoBox();
		ASSERT_TRUE(box != nullptr && box->IsVisible());
		const std::string& name = province.GetName();
		ASSERT_TRUE(std::all_of(name.begin(), name.end(), [](char letter) { return std::isalpha(static_cast<unsigned char>(letter)) != 0; })) << name;
		// The name and Return both wait for the next frame.
		ASSERT_TRUE(m_Hand->Do("type --delay 0 " + name));
		Hand("key Return", 3);
		ASSERT_FALSE(box->IsVisible()) << box->GetText() << " for " << name;
		ASSERT_LT(CameraDistance(province), before / 4.0f) << province.GetName() << " from " << before;
	}

	std::unique_ptr<CXvfbServer> m_Server;
	std::unique_ptr<CEnvironmentValue> m_DisplayValue;
	std::unique_ptr<CEnvironmentValue> m_DriverValue;
	std::unique_ptr<CEnvironmentValue> m_DoubleClickTime;
	std::unique_ptr<CXPointer> m_Hand;
	bool m_Open = false;
};
}

// The hand clicks the map away from the counter, then beside it, then on it, as quick as it likes: two clicks on
// different places make no double click.
TEST_P(GotoBoxXPointerTest, AClickOnAnArmysCounterRightAfterAClickBesideItSelectsTheArmy)
{
	SPoint from;
	SPoint to;
	ASSERT_NE(ArmyInBox(from, to), nullptr);
	SPoint counter;
	ASSERT_TRUE(FindCounterNear(SPoint{(from.x + to.x) / 2, (from.y + to.y) / 2}, counter));
	SPoint beside;
	ASSERT_TRUE(OnMapBeside(counter, beside));
	Hand(MoveTo(OnMapNear(SPoint{counter.x, counter.y + 3 * BOX})) + "click 1 ");
	Hand(MoveTo(beside) + "click 1 ");
	Hand(MoveTo(counter) + "click 1 " + MoveTo(OnMapNear(counter)), 3);
	EXPECT_TRUE(IsAnArmySelected()) << "at " << counter.x << ", " << counter.y << " after " << beside.x << ", " << beside.y;
}

TEST_P(GotoBoxXPointerTest, ABoxDraggedOverAnArmySelectsIt)
{
	SPoint from;
	SPoint to;
	CUnit* army = ArmyInBox(from, to);
	ASSERT_NE(army, nullptr);
	Hand(MoveTo(from) + "mousedown 1");
	Hand(MoveTo(SPoint{(from.x + to.x) / 2, (from.y + to.y) / 2}));
	Hand(MoveTo(to) + "mouseup 1 " + MoveTo(OnMapNear(SPoint{to.x + BOX, to.y})), 3);
	EXPECT_TRUE(army->IsSelected()) << "from " << from.x << ", " << from.y << " to " << to.x << ", " << to.y;
}

TEST_P(GotoBoxXPointerTest, AClickOnTheMapAfterTheGoToBoxTakesTheSelectionAway)
{
	SPoint from;
	SPoint to;
	CUnit* army = ArmyInBox(from, to);
	ASSERT_NE(army, nullptr);
	ASSERT_NO_FATAL_FAILURE(SelectOnly(*army));
	const CProvince* target = FarProvince();
	ASSERT_NE(target, nullptr);
	ASSERT_NO_FATAL_FAILURE(GoTo(*target));
	ASSERT_TRUE(army->IsSelected());
	Hand(MoveTo(OnMapNear(SPoint{m_ScreenWidth / 2, m_ScreenHeight / 2})) + "click 1", 3);
	EXPECT_FALSE(army->IsSelected());
}

TEST_P(GotoBoxXPointerTest, AClickOnAnArmysCounterAfterTheGoToBoxAndTheCapitalSelectsIt)
{
	const CProvince* target = FarProvince();
	ASSERT_NE(target, nullptr);
	ASSERT_NO_FATAL_FAILURE(GoTo(*target));
	Hand("key Home", 3);
	SPoint from;
	SPoint to;
	ASSERT_NE(ArmyInBox(from, to), nullptr);
	SPoint counter;
	ASSERT_TRUE(FindCounterNear(SPoint{(from.x + to.x) / 2, (from.y + to.y) / 2}, counter));
	Hand(MoveTo(counter) + "click 1", 3);
	EXPECT_TRUE(IsAnArmySelected()) << "at " << counter.x << ", " << counter.y;
}

INSTANTIATE_TEST_SUITE_P(ScreensAndSelections, GotoBoxTypingTest,
	::testing::Values(SGotoCase{1024, 768, false}, SGotoCase{1024, 768, true}, SGotoCase{1920, 1080, false}, SGotoCase{1920, 1080, true}),
	[](const ::testing::TestParamInfo<SGotoCase>& info) {
		return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + (info.param.armySelected ? "_ArmySelected" : "");
	});

INSTANTIATE_TEST_SUITE_P(ScreensAndSelections, GotoBoxRealPointerTest,
	::testing::Values(SGotoCase{1024, 768, false}, SGotoCase{1024, 768, true}, SGotoCase{1920, 1080, false}, SGotoCase{1920, 1080, true}),
	[](const ::testing::TestParamInfo<SGotoCase>& info) {
		return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + (info.param.armySelected ? "_ArmySelected" : "");
	});

INSTANTIATE_TEST_SUITE_P(Screens, GotoBoxXPointerTest, ::testing::Values(SGotoCase{1024, 768, false}, SGotoCase{1920, 1080, false}),
	[](const ::testing::TestParamInfo<SGotoCase>& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });
