/*
 * Drives the mouse logic without a real window: CTestMouse supplies the cursor position, and the
 * helpers pack window message parameters. State enters by two paths, OnMessage for buttons and
 * wheel and Update for movement, which compares the cursor with the tracked position once a frame.
 * CRecordingListener stores the notifications so that their number and contents can be checked.
 */
#include <gtest/gtest.h>

#include "core/InputCodes.h"
#include "core/Mouse.h"
#include "core/NullMouse.h"

namespace
{
	// A mouse whose system cursor the test places.
	class CTestMouse : public CMouse
	{
	public:
		void SetCursor(int index) override { m_cursor = index; }
		void LoadCursors(const std::vector<std::string>&) override {}
		bool IsInsideWindow() const override { return true; }
		SPoint GetPosition() const override { return m_screen; }

		SPoint m_screen;

	protected:
		SPoint GetCursorScreenPosition() const override { return m_screen; }
	};

	// Packs a point as a message does, with y in the high 16 bits and x in the low ones: (16, 32)
	// becomes 0x00200010.
	long Position(int x, int y)
	{
		return (static_cast<long>(y) << 16) | x;
	}

	unsigned long WheelWord(int delta)
	{
		// Going through unsigned short keeps the 16-bit two's complement of a negative delta: -120
		// becomes 0xFF88 and the word 0xFF880000.
		return static_cast<unsigned long>(static_cast<unsigned short>(delta)) << 16;
	}
}

TEST(Mouse, StaysWithinBoundsAndReportsMovementBeyondThem)
{
	CTestMouse mouse;
	mouse.SetBounds({1024, 768});
	mouse.m_screen = {1500, 100};
	EXPECT_TRUE(mouse.Update());
	EXPECT_EQ(mouse.GetTrackedPosition(), (SPoint{1024, 100}));
	// The cursor stays at 1500 while the tracked x is held at 1024, so each frame reports 1500 -
	// 1024 = 476 again. That lets a push against the edge continue to count as movement.
	for (int frame = 0; frame < 2; ++frame)
	{
		EXPECT_TRUE(mouse.Update());
		EXPECT_EQ(mouse.GetMovement(), (SPoint{476, 0}));
		EXPECT_EQ(mouse.GetTrackedPosition().x, 1024);
	}
	mouse.m_screen = {-5, -7};
	mouse.Update();
	EXPECT_EQ(mouse.GetTrackedPosition(), (SPoint{0, 0}));
	// The tracked position was clamped to the origin, so a cursor placed there has not moved and
	// Update returns false.
	mouse.m_screen = {0, 0};
	EXPECT_FALSE(mouse.Update());
	EXPECT_EQ(mouse.GetMovement(), (SPoint{0, 0}));
}

TEST(Mouse, WithoutBoundsEveryPositionClampsToOrigin)
{
	CTestMouse mouse;
	// The bounds have not been set, so both coordinates are limited to 0.
	mouse.SetPosition({300, 200});
	EXPECT_EQ(mouse.GetTrackedPosition(), (SPoint{0, 0}));
}

TEST(Mouse, WheelNotchIsOneStepForOneFrame)
{
	struct
	{
		int word;
		// One notch is 120 and the division truncates: 60 gives 0 and -360 gives -3.
		int delta;
	} cases[] = {{120, 1}, {-120, -1}, {60, 0}, {240, 2}, {-360, -3}};
	for (const auto& c : cases)
	{
		CTestMouse mouse;
		EXPECT_TRUE(mouse.OnMessage(MSG_MOUSE_WHEEL, WheelWord(c.word), 0));
		EXPECT_EQ(mouse.GetWheelDelta(), c.delta) << c.word;
		EXPECT_EQ(mouse.GetWheelTotal(), c.delta) << c.word;
		// The first Update after the message keeps the delta, so the frame can still read it; the
		// second clears it. The total is not reset.
		mouse.Update();
		EXPECT_EQ(mouse.GetWheelDelta(), c.delta) << c.word;
		mouse.Update();
		EXPECT_EQ(mouse.GetWheelDelta(), 0) << c.word;
		EXPECT_EQ(mouse.GetWheelTotal(), c.delta) << c.word;
	}
	CTestMouse scaled;
	scaled.SetWheelScale(3);
	scaled.OnMessage(MSG_MOUSE_WHEEL, WheelWord(120), 0);
	EXPECT_EQ(scaled.GetWheelDelta(), 3);
}

