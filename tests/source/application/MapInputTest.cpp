// The player's input on the map in a running game: the frames without input after a device reset, the keys of pause,
// speed and control groups, the press and release of the left button as a click or a box, and the right-click menu;
// a modal window takes every click of the map.
#include "application/ControlGroups.h"
#include "PointerMouse.h"
#include "application/GameMenu.h"
#include "application/InGameIdler.h"
#include "application/MapInput.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/NullKeyboard.h"
#include "core/NullMouse.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "graphics/Graphics.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/GuiObject.h"
#include "application/IdlerMap.h"
#include "map/Map.h"
#include "map/ProvincePositions.h"
#include "map/ProvinceTemplate.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "military/UnitCommands.h"

#include "InGameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// A keyboard whose Shift (the modifier) and Ctrl (the group store) the test holds.
class CMapInputKeyboard : public CNullKeyboard
{
public:
	bool IsShiftDown() const override { return m_Shift; }
	bool IsControlDown() const override { return m_Control; }
	bool m_Shift = false;
	bool m_Control = false;
};

CInputEvent MapInputKey(int key, int message = MSG_KEY_DOWN)
{
	CInputEvent event;
	event.m_isKey = 1;
	event.m_keyCode = key;
	event.m_message = message;
	return event;
}

CInputEvent MapInputButton(int action, int button)
{
	CInputEvent event;
	event.m_action = action;
	event.m_button = button;
	return event;
}

class MapInputTest : public InGameIdlerTest
{
protected:
	void SetUp() override
	{
		InGameIdlerTest::SetUp();
		RegisterUnitCommands();
		auto mouse = std::make_unique<CPointerMouse>();
		auto keyboard = std::make_unique<CMapInputKeyboard>();
		m_Mouse = mouse.get();
		m_Keyboard = keyboard.get();
		m_Application->SetInputDevices(std::move(keyboard), std::move(mouse));
	}

	// The game started on the sample world's map as the player sees it.
	void StartOnTheShownMap()
	{
		CMap::GetInstance()->LoadPositionsAndDistances(0);
		m_Map = std::make_unique<CGraphicalMap>(*m_Application->GetGraphics(), *CMap::GetInstance());
		ASSERT_TRUE(m_Map->Load(nullptr)) << m_Map->GetError();
		Start();
	}

	// The events through the game's input step, as one frame would hand them.
	void Handle(std::vector<CInputEvent> events) { m_Idler->GetMapInput().HandleEvents(events); }

	// The event queued as the window queues it, and a frame of the state.
	void PlayFrame(const CInputEvent& event)
	{
		m_Idler->QueueInputEvent(event);
		Frames(1);
	}

	// The event queued as the window queues it, and an input pass of the state, as the main loop runs one between frames.
	void PassInput(const CInputEvent& event)
	{
		m_Idler->QueueInputEvent(event);
		ASSERT_TRUE(m_Idler->TakeInput());
	}

	// The drag of Drag through the state's frames.
	void DragInFrames(SPoint from, SPoint to)
	{
		m_Mouse->m_At = from;
		m_Mouse->m_LeftDown = true;
		PlayFrame(MapInputButton(CInputEvent::ACTION_PRESSED, CInputEvent::BUTTON_LEFT));
		m_Mouse->m_At = to;
		m_Mouse->m_LeftDown = false;
		PlayFrame(MapInputButton(CInputEvent::ACTION_RELEASED, CInputEvent::BUTTON_LEFT));
	}

	// The left button pressed at the point and released at the other, in two frames.
	void Drag(SPoint from, SPoint to)
	{
		m_Mouse->m_At = from;
		m_Mouse->m_LeftDown = true;
		Handle({MapInputButton(CInputEvent::ACTION_PRESSED, CInputEvent::BUTTON_LEFT)});
		m_Mouse->m_At = to;
		m_Mouse->m_LeftDown = false;
		Handle({MapInputButton(CInputEvent::ACTION_RELEASED, CInputEvent::BUTTON_LEFT)});
	}

	std::vector<CUnit*> PlayerUnits(bool armies) const
	{
		std::vector<CUnit*> units;
		for (CUnit* unit : NCommandFields::FindCountry(m_State->GetPlayerTag())->GetUnits().ToVector())
		{
			if (unit->IsArmy() == armies)
				units.push_back(unit);
		}
		return units;
	}

