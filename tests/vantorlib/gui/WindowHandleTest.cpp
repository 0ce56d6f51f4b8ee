/*
 * Checks a window handle both with and without a window behind it. The handle creates its window
 * by type name from the manager, passes showing, moving and sizing on to it, and keeps the shown
 * and active states itself. Releasing is done in two stages: the handle lets go at once, and the
 * manager deletes the window in a later frame, which is why the tests call Frame before they count
 * objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiFixture.h"
#include "gui/FixedWindow.h"
#include "gui/WindowHandle.h"

using WindowHandleTest = CGuiFixture;

namespace
{
	class CActivationListener : public CWindowHandleListener
	{
	public:
		void OnActivated(CWindowHandle*) override { m_Calls.push_back("activated"); }
		void OnDeactivated(CWindowHandle*) override { m_Calls.push_back("deactivated"); }
		std::vector<std::string> m_Calls;
	};
}

// A handle whose type does not exist has no window; every window operation does nothing or answers 0.
TEST_F(WindowHandleTest, AHandleWithoutWindowDoesNothing)
{
	CWindowHandle handle(*m_Manager, &m_Manager->GetScene(), "NoSuchWindow");
	EXPECT_EQ(handle.GetWindow(), nullptr);
	handle.Show();
	handle.SetPosition({5, 5});
	handle.BringToFront();
	handle.SetScope("province");
	// Show is remembered by the handle even though there is no window to show.
	EXPECT_TRUE(handle.IsShown());
	EXPECT_EQ(handle.GetSize(), SPoint());
	EXPECT_EQ(handle.GetPosition(), SPoint());
	EXPECT_EQ(handle.GetRootParent(), nullptr);
	EXPECT_FALSE(handle.Contains(nullptr));
}

TEST_F(WindowHandleTest, ActivateNotifiesEvenWhenActiveAndSetActiveDoesNot)
{
	CWindowHandle handle(*m_Manager, &m_Manager->GetScene(), "NoSuchWindow");
	CActivationListener listener;
	handle.Connect(&listener);
	// Sets the state silently; Activate then notifies although the handle is already active, which
	// gives the one "activated" in the list.
	handle.SetActive(true);
	EXPECT_TRUE(handle.IsActive());
	handle.Activate();
	handle.Deactivate();
	EXPECT_FALSE(handle.IsActive());
	EXPECT_EQ(listener.m_Calls, (std::vector<std::string>{"activated", "deactivated"}));
}

// The handle shows, moves and finally releases its window, which the manager then deletes with its children.
TEST_F(WindowHandleTest, AHandleOwnsItsWindowUntilReleased)
{
	LoadGui(R"(guitypes = { windowType = { name = "Panel" size = { x = 40 y = 30 } guiButtonType = { name = "Close" } } })");
	auto handle = std::make_unique<CWindowHandle>(*m_Manager, &m_Manager->GetScene(), "Panel");
	CFixedWindow* window = handle->GetWindow();
	ASSERT_NE(window, nullptr);
	handle->Show();
	EXPECT_TRUE(window->IsVisible());
	handle->SetPosition({7, 8});
	EXPECT_EQ(handle->GetPosition(), (SPoint{7, 8}));
	EXPECT_EQ(handle->GetSize(), (SPoint{40, 30}));
	EXPECT_TRUE(handle->Contains(window->FindButton("close")));
	handle->HideFrame();
	EXPECT_FALSE(window->IsVisible());
	handle->ShowFrame();
	handle->ReleaseWindow();
	// The shown state outlasts the window, so it says nothing about whether GetWindow gives null.
	EXPECT_TRUE(handle->IsShown());
	EXPECT_EQ(handle->GetWindow(), nullptr);
	// The manager deletes the window here, so the local pointer to it must not be used afterwards.
	Frame();
	EXPECT_TRUE(m_Manager->GetObjects().empty());
	handle = std::make_unique<CWindowHandle>(*m_Manager, &m_Manager->GetScene(), "Panel");
	// The window and its button count as one object each.
	EXPECT_EQ(m_Manager->GetObjects().size(), 2u);
	// Destroying the handle releases its window just as ReleaseWindow does.
	handle.reset();
	Frame();
	EXPECT_TRUE(m_Manager->GetObjects().empty());
}
