/*
 * Checks how window messages and SDL events become key states, mouse states and queued input
 * events. A test either pushes SDL events and lets the router pump them as one frame, or hands the
 * router single messages directly. The router updates the keyboard and mouse it was given, passes
 * edits to an active text field, and queues the rest on an idler that only records them. The tests
 * then compare that record, in order, with the events they expect. Recorded events pile up over
 * several pumps until a test clears them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "application/Idler.h"
#include "application/InputRouter.h"
#include "graphics/TextInputWidget.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/Mouse.h"
#include "platform/SdlKeyboard.h"
#include "platform/SdlMouse.h"

#include "SdlPointerEvents.h"

namespace
{
	// Keeps a copy of each queued event instead of acting on it, so a test can inspect events
	// after the router is done.
	class CQueueingIdler : public CIdler
	{
	public:
		void QueueInputEvent(const CInputEvent& event) override { m_events.push_back(event); }
		std::vector<CInputEvent> m_events;
	};

	// A mouse without a real pointer: its position is fixed and it always counts as inside the
	// window. Button, wheel and speed handling stay those of the base class, which the tests read
	// back.
	class CTestMouse : public CMouse
	{
	public:
		void SetCursor(int index) override
		{
			// The index has to be stored here because this override replaces the base method, and
			// a test reads it back through GetCursor.
			m_cursor = index;
			++m_cursorSets;
		}
		void LoadCursors(const std::vector<std::string>&) override {}
		bool IsInsideWindow() const override { return true; }
		SPoint GetPosition() const override { return SPoint(); }
		int m_cursorSets = 0;

	protected:
		SPoint GetCursorScreenPosition() const override { return SPoint(); }
	};

	// Records what the router passes to a text field. Clearing m_active makes the field decline
	// input while it is still set on the router.
	class CTestWidget : public CTextInputWidget
	{
	public:
		bool IsActive() const override { return m_active; }
		void ApplyEditCommand(int command) override { m_commands.push_back(command); }
		void Cancel() override { ++m_cancels; }
		void OnCharacter(int character) override { m_characters.push_back(character); }
		void OnCursorMove(int x, int y) override { m_moves.push_back({x, y}); }
		void OnLeftButton(bool down) override { m_buttons.push_back(down); }

		bool m_active = true;
		std::vector<int> m_commands;
		int m_cancels = 0;
		std::vector<int> m_characters;
		std::vector<SPoint> m_moves;
		std::vector<bool> m_buttons;
	};

	// One expected event. A message of 0 marks a mouse event, described by action and button; any
	// other message marks a key event, described by its key code.
	struct SExpected
	{
		int keyCode;
		int message;
		int action;
		int button;
	};

	// A router with an SDL keyboard and a test mouse feeding one main-loop state, under SDL's dummy video driver.
	class InputRouterTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
			m_router.SetDevices(&m_keyboard, &m_mouse);
			m_router.SetIdler(&m_idler);
		}
		// Shutting SDL down also discards events still waiting, so none reach the next test.
		void TearDown() override { SDL_Quit(); }

		void ExpectEvents(const std::vector<SExpected>& expected)
		{
			// A wrong count ends only this helper, not the calling test, and keeps the loop from
			// indexing past the recorded events.
			ASSERT_EQ(m_idler.m_events.size(), expected.size());
			for (size_t i = 0; i < expected.size(); ++i)
			{
				const CInputEvent& event = m_idler.m_events[i];
				EXPECT_EQ(event.m_keyCode, expected[i].keyCode) << "event " << i;
				EXPECT_EQ(event.m_message, expected[i].message) << "event " << i;
				EXPECT_EQ(event.m_action, expected[i].action) << "event " << i;
				EXPECT_EQ(event.m_button, expected[i].button) << "event " << i;
				EXPECT_EQ(event.m_isKey, expected[i].message != 0 ? 1 : 0) << "event " << i;
				// Key events must carry no mouse; mouse events must point to the very mouse the
				// router was given.
				EXPECT_EQ(event.m_mouse, expected[i].message != 0 ? nullptr : static_cast<CMouse*>(&m_mouse)) << "event " << i;
			}
		}

		static void PushKey(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 mod = KMOD_NONE)
		{
			SDL_Event event{};
			event.type = SDL_KEYDOWN;
			event.key.keysym.scancode = scancode;
			event.key.keysym.sym = keycode;
			event.key.keysym.mod = mod;
			SDL_PushEvent(&event);
		}

		static void PushText(const char* utf8)
		{
			SDL_Event event{};
			event.type = SDL_TEXTINPUT;
			// The event starts zeroed and the last byte is never written, so the text stays
			// terminated even when a longer one is cut.
			std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
			SDL_PushEvent(&event);
		}

		static void PushButton(Uint32 type, Uint8 button, Uint8 clicks)
		{
			SDL_Event event{};
			event.type = type;
			event.button.button = button;
			event.button.clicks = clicks;
			event.button.x = 16;
			event.button.y = 32;
			SDL_PushEvent(&event);
		}

		CSdlKeyboard m_keyboard;
		CTestMouse m_mouse;
		CQueueingIdler m_idler;
		// Declared last, so it is destroyed before the devices and the idler whose addresses it
		// received.
		CInputRouter m_router;
	};
}

TEST_F(InputRouterTest, PushedSdlEventsArriveAsInputEvents)
{
	PushKey(SDL_SCANCODE_F1, SDLK_F1);
	PushKey(SDL_SCANCODE_A, SDLK_a);
	PushText("a");
	// Two UTF-8 bytes forming one character: 0x03 shifted left by 6, plus 0x29, gives the 0xE9
	// expected below.
	PushText("\xC3\xA9");
	PushKey(SDL_SCANCODE_TAB, SDLK_TAB);
	PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
	PushKey(SDL_SCANCODE_F10, SDLK_F10);
	PushKey(SDL_SCANCODE_X, SDLK_x, KMOD_LALT);
	PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1);
	PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1);
	PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2);
	PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1);
	SDL_Event wheel{};
	wheel.type = SDL_MOUSEWHEEL;
	wheel.wheel.y = 1;
	SDL_PushEvent(&wheel);

	EXPECT_TRUE(m_router.PumpEvents());
	// Thirteen pushes give eleven events: the plain A key and Alt+X queue nothing, the letter
	// arriving through its text instead. Alt+Return and F10 come as message 260, a press with two
	// clicks as action 5, and the wheel step as a press of button 4.
	ExpectEvents({
		{112, 256, 0, 0},
		{'a', 258, 0, 0},
		{0xE9, 258, 0, 0},
		{9, 256, 0, 0},
		{13, 260, 0, 0},
		{121, 260, 0, 0},
		{0, 0, 3, 1},
		{0, 0, 4, 1},
		{0, 0, 5, 1},
		{0, 0, 4, 2},
		{0, 0, 3, 4},
	});
	EXPECT_TRUE(m_keyboard.WasPressed(KEY_F1));
	EXPECT_TRUE(m_keyboard.IsDown(KEY_RETURN));
	// No Alt key was pushed; its state comes from the modifier carried by the Return press.
	EXPECT_TRUE(m_keyboard.IsDown(KEY_ALT));
	EXPECT_FALSE(m_keyboard.WasPressed('A'));
	EXPECT_EQ(m_mouse.GetWheelDelta(), 1);
	EXPECT_FALSE(m_mouse.IsLeftDown());

	SDL_Event quit{};
	quit.type = SDL_QUIT;
	SDL_PushEvent(&quit);
	EXPECT_FALSE(m_router.PumpEvents());
}

// Shift and Ctrl count as held from their press until the first frame that finds them let go: a capital letter typed
// into a field leaves no Shift behind to make the next clicks add to the selection, nor a Ctrl to drop the next
// letters typed.
TEST_F(InputRouterTest, AModifierLetGoIsNoLongerHeldFromTheNextFrame)
{
	const struct
	{
		SDL_Scancode scancode;
		SDL_Keycode keycode;
		bool (CSdlKeyboard::*held)() const;
	} modifiers[] = {{SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, &CSdlKeyboard::IsShiftDown}, {SDL_SCANCODE_LCTRL, SDLK_LCTRL, &CSdlKeyboard::IsControlDown}};
	for (const auto& modifier : modifiers)
	{
		PushKey(modifier.scancode, modifier.keycode);
		EXPECT_TRUE(m_router.PumpEvents());
		EXPECT_TRUE((m_keyboard.*modifier.held)()) << modifier.keycode << " in the frame of its press";
		// The pushed press leaves SDL's keyboard state as it was: the key is up by the next frame.
		EXPECT_TRUE(m_router.PumpEvents());
		EXPECT_FALSE((m_keyboard.*modifier.held)()) << modifier.keycode << " in the frame after";
	}
	PushText("g");
	EXPECT_TRUE(m_router.PumpEvents());
	// The list still holds events from earlier pumps, so only the last one is compared. Were Ctrl
	// still held, the letter would have been dropped.
	ASSERT_FALSE(m_idler.m_events.empty());
	EXPECT_EQ(m_idler.m_events.back().m_keyCode, 'g') << "a letter typed after Ctrl was let go";
}

TEST_F(InputRouterTest, CtrlMakesEveryKeyAKeyEventAndDropsCharacters)
{
	m_router.HandleMessage(MSG_KEY_DOWN, KEY_CONTROL, 1);
	m_router.HandleMessage(MSG_KEY_DOWN, 'S', 1);
	// 19 is the control character that Ctrl+S types ('S' is 83, less 64). It must not follow the
	// key event as a second input.
	m_router.HandleMessage(MSG_CHAR, 19, 1);
	ExpectEvents({{KEY_CONTROL, 256, 0, 0}, {'S', 256, 0, 0}});
	EXPECT_TRUE(m_keyboard.WasPressed('S'));
}

TEST_F(InputRouterTest, ActiveTextFieldTakesKeysCharactersAndLeftClicks)
{
	CTestWidget widget;
	m_router.SetTextInputWidget(&widget);
	m_router.HandleMessage(MSG_KEY_DOWN, KEY_HOME, 1);
	m_router.HandleMessage(MSG_KEY_DOWN, KEY_BACK, 1);
	m_router.HandleMessage(MSG_KEY_DOWN, KEY_UP, 1);
	m_router.HandleMessage(MSG_KEY_DOWN, KEY_ESCAPE, 1);
	// Backspace arrives both as a key and as a character. Only the key may edit, or one press
	// would delete twice.
	m_router.HandleMessage(MSG_CHAR, KEY_BACK, 1);
	m_router.HandleMessage(MSG_CHAR, 'q', 1);
	// The low word is x and the high word y, both signed: 0xFFFD reads as -3, a place left of the
	// window.
	m_router.HandleMessage(MSG_MOUSE_MOVE, 0, static_cast<long>((40 << 16) | 0xFFFD));
	m_router.HandleMessage(MSG_LBUTTON_DOWN, 0, 0);
	m_router.HandleMessage(MSG_LBUTTON_UP, 0, 0);
	m_router.HandleMessage(MSG_RBUTTON_DOWN, 0, 0);

	EXPECT_EQ(widget.m_commands, (std::vector<int>{CTextInputWidget::EDIT_HOME, CTextInputWidget::EDIT_BACKSPACE}));
	EXPECT_EQ(widget.m_cancels, 1);
	EXPECT_EQ(widget.m_characters, (std::vector<int>{'q'}));
	ASSERT_EQ(widget.m_moves.size(), 1u);
	EXPECT_EQ(widget.m_moves[0], (SPoint{-3, 40}));
	EXPECT_EQ(widget.m_buttons, (std::vector<bool>{true, false}));
	EXPECT_TRUE(m_keyboard.WasPressed(KEY_UP));
	EXPECT_TRUE(m_mouse.IsRightDown());
	// Of everything sent, only the right click reaches the idler; the Up key is noted by the
	// keyboard but queues nothing.
	ExpectEvents({{0, 0, 3, 2}});

	widget.m_active = false;
	m_router.HandleMessage(MSG_KEY_DOWN, KEY_HOME, 1);
	EXPECT_EQ(widget.m_commands.size(), 2u);
	// The inactive field leaves Home to the idler, whose count rises from one to two.
	EXPECT_EQ(m_idler.m_events.size(), 2u);
}

TEST_F(InputRouterTest, WindowFrameClicksAndOtherSystemKeys)
{
	EXPECT_FALSE(m_router.HandleMessage(MSG_NC_LBUTTON_DOWN, 2, 0));
	EXPECT_TRUE(m_router.HandleMessage(MSG_NC_LBUTTON_DOWN + 3, 5, 0));
	EXPECT_FALSE(m_router.HandleMessage(MSG_SYS_KEY_DOWN, 'X', KEY_ALT_CONTEXT_BIT));
	EXPECT_FALSE(m_router.HandleMessage(MSG_SYS_KEY_DOWN, KEY_RETURN, 0));
	// Only the second message queues an event, a right press, yet the mouse does not count that
	// button as held.
	ExpectEvents({{0, 0, 3, 2}});
	EXPECT_FALSE(m_mouse.IsRightDown());
	EXPECT_FALSE(m_router.HandleMessage(MSG_MOUSE_MOVE - 1, 0, 0));
}

TEST_F(InputRouterTest, CursorIsReappliedOnActivation)
{
	m_mouse.SetCursor(3);
	m_router.HandleMessage(MSG_ACTIVATE_APP, 0, 0);
	EXPECT_FALSE(m_router.IsActive());
	m_router.HandleMessage(MSG_ACTIVATE_APP, 1, 0);
	m_router.HandleMessage(MSG_SET_CURSOR, 0, 0);
	EXPECT_TRUE(m_router.IsActive());
	// One set is the direct call above; the three messages account for the other three.
	EXPECT_EQ(m_mouse.m_cursorSets, 4);
	EXPECT_EQ(m_mouse.GetCursor(), 3);
}

TEST_F(InputRouterTest, MouseSpeedComesFromTheSetting)
{
	struct
	{
		// Speed starts at 1 and gains a step at 25, 50 and 75. It stops at 4, so 100 gives no
		// fifth step.
		float setting;
		int speed;
	} cases[] = {{0.0f, 1}, {24.0f, 1}, {25.0f, 2}, {50.0f, 3}, {75.0f, 4}, {100.0f, 4}};
	for (const auto& c : cases)
	{
		m_router.ApplyMouseSpeed(c.setting);
		EXPECT_EQ(m_mouse.GetSpeed(), c.speed) << c.setting;
	}
}

// A click as a real pointer gives it while a frame runs: moved onto a button, pressed and released there, then moved
// on and a letter typed, all waiting when the next frame takes the window's events. The frame handles the click with
// the mouse at the place it was made (the system pointer, which the dummy driver holds at the corner, has moved on);
// the moves and the letter wait for the frame after it, when the mouse is the pointer's own again.
TEST_F(InputRouterTest, AClickIsHandledWhereItWasMadeAndWhatFollowedItWaitsForTheNextFrame)
{
	CSdlMouse mouse(nullptr, true);
	m_router.SetDevices(&m_keyboard, &mouse);
	const SPoint pointer = mouse.GetPosition();
	const SPoint button{239, 21};
	// If both places were the same, the position checks below could not tell the click's place
	// from the pointer's.
	ASSERT_NE(pointer, button);
	PushSdlMotion(button);
	PushSdlLeftButton(SDL_MOUSEBUTTONDOWN, button);
	PushSdlLeftButton(SDL_MOUSEBUTTONUP, button);
	PushSdlMotion(SPoint{249, 70});
	PushKey(SDL_SCANCODE_G, SDLK_g);
	PushText("g");

	EXPECT_TRUE(m_router.PumpEvents());
	ASSERT_EQ(m_idler.m_events.size(), 2u);
	for (const auto& [event, action] : {std::pair{m_idler.m_events[0], 3}, std::pair{m_idler.m_events[1], 4}})
	{
		EXPECT_EQ(event.m_isKey, 0);
		EXPECT_EQ(event.m_button, 1);
		EXPECT_EQ(event.m_action, action);
	}
	EXPECT_EQ(mouse.GetPosition(), button);
	EXPECT_FALSE(mouse.IsLeftDown());

	// Cleared so that the next count covers the second frame alone.
	m_idler.m_events.clear();
	EXPECT_TRUE(m_router.PumpEvents());
	ASSERT_EQ(m_idler.m_events.size(), 1u);
	EXPECT_EQ(m_idler.m_events[0].m_keyCode, 'g');
	EXPECT_EQ(m_idler.m_events[0].m_message, 258);
	// The pushed motion to 249, 70 does not move the system pointer, so the mouse reports its
	// starting place again.
	EXPECT_EQ(mouse.GetPosition(), pointer);
}