	CPointerMouse* m_Mouse = nullptr;
	CMapInputKeyboard* m_Keyboard = nullptr;
};
}

TEST(MapInputRules, AReleaseFiveOrMorePixelsFromThePressIsABox)
{
	const struct
	{
		float dx, dy;
		bool box;
	} cases[] = {{4.9f, 0.0f, false}, {5.0f, 0.0f, true}, {0.0f, -5.0f, true}, {3.0f, 4.0f, true}, {3.5f, 3.5f, false}, {0.0f, 0.0f, false}};
	for (const auto& c : cases)
		EXPECT_EQ(CMapInput::IsBoxDistance(c.dx, c.dy), c.box) << c.dx << ", " << c.dy;
}

TEST(MapInputRules, TheRightClickMenuStaysOnTheScreenTenPixelsFromTheMouse)
{
	const SPoint screen{1024, 768};
	const SPoint size{120, 60};
	const struct
	{
		SPoint mouse, at;
	} cases[] = {
		{{100, 100}, {100, 100}},
		{{1000, 100}, {1000 - 120 - 10, 100}},
		{{904, 100}, {904, 100}},
		{{905, 100}, {905 - 130, 100}},
		{{100, 740}, {100, 740 - 70}},
		{{1020, 760}, {1020 - 130, 760 - 70}},
	};
	for (const auto& c : cases)
		EXPECT_EQ(CMapInput::PlaceMenu(c.mouse, size, screen), c.at) << c.mouse.x << ", " << c.mouse.y;
	EXPECT_EQ(CMapInput::PlaceMenu(SPoint{1023, 767}, SPoint{}, screen), (SPoint{1023, 767})) << "an empty menu";
}

// After a reset of the graphics device, the frame of the reset and the nine after it drop every event.
TEST_F(MapInputTest, TenFramesIgnoreEverythingAfterAReset)
{
	Start();
	CMapInput& input = m_Idler->GetMapInput();
	std::vector<CInputEvent> events{MapInputKey(KEY_PAUSE)};
	EXPECT_TRUE(input.Settle(false, events));
	EXPECT_EQ(events.size(), 1u);
	for (int frame = 0; frame < CMapInput::SETTLE_FRAMES; ++frame)
	{
		events = {MapInputKey(KEY_PAUSE), MapInputButton(CInputEvent::ACTION_PRESSED, CInputEvent::BUTTON_LEFT)};
		EXPECT_FALSE(input.Settle(frame == 0, events)) << frame;
		EXPECT_TRUE(events.empty()) << frame;
	}
	events = {MapInputKey(KEY_PAUSE)};
	EXPECT_TRUE(input.Settle(false, events));
	EXPECT_EQ(events.size(), 1u);

	// Through whole frames: a Pause key during the settling frames does nothing, and no input pass between them takes
	// input or counts as a frame.
	m_Application->GetGraphics()->SetWasReset(true);
	for (int frame = 0; frame < CMapInput::SETTLE_FRAMES; ++frame)
	{
		EXPECT_FALSE(m_Idler->TakeInput()) << frame;
		m_Idler->QueueInputEvent(MapInputKey(KEY_PAUSE));
		Frames(1);
		EXPECT_FALSE(m_Idler->IsPaused()) << frame;
	}
	m_Idler->QueueInputEvent(MapInputKey(KEY_PAUSE));
	Frames(1);
	EXPECT_TRUE(m_Idler->IsPaused());
}

// Space (a character) and Pause (a key) pause a single-player game.
TEST_F(MapInputTest, SpaceAndPausePauseASinglePlayerGame)
{
	Start();
	Handle({MapInputKey(KEY_SPACE, MSG_CHAR)});
	EXPECT_TRUE(m_Idler->IsPaused());
	Handle({MapInputKey(KEY_PAUSE)});
	EXPECT_FALSE(m_Idler->IsPaused());
	Handle({MapInputKey(KEY_SPACE, MSG_KEY_DOWN)});
	EXPECT_FALSE(m_Idler->IsPaused()) << "space counts as the character it types";
}