TEST(Mouse, ButtonMessagesSetHeldFlags)
{
	CTestMouse mouse;
	EXPECT_TRUE(mouse.OnMessage(MSG_LBUTTON_DOWN, 0, Position(16, 32)));
	EXPECT_TRUE(mouse.IsLeftDown());
	EXPECT_TRUE(mouse.HasChanged());
	mouse.OnMessage(MSG_RBUTTON_DOWN, 0, Position(1, 1));
	mouse.OnMessage(MSG_LBUTTON_UP, 0, Position(16, 32));
	EXPECT_FALSE(mouse.IsLeftDown());
	EXPECT_TRUE(mouse.IsRightDown());
	// A double click of the middle button does not count as holding it.
	mouse.OnMessage(MSG_MBUTTON_DOUBLE_CLICK, 0, Position(1, 1));
	EXPECT_FALSE(mouse.IsMiddleDown());
	mouse.Update();
	EXPECT_FALSE(mouse.HasChanged());
	// Move messages are left unhandled, as movement comes from Update.
	EXPECT_FALSE(mouse.OnMessage(MSG_MOUSE_MOVE, 0, Position(5, 5)));
	EXPECT_FALSE(mouse.OnMessage(MSG_NC_LBUTTON_DOWN, 0, Position(5, 5)));
}

TEST(Mouse, SpeedAcceptsOneToFour)
{
	CTestMouse mouse;
	// The initial speed 5 lies outside the range SetSpeed accepts, so it cannot be set again; 5
	// and 0 below leave the 3 in place.
	EXPECT_EQ(mouse.GetSpeed(), 5);
	mouse.SetSpeed(3);
	EXPECT_EQ(mouse.GetSpeed(), 3);
	mouse.SetSpeed(5);
	mouse.SetSpeed(0);
	EXPECT_EQ(mouse.GetSpeed(), 3);
}

TEST(Mouse, NullMouseReportsNothing)
{
	CNullMouse mouse;
	EXPECT_FALSE(mouse.OnMessage(MSG_LBUTTON_DOWN, 0, Position(16, 32)));
	EXPECT_FALSE(mouse.IsLeftDown());
	EXPECT_FALSE(mouse.Update());
	EXPECT_TRUE(mouse.IsInsideWindow());
	EXPECT_EQ(mouse.GetPosition(), (SPoint{0, 0}));
}

namespace
{
	class CRecordingListener
		: public CMouseButtonPressedListener
		, public CMouseButtonReleasedListener
		, public CMouseMovementListener
		, public CMouseWheelListener
	{
	public:
		void OnButtonPressed(const SMouseButtonRecord* buttons) override { pressed.push_back(*buttons); }
		void OnButtonReleased(const SMouseButtonRecord* buttons) override { released.push_back(*buttons); }
		void OnMouseMoved(int x, int y) override { moves.push_back({x, y}); }
		void OnWheel(int previous) override { wheel.push_back(previous); }

		std::vector<SMouseButtonRecord> pressed;
		std::vector<SMouseButtonRecord> released;
		std::vector<SPoint> moves;
		std::vector<int> wheel;
	};
}

TEST(Mouse, NotifiesListenersOfButtonsMovementAndWheel)
{
	CTestMouse mouse;
	CRecordingListener listener;
	// The listener converts to four interfaces, so the cast selects which kind of notification is
	// registered.
	mouse.AddListener(static_cast<CMouseButtonPressedListener*>(&listener));
	mouse.AddListener(static_cast<CMouseButtonReleasedListener*>(&listener));
	mouse.AddListener(static_cast<CMouseMovementListener*>(&listener));
	mouse.AddListener(static_cast<CMouseWheelListener*>(&listener));

	mouse.OnMessage(MSG_LBUTTON_DOWN, 0, Position(16, 32));
	ASSERT_EQ(listener.pressed.size(), 1u);
	EXPECT_EQ(listener.pressed[0].left, (SPoint{16, 32}));
	// Buttons that the message does not concern are marked with (-1, -1).
	EXPECT_EQ(listener.pressed[0].right, (SPoint{-1, -1}));
	EXPECT_EQ(listener.pressed[0].middle, (SPoint{-1, -1}));
	mouse.OnMessage(MSG_RBUTTON_UP, 0, Position(3, 4));
	ASSERT_EQ(listener.released.size(), 1u);
	EXPECT_EQ(listener.released[0].right, (SPoint{3, 4}));

	mouse.SetBounds({100, 100});
	mouse.m_screen = {10, 20};
	mouse.Update();
	// The cursor has not moved since the last call, so no second notification may arrive.
	mouse.Update();
	ASSERT_EQ(listener.moves.size(), 1u);
	EXPECT_EQ(listener.moves[0], (SPoint{10, 20}));

	mouse.OnMessage(MSG_MOUSE_WHEEL, WheelWord(120), 0);
	mouse.OnMessage(MSG_MOUSE_WHEEL, WheelWord(240), 0);
	// Listeners get the value from before the message: 0 at the first notch, then 1.
	EXPECT_EQ(listener.wheel, (std::vector<int>{0, 1}));

	mouse.RemoveListener(static_cast<CMouseButtonPressedListener*>(&listener));
	mouse.OnMessage(MSG_LBUTTON_DOWN, 0, Position(1, 1));
	EXPECT_EQ(listener.pressed.size(), 1u);
}
