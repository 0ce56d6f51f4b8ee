/*
 * Builds windows from short ".gui" texts and checks where they are placed, how they are dragged,
 * how their children are found and released, and which of them the pointer reaches. Each text goes
 * through the manager's reader and type resolution before CreateWindow makes the window, so the
 * tests cover the path from script to control. Placement and lookup are checked right after
 * creation. Input, hovering and deletion need the fixture's Frame, which runs one manager update
 * with the given events. Expected numbers rest on the fixture's 1024 x 768 screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiFixture.h"
#include "gui/3DGuiElement.h"
#include "gui/3DGuiSurface.h"
#include "gui/FixedWindow.h"
#include "gui/WindowType.h"

namespace
{
	// Wheel and hide calls share one list so that a test can check their order as well as their
	// number. The delta is cut to an integer to give a plain text such as "wheel 120".
	class CWheelListener : public CWindowListener
	{
	public:
		void OnWindowHidden() override { m_Calls.push_back("hidden"); }
		void OnMouseWheel(float delta) override { m_Calls.push_back("wheel " + std::to_string(static_cast<int>(delta))); }
		std::vector<std::string> m_Calls;
	};

	// Leaves the event unhandled, so a test can tell whether the element itself handled it.
	class CInputCounter : public CGuiInputListener
	{
	public:
		void OnGuiInput(CInputEvent&, CMouse*) override { ++m_Count; }
		int m_Count = 0;
	};
}

class FixedWindowTest : public CGuiFixture
{
protected:
	// The keys land inside the windowType block, after its name. Each call replaces the manager,
	// so that loops can declare "Probe" afresh; windows and controls from an earlier call must not
	// be used afterwards.
	CFixedWindow* MakeWindow(const std::string& keys)
	{
		m_Manager = std::make_unique<CGuiManager>(*m_Graphics);
		LoadGui("guitypes = { windowType = { name = \"Probe\" " + keys + " } }");
		return m_Manager->CreateWindow("Probe");
	}

	// A 200 x 100 window on its background (which takes the window's size), moveable, at the position.
	CFixedWindow* MakeDraggableWindow(SPoint position)
	{
		return MakeWindow("background = Bg moveable = 1 guiButtonType = { name = Bg } size = { x = 200 y = 100 } position = { x = " +
						  std::to_string(position.x) + " y = " + std::to_string(position.y) + " }");
	}
};

// The anchor adds the area's width, height or their halves to the position.
TEST_F(FixedWindowTest, TheOrientationAnchorsThePositionOnTheScreen)
{
	// Right adds 1024 and lower adds 768, giving 1034 and 788; the centre adds 512 and 384, giving
	// 522 and 404. Orientation names are matched with their case: "lower_right" is not recognised
	// and leaves the position at 10, 20.
	struct
	{
		const char* orientation;
		SPoint position;
	} cases[] = {{"UPPER_LEFT", {10, 20}}, {"UPPER_RIGHT", {1034, 20}}, {"LOWER_LEFT", {10, 788}}, {"LOWER_RIGHT", {1034, 788}},
		{"CENTER", {522, 404}}, {"CENTER_UP", {522, 20}}, {"CENTER_DOWN", {522, 788}}, {"lower_right", {10, 20}}};
	for (const auto& c : cases)
	{
		CFixedWindow* window = MakeWindow(std::string("position = { x = 10 y = 20 } orientation = ") + c.orientation);
		ASSERT_NE(window, nullptr);
		EXPECT_EQ(window->GetPosition(), c.position) << c.orientation;
		int x = 0;
		int y = 0;
		window->GetRoot().GetPosition(x, y);
		// The root's render position is shifted by half the screen, so a window at 10, 20 has its
		// root at 522, 404.
		EXPECT_EQ(SPoint({x, y}), (SPoint{c.position.x + 512, c.position.y + 384})) << c.orientation;
	}
}

// A window spanning the screen takes its width or both sizes, and its sub-windows anchor in the new size.
TEST_F(FixedWindowTest, ASpanningWindowAnchorsItsSubWindowsOnTheScreen)
{
	// Menu is anchored at half the window's width: 400 / 2 - 80 = 120, and after widening 1024 / 2
	// - 80 = 432. Foot hangs from the lower edge, so its y is 280 in a height of 300 and 748 in
	// 768.
	const struct
	{
		bool wide;
		bool high;
		SPoint size;
		SPoint menu;
	} cases[] = {{false, false, {400, 300}, {120, 60}}, {true, false, {1024, 300}, {432, 60}},
		{true, true, {1024, 768}, {432, 60}}};
	for (const auto& c : cases)
	{
		CFixedWindow* window = MakeWindow("size = { x = 400 y = 300 } windowType = { name = Menu position = { x = -80 y = 60 } "
										  "size = { x = 160 y = 200 } orientation = CENTER_UP } windowType = { name = Foot "
										  "position = { x = 0 y = -20 } size = { x = 10 y = 20 } orientation = LOWER_LEFT }");
		ASSERT_NE(window, nullptr);
		// The sub-windows already exist here, so their positions have to be worked out again from
		// the new size.
		window->SpanScreen(c.wide, c.high);
		EXPECT_EQ(window->GetSize(), c.size) << c.wide << c.high;
		EXPECT_EQ(window->GetSubWindow("Menu")->GetPosition(), c.menu) << c.wide << c.high;
		EXPECT_EQ(window->GetSubWindow("Foot")->GetPosition(), (SPoint{0, c.size.y - 20})) << c.wide << c.high;
	}
}

// Dragging by the background moves the window with the pointer but keeps it on the screen.
TEST_F(FixedWindowTest, ADraggedWindowStaysOnTheScreen)
{
	// The window is 200 x 100, so its corner can go no further than 1024 - 200 = 824 and 768 - 100
	// = 668, and no lower than 0. The last target is within these limits and is reached exactly.
	struct
	{
		SPoint to;
		SPoint position;
	} cases[] = {{{3000, 3000}, {824, 668}}, {{-3000, -3000}, {0, 0}}, {{150, 130}, {150, 130}}};
	for (const auto& c : cases)
	{
		CFixedWindow* window = MakeDraggableWindow({100, 100});
		auto* background = dynamic_cast<CProbeButton*>(window->GetBackground());
		ASSERT_NE(background, nullptr);
		EXPECT_TRUE(background->IsWindow());
		// Only the pointer's travel counts, so it may start outside the window. For the target
		// 150, 130 it goes from 50, 50 to 100, 80, which moves the window by 50, 30 from 100, 100.
		m_Mouse.m_Position = {50, 50};
		// The button's callbacks carry no pointer position, so the window needs the mouse before
		// the press.
		window->SetMouse(&m_Mouse);
		background->Press();
		m_Mouse.m_Position = {50 + c.to.x - 100, 50 + c.to.y - 100};
		background->MovePressed();
		EXPECT_EQ(window->GetPosition(), c.position) << c.to.x << "," << c.to.y;
	}
}

TEST_F(FixedWindowTest, AWindowWithoutBackgroundOrMoveableDoesNotMove)
{
	CFixedWindow* fixed = MakeWindow("background = Bg guiButtonType = { name = Bg size = { x = 200 y = 100 } } position = { x = 5 y = 5 }");
	fixed->SetMouse(&m_Mouse);
	m_Mouse.m_Position = {400, 400};
	// Drag is called directly, without a press, and must still leave a window that is not moveable
	// in place.
	fixed->Drag();
	EXPECT_EQ(fixed->GetPosition(), (SPoint{5, 5}));
	// This replaces the manager, so the first window is not touched from here on. With no
	// background the size comes from the window's own key.
	CFixedWindow* bare = MakeWindow("size = { x = 30 y = 40 }");
	EXPECT_EQ(bare->GetBackground(), nullptr);
	EXPECT_EQ(bare->GetSize(), (SPoint{30, 40}));
}

// Children beyond the background's size are reported with their place and kept.
TEST_F(FixedWindowTest, ChildrenBeyondTheBackgroundAreReported)
{
	// Inside sits exactly on the limit of 200, 100 and is not reported. Wide exceeds it in x only
	// and Low in y only, so one axis is enough for a report.
	CFixedWindow* window = MakeWindow(R"(background = Bg guiButtonType = { name = Bg } size = { x = 200 y = 100 }
		guiButtonType = { name = Inside position = { x = 200 y = 100 } }
		guiButtonType = { name = Wide position = { x = 300 y = 10 } }
		guiButtonType = { name = Low position = { x = 10 y = 150 } })");
	std::vector<std::string> reports;
	// The channel may hold other lines, so only the boundary reports are picked out, in the order
	// they were logged.
	for (const std::string& line : m_Log.On(LOG_SYSTEM_INTERFACE))
		if (line.find("Illegal object boundaries") != std::string::npos)
			reports.push_back(line);
	EXPECT_EQ(reports, (std::vector<std::string>{" Illegal object boundaries with x: 300 and y: 10 in a window with size x: 200 and y: 100\n",
						   " Illegal object boundaries with x: 10 and y: 150 in a window with size x: 200 and y: 100\n"}));
	EXPECT_NE(window->FindButton("Wide"), nullptr);
}

TEST_F(FixedWindowTest, FindersTakeAnyLetterCaseAndSubWindowsTheExactName)
{
	CFixedWindow* window = MakeWindow(R"(guiButtonType = { name = "OkButton" }
		windowType = { name = "Inner" guiButtonType = { name = "InnerButton" } }
		threeDguiType = { name = "View" })");
	CGuiObject* ok = window->FindButton("OkButton");
	ASSERT_NE(ok, nullptr);
	for (const char* name : {"okbutton", "OKBUTTON", "oKbUtToN"})
	{
		EXPECT_EQ(window->FindButton(name), ok) << name;
		EXPECT_EQ(window->FindChild(name), ok) << name;
	}
	EXPECT_NE(window->FindThreeDGui("VIEW"), nullptr);
	// A 3D element has its own finder and is not found by FindChild, although GetChildrenInOrder
	// lists it.
	EXPECT_EQ(window->FindChild("View"), nullptr);
	CFixedWindow* inner = window->GetSubWindow("Inner");
	ASSERT_NE(inner, nullptr);
	EXPECT_NE(inner->FindButton("innerbutton"), nullptr);
	EXPECT_EQ(window->FindChild("Inner"), inner);
	EXPECT_EQ(window->GetChildrenInOrder(), (std::vector<CGuiObject*>{ok, inner, window->FindThreeDGui("View")}));
	EXPECT_TRUE(window->Contains(inner->FindButton("InnerButton")));
	// Must come before the failing sub-window lookups below, which log to this channel; the
	// FindChild miss above logs nothing there.
	EXPECT_EQ(m_Log.CountOn(LOG_SYSTEM_INTERFACE), 0u);
	EXPECT_EQ(window->GetSubWindow("inner"), nullptr);
	EXPECT_EQ(window->GetSubWindow("missing"), nullptr);
	EXPECT_EQ(m_Log.On(LOG_SYSTEM_INTERFACE),
		(std::vector<std::string>{"Warning: Atempt to access nonexistant subwindow inner in window 2 Probe\n",
			"Warning: Atempt to access nonexistant subwindow missing in window 2 Probe\n"}));
}

TEST_F(FixedWindowTest, AMissingWindowTypeIsLoggedAndAnswersNull)
{
	EXPECT_EQ(m_Manager->CreateWindow("NoSuchWindow"), nullptr);
	EXPECT_EQ(m_Log.On(LOG_VANTOR_ERROR).back(), "No window type named NoSuchWindow\n");
}

// A shown window is itself under the pointer only when it has listeners, and then takes the wheel there.
TEST_F(FixedWindowTest, AWindowWithAWheelListenerTakesTheWheelOverItsRectangle)
{
	CFixedWindow* window = MakeWindow("position = { x = 100 y = 100 } size = { x = 200 y = 100 }");
	window->Show();
	m_Mouse.m_Position = {150, 150};
	m_Mouse.m_WheelDelta = 120;
	CInputEvent wheel;
	wheel.InitMouseButton(&m_Mouse, CInputEvent::ACTION_PRESSED, CInputEvent::BUTTON_WHEEL);
	Frame({wheel});
	// Without a listener, Show leaves the root hidden, and the wheel frame above reaches nobody.
	EXPECT_FALSE(window->GetRoot().IsShown());
	CWheelListener listener;
	window->Connect(&listener);
	// Shown again because the root was left hidden by the first Show; connecting a listener alone
	// is not relied on to reveal it.
	window->Show();
	Frame({wheel});
	EXPECT_EQ(m_Manager->GetHoverTarget(), window);
	// The window covers x from 100 to 300, so at 350 the wheel passes it by and the list below
	// holds a single wheel call.
	m_Mouse.m_Position = {350, 150};
	Frame({wheel});
	window->Hide();
	EXPECT_EQ(listener.m_Calls, (std::vector<std::string>{"wheel 120", "hidden"}));
}

// Released with the window, the children go at the manager's next update.
TEST_F(FixedWindowTest, ReleasingAWindowReleasesItsChildren)
{
	MakeWindow(R"(guiButtonType = { name = "A" } windowType = { name = "Inner" guiButtonType = { name = "B" } })");
	// The four are Probe, A, Inner and B. The outer window is last in the list, which is why
	// back() is the one released.
	ASSERT_EQ(m_Manager->GetObjects().size(), 4u);
	m_Manager->GetObjects().back()->Release();
	Frame();
	EXPECT_TRUE(m_Manager->GetObjects().empty());
}

// A 3D GUI element is placed from its orientation on the 1024 x 768 screen.
TEST_F(FixedWindowTest, A3DGuiElementIsPlacedByItsOrientation)
{
	// LOWER_LEFT adds half the width and takes off half the height: 10 + 512 = 522 and 20 - 384 =
	// -364. CENTRE keeps x and gives y = 2 x 768 = 1536. With UPPER_RIGHT or no orientation the
	// position is not used.
	struct
	{
		const char* orientation;
		SPoint placement;
	} cases[] = {{"orientation = LOWER_LEFT", {522, -364}}, {"orientation = CENTRE", {10, 1536}}, {"orientation = UPPER_RIGHT", {0, 0}},
		{"", {0, 0}}};
	for (const auto& c : cases)
	{
		CFixedWindow* window =
			MakeWindow(std::string("threeDguiType = { name = View size = { x = 64 y = 32 } position = { x = 10 y = 20 } ") + c.orientation + " }");
		C3DGuiElement* view = window->FindThreeDGui("View");
		ASSERT_NE(view, nullptr) << c.orientation;
		EXPECT_EQ(view->GetPlacement(), c.placement) << c.orientation;
		EXPECT_EQ(view->GetSize(), (SPoint{64, 32})) << c.orientation;
		EXPECT_EQ(view->GetSurface().GetParent(), &window->GetRoot()) << c.orientation;
	}
}

// The element's listeners hear input only in frames in which the pointer is over it; it handles nothing itself and
// draws nothing without a callback.
TEST_F(FixedWindowTest, A3DGuiElementTakesInputOnlyWhileHovered)
{
	CFixedWindow* window = MakeWindow("threeDguiType = { name = View size = { x = 64 y = 32 } }");
	C3DGuiElement* view = window->FindThreeDGui("View");
	CInputCounter counter;
	view->Connect(&counter);
	window->Show();
	// The first update after the manager is made updates no object.
	Frame();
	// The render call before the callback is set must not count, so two calls give one drawing.
	// The null arguments do no harm to the lambda, which ignores them.
	int drawn = 0;
	view->GetSurface().Render(nullptr, nullptr, nullptr, 0.0f, 0);
	view->GetSurface().SetDrawCallback([&drawn](CGraphics*, CRenderDevice*, const SMatrix*, float, int16_t) { ++drawn; });
	view->GetSurface().Render(nullptr, nullptr, nullptr, 0.0f, 0);
	EXPECT_EQ(drawn, 1);
	m_Mouse.m_Position = {10, 10};
	Frame({Press()});
	EXPECT_EQ(counter.m_Count, 1);
	EXPECT_TRUE(view->WasHoveredLastFrame());
	// The element is 64 wide, so x = 100 is outside it and the count stays at 1.
	m_Mouse.m_Position = {100, 10};
	Frame({Press()});
	EXPECT_EQ(counter.m_Count, 1);
	EXPECT_NE(m_Manager->GetHoverTarget(), view);
	CInputEvent event = Press();
	view->HandleInput(event, &m_Mouse);
	EXPECT_EQ(counter.m_Count, 1);
	// A pick rank marks the element as being under the pointer. The same event that was dropped
	// just before now reaches the listener.
	view->SetPickRank(7);
	view->HandleInput(event, &m_Mouse);
	EXPECT_EQ(counter.m_Count, 2);
	EXPECT_FALSE(event.m_handled);
}

// The controls of a shown window are under the pointer through its root, which itself is not found without listeners;
// hiding the window's frame hides them from the pointer too.
TEST_F(FixedWindowTest, AWindowsControlsAreFoundThroughItsRoot)
{
	CFixedWindow* window = MakeWindow("position = { x = 100 y = 100 } size = { x = 200 y = 100 }");
	CProbeControl* control = AddProbe("Control", {10, 10}, {20, 20});
	window->AddChild("control", control);
	EXPECT_EQ(window->FindChild("CONTROL"), control);
	window->Show();
	control->Show();
	// The control's 10, 10 counts from the window at 100, 100, so it covers 110 to 130 on both
	// axes and contains this point.
	m_Mouse.m_Position = {115, 115};
	Frame({Press()});
	EXPECT_EQ(m_Manager->GetHoverTarget(), control);
	window->HideFrame();
	Frame({Press()});
	EXPECT_EQ(m_Manager->GetHoverTarget(), nullptr);
	// Only the first press is noted; the one after HideFrame never reaches the control.
	EXPECT_EQ(m_Journal, (std::vector<std::string>{"Control mouse"}));
}

// Children added by name are found, raised over their siblings, highlighted by type name through the window and
// released with ReleaseChildren; the declared children stay.
TEST_F(FixedWindowTest, ChildrenAddedByNameCanBeRaisedHighlightedAndReleased)
{
	CFixedWindow* window = MakeWindow(R"(size = { x = 200 y = 100 } guiButtonType = { name = "Declared" })");
	// Reads into the same manager, so the window stays valid, which another MakeWindow would not
	// allow.
	LoadGui(R"(guitypes = { guiButtonType = { name = "RowType" } })");
	// Built by hand because AddProbe passes no type, and the highlight below looks controls up by
	// their type's name. It has to be registered here as AddProbe would do.
	auto* first = new CProbeControl(*m_Manager, "First", m_Journal, {}, {}, m_Manager->FindType("RowType"));
	m_Manager->Register(first);
	CProbeControl* second = AddProbe("Second");
	window->AddChild("First", first);
	window->AddChild("Second", second);
	// Second was added later and would otherwise be the root's last child.
	window->RaiseChild("first");
	EXPECT_EQ(window->GetRoot().GetLastChild(), &first->GetSprite());
	EXPECT_TRUE(m_Manager->HighlightByTypeName("RowType"));
	EXPECT_TRUE(first->IsHighlighted());
	window->ClearHighlight();
	EXPECT_FALSE(first->IsHighlighted());
	// Removing only detaches the child: it can no longer be found but is not released, as the
	// check on its pending flag shows.
	window->RemoveChild(second);
	EXPECT_EQ(window->FindChild("second"), nullptr);
	window->ReleaseChildren();
	EXPECT_EQ(window->FindChild("first"), nullptr);
	// The released child is only marked until a later update, so it can still be read here, as no
	// frame runs in between.
	EXPECT_TRUE(first->IsReleasePending());
	EXPECT_FALSE(second->IsReleasePending());
	EXPECT_NE(window->FindButton("declared"), nullptr);
	window->SetTypeNameOverride("Renamed");
	EXPECT_EQ(window->GetTypeName(), "Renamed");
	window->SetAnchoredPosition({3, 4});
	EXPECT_EQ(window->GetPosition(), (SPoint{3, 4}));
}