// In multiplayer Space does nothing; Pause posts "pausegame", which every machine runs.
TEST_F(MapInputTest, OnlyPausePausesAMultiplayerGameThroughACommand)
{
	Start(BASIC_TYPE_LOCAL, "", true);
	ASSERT_TRUE(m_Idler->IsPaused()) << "a multiplayer game starts paused";
	Handle({MapInputKey(KEY_SPACE, MSG_CHAR)});
	m_Application->UpdateSessions();
	EXPECT_TRUE(m_Idler->IsPaused());
	Handle({MapInputKey(KEY_PAUSE)});
	EXPECT_TRUE(m_Idler->IsPaused()) << "nothing changes before the command runs";
	for (int update = 0; update < 3; ++update)
		m_Application->UpdateSessions();
	EXPECT_FALSE(m_Idler->IsPaused());
}

// A client's "+" posts nothing; the host's goes faster.
TEST_F(MapInputTest, AClientsSpeedKeysPostNothing)
{
	Start(BASIC_TYPE_CLIENT, "", true);
	const int speed = m_State->GetSpeed();
	Handle({MapInputKey(KEY_ADD), MapInputKey(KEY_PLUS)});
	for (int update = 0; update < 3; ++update)
		m_Application->UpdateSessions();
	EXPECT_EQ(m_State->GetSpeed(), speed);
}

TEST_F(MapInputTest, TheHostsPlusKeyRaisesTheSpeed)
{
	Start();
	const int speed = m_State->GetSpeed();
	Handle({MapInputKey(KEY_ADD)});
	for (int update = 0; update < 3; ++update)
		m_Application->UpdateSessions();
	EXPECT_EQ(m_State->GetSpeed(), speed + 1);
}

// A plain click on the map where no map object is clears the selection.
TEST_F(MapInputTest, APlainClickOnEmptyMapClearsTheSelection)
{
	Start();
	std::vector<CUnit*> armies = PlayerUnits(true);
	ASSERT_FALSE(armies.empty());
	m_Idler->AddToSelection(armies.front());
	ASSERT_EQ(m_Idler->GetSelectionCount(), 1);
	Drag(SPoint{50, 50}, SPoint{54, 50});
	EXPECT_EQ(m_Idler->GetSelectionCount(), 0) << "4 pixels is a click";
	EXPECT_FALSE(m_Idler->GetMapInput().IsDragging());
}

// Escape clears a selection; with nothing selected it opens the game menu.
TEST_F(MapInputTest, EscapeClearsTheSelectionThenOpensTheMenu)
{
	Start();
	std::vector<CUnit*> armies = PlayerUnits(true);
	ASSERT_FALSE(armies.empty());
	m_Idler->AddToSelection(armies.front());
	Handle({MapInputKey(KEY_ESCAPE)});
	EXPECT_EQ(m_Idler->GetSelectionCount(), 0);
	CFixedWindow* menu = nullptr;
	for (CGuiObject* object : m_Application->GetGuiManager()->GetObjects())
	{
		if (object->GetTypeName() == "menu")
			menu = static_cast<CFixedWindow*>(object);
	}
	ASSERT_NE(menu, nullptr);
	EXPECT_FALSE(menu->IsShown());
	Handle({MapInputKey(KEY_ESCAPE)});
	EXPECT_TRUE(menu->IsShown());
}

// Ctrl and a digit store the selected units; the digit alone recalls them, skipping units that are gone; an empty
// selection stores nothing, and recalling an empty group clears the selection.
TEST_F(MapInputTest, ControlGroupsStoreAndRecallUnits)
{
	Start();
	std::vector<CUnit*> armies = PlayerUnits(true);
	ASSERT_FALSE(armies.empty());
	CControlGroups& groups = m_Idler->GetControlGroups();

	m_Keyboard->m_Control = true;
	Handle({MapInputKey('3')});
	EXPECT_TRUE(groups.IsEmpty(3)) << "an empty list stores nothing";
	m_Idler->AddToSelection(armies[0]);
	Handle({MapInputKey('3')});
	EXPECT_EQ(groups.GetGroupOfUnit(*armies[0]), 3);
	m_Idler->ClearSelection();
	Handle({MapInputKey('3')});
	EXPECT_EQ(groups.Recall(3).size(), 1u) << "storing an empty list keeps the group";

	m_Keyboard->m_Control = false;
	Handle({MapInputKey('3')});
	EXPECT_EQ(m_Idler->GetSelectionCount(), 1);
	EXPECT_EQ(groups.GetLastRecalled(), 3);
	Handle({MapInputKey('5')});
	EXPECT_EQ(m_Idler->GetSelectionCount(), 0) << "recalling an empty group clears the selection";
	EXPECT_EQ(groups.GetGroupOfUnit(*armies[0]), 3);
}

// Without a country of the player's, the digit keys do nothing.
TEST_F(MapInputTest, AnObserverHasNoControlGroups)
{
	Start(BASIC_TYPE_LOCAL, "", false, "---");
	m_Keyboard->m_Control = true;
	Handle({MapInputKey('1')});
	EXPECT_TRUE(m_Idler->GetControlGroups().IsEmpty(1));
	EXPECT_EQ(m_Idler->GetControlGroups().GetLastRecalled(), -1);
}

// On the map: a box over the capital selects the army there (not the fleet in its port), and a right-click on a
// land neighbour orders it there, where it stands once the days of the move have passed.
TEST_F(MapInputTest, ABoxSelectedArmyOrderedByRightClickReachesTheNeighbour)
{
	ASSERT_NO_FATAL_FAILURE(StartOnTheShownMap());
	CIdlerMap& map = *m_Idler->GetShownMap();
	CUnit* army = PlayerUnits(true).front();
	const int home = army->GetLocation()->GetId();
	float x = 0.0f;
	float y = 0.0f;
	ASSERT_TRUE(map.ProjectProvincePoint(home, CProvincePositions::POINT_UNITS, x, y));
	const SPoint at{static_cast<int>(x), static_cast<int>(y)};
	Drag(SPoint{at.x - 20, at.y - 20}, SPoint{at.x + 20, at.y + 20});
	ASSERT_EQ(m_Idler->GetSelectionCount(), 1);
	EXPECT_EQ(m_Idler->GetSelection().GetHead()->m_Value, army);

	CProvince* target = nullptr;
	SPoint there;
	for (const CAdjacency& adjacency : army->GetLocation()->GetTemplate()->GetAdjacencies())
	{
		CProvince* neighbour = m_State->FindProvince(adjacency.neighbour);
		if (target == nullptr && neighbour != nullptr && neighbour->IsLand() && army->CanMoveTo(*neighbour) &&
			map.ProjectProvincePoint(neighbour->GetId(), CProvincePositions::POINT_TEXT, x, y) && x > 0 && y > 0 && x < 320 && y < 240 &&
			map.GetMap().PickObject(x, y) == neighbour)
		{
			target = neighbour;
			there = SPoint{static_cast<int>(x), static_cast<int>(y)};
		}
	}
	ASSERT_NE(target, nullptr) << "a land neighbour on the screen";
	m_Mouse->m_At = there;
	Handle({MapInputButton(CInputEvent::ACTION_RELEASED, CInputEvent::BUTTON_RIGHT)});
	Frames(1);
	ASSERT_TRUE(army->IsMoving()) << "the order went through the session";
	EXPECT_EQ(army->GetDestination(), target);
	// Fast forward at the top speed runs to the turn of the month.
	m_State->SetSpeed(CGameState::MAX_SPEED);
	CSteppingClock::Step() = 0.01;
	m_Idler->ToggleFastForward();
	Frames(1);
	EXPECT_EQ(army->GetLocation(), target);
}

// A province whose panel a left click opened is no unit selection: a right click on one's own province opens the
// right-click menu for it as with nothing selected.
TEST_F(MapInputTest, ARightClickWithOnlyAProvinceSelectedOpensTheMenu)
{
	Start();
	CProvince* own = m_State->FindProvince(NCommandFields::FindCountry(m_State->GetPlayerTag())->GetCapital());
	ASSERT_NE(own, nullptr);
	m_Idler->AddToSelection(own);
	ASSERT_EQ(m_Idler->GetSelectionCount(), 1);
	m_Idler->GetMapInput().RightClickProvince(own);
	EXPECT_EQ(m_Idler->GetMapInput().GetRightClickTarget(), own);
	m_Idler->GetMapInput().RightClickProvince(nullptr);
	std::vector<CUnit*> armies = PlayerUnits(true);
	ASSERT_FALSE(armies.empty());
	m_Idler->ClearSelection();
	m_Idler->AddToSelection(armies.front());
	m_Idler->GetMapInput().RightClickProvince(own);
	EXPECT_EQ(m_Idler->GetMapInput().GetRightClickTarget(), nullptr) << "a selected army takes the click as its order";
}

// While the game menu or the end of the game is open, no click of a frame or of an input pass between frames reaches
// the map under it: a box selects nothing, a right click orders no army (nor goes on to the list of units to raise,
// which takes the same path without a selection). Closed, the right click orders the army and Escape of an input pass
// opens the game menu.
TEST_F(MapInputTest, AModalWindowTakesEveryClickOfTheMap)
{
	ASSERT_NO_FATAL_FAILURE(StartOnTheShownMap());
	CIdlerMap& map = *m_Idler->GetShownMap();
	CUnit* army = PlayerUnits(true).front();
	float x = 0.0f;
	float y = 0.0f;
	ASSERT_TRUE(map.ProjectProvincePoint(army->GetLocation()->GetId(), CProvincePositions::POINT_UNITS, x, y));
	const SPoint at{static_cast<int>(x), static_cast<int>(y)};
	SPoint there;
	for (const CAdjacency& adjacency : army->GetLocation()->GetTemplate()->GetAdjacencies())
	{
		CProvince* neighbour = m_State->FindProvince(adjacency.neighbour);
		if (there.x == 0 && neighbour != nullptr && neighbour->IsLand() && army->CanMoveTo(*neighbour) &&
			map.ProjectProvincePoint(neighbour->GetId(), CProvincePositions::POINT_TEXT, x, y) && x > 0 && y > 0 && x < 320 && y < 240 &&
			map.GetMap().PickObject(x, y) == neighbour)
			there = SPoint{static_cast<int>(x), static_cast<int>(y)};
	}
	ASSERT_NE(there.x, 0) << "a land neighbour on the screen";
	CFixedWindow* endGame = nullptr;
	for (CGuiObject* object : m_Application->GetGuiManager()->GetObjects())
		if (object->GetTypeName() == "endgame_dialog")
			endGame = static_cast<CFixedWindow*>(object);
	ASSERT_NE(endGame, nullptr);
	const struct
	{
		const char* name;
		std::function<void()> open;
		std::function<void()> close;
	} cases[] = {
		{"the game menu", [&] { m_Idler->OpenGameMenu(); }, [&] { m_Idler->CloseMenu(); }},
		{"the end of the game", [&] { endGame->Show(); }, [&] { endGame->Hide(); }},
	};
	for (const auto& c : cases)
	{
		c.open();
		ASSERT_TRUE(m_Idler->IsModalWindowOpen()) << c.name;
		m_Idler->ClearSelection();
		DragInFrames(SPoint{at.x - 20, at.y - 20}, SPoint{at.x + 20, at.y + 20});
		EXPECT_EQ(m_Idler->GetSelectionCount(), 0) << c.name << ": the box selects nothing";
		m_Idler->AddToSelection(army);
		m_Mouse->m_At = there;
		PlayFrame(MapInputButton(CInputEvent::ACTION_RELEASED, CInputEvent::BUTTON_RIGHT));
		Frames(1);
		EXPECT_FALSE(army->IsMoving()) << c.name << ": no order";
		PassInput(MapInputButton(CInputEvent::ACTION_RELEASED, CInputEvent::BUTTON_RIGHT));
		Frames(1);
		EXPECT_FALSE(army->IsMoving()) << c.name << ": no order from an input pass";
		c.close();
		EXPECT_FALSE(m_Idler->IsModalWindowOpen()) << c.name;
	}
	m_Idler->ClearSelection();
	m_Idler->AddToSelection(army);
	m_Mouse->m_At = there;
	PlayFrame(MapInputButton(CInputEvent::ACTION_RELEASED, CInputEvent::BUTTON_RIGHT));
	Frames(1);
	EXPECT_TRUE(army->IsMoving()) << "with nothing modal open the right click orders the army";
	m_Idler->ClearSelection();
	PassInput(MapInputKey(KEY_ESCAPE));
	EXPECT_TRUE(m_Idler->IsModalWindowOpen()) << "Escape of an input pass opens the game menu";
}
