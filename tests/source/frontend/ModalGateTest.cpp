// The modal gate of a running game within one pass of input: the keys after the key that opens the game menu are
// the menu's, not the game's; and Escape in the settings goes back to the game menu.

#include "../application/InGameFixture.h"
#include "PointerMouse.h"

#include "application/GameMenu.h"
#include "application/InGameSettingsMenu.h"
#include "application/InGameViews.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/KeyPress.h"
#include "dialogs/DialogWindowType.h"
#include "frontend/InGameSettingsMenuWindow.h"
#include "panels/ModifierListWindow.h"
#include "warviews/InGameWarViews.h"

#include "NamedKeyboard.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
class ModalGateTest : public InGameIdlerTest
{
public:
	ModalGateTest()
	{
		m_ScreenWidth = 1024;
		m_ScreenHeight = 768;
	}

	void SetUp() override
	{
		CDialogWindowType::Install();
		InGameIdlerTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		dynamic_cast<CSettings&>(*GetSystemSettings()).SetHints(false);
		auto mouse = std::make_unique<CPointerMouse>();
		mouse->m_At = SPoint{m_ScreenWidth / 2, m_ScreenHeight / 2};
		m_Application->SetInputDevices(std::make_unique<CNamedKeyboard>(), std::move(mouse));
		CInGameWarViews::Install();
		CInGameSettingsMenuWindow::Install();
		StartWithMap();
		Frames(2);
	}

	void TearDown() override
	{
		CInGameViews::SetMaker(nullptr);
		CInGameSettingsMenu::SetMaker(nullptr);
		InGameIdlerTest::TearDown();
	}

	// The keys join the queue of one frame, in order.
	void Keys(std::initializer_list<std::pair<int, int>> keys)
	{
		for (const auto& [code, message] : keys)
		{
			CInputEvent event;
			event.InitKey(CKeyPress(code, message));
			m_Idler->QueueInputEvent(event);
		}
		Frames(1);
	}

	bool IsModifierListShown() const
	{
		const CModifierListWindow* list = dynamic_cast<CInGameWarViews&>(*m_Idler->GetViews()).GetModifierList();
		return list != nullptr && list->IsShown();
	}
};
}

// Escape opens the game menu (which pauses the game); the pause key and the modifier list's key that follow it in the
// same pass reach the menu, not the game: the game stays paused and the list closed.
TEST_F(ModalGateTest, TheKeysAfterTheKeyThatOpensTheGameMenuAreTheMenus)
{
	const struct
	{
		const char* name;
		std::pair<int, int> key;
	} cases[] = {{"pause key", {KEY_SPACE, MSG_CHAR}}, {"modifier list key", {'m', MSG_CHAR}}};
	for (const auto& c : cases)
	{
		if (m_Idler->IsPaused())
			m_Idler->TogglePause();
		Frames(1);
		ASSERT_FALSE(m_Idler->IsModalWindowOpen()) << c.name;
		ASSERT_FALSE(m_Idler->IsPaused()) << c.name;
		Keys({{KEY_ESCAPE, MSG_KEY_DOWN}, c.key});
		EXPECT_TRUE(m_Idler->IsModalWindowOpen()) << c.name;
		EXPECT_TRUE(m_Idler->IsPaused()) << c.name;
		EXPECT_FALSE(IsModifierListShown()) << c.name;
		m_Idler->CloseMenu();
		Frames(1);
	}
}

// Escape in the settings leaves them (the unapplied volumes taken back) for the game menu's main page; Escape there
// closes it.
TEST_F(ModalGateTest, EscapeInTheSettingsGoesBackToTheGameMenu)
{
	m_Idler->OpenGameMenu();
	m_Idler->OpenSettingsMenu();
	Frames(2);
	ASSERT_TRUE(m_Idler->IsSettingsMenuOpen());
	Keys({{KEY_ESCAPE, MSG_KEY_DOWN}});
	EXPECT_FALSE(m_Idler->IsSettingsMenuOpen());
	EXPECT_TRUE(m_Idler->GetMenu()->IsPageShown("menu_panel"));
	Keys({{KEY_ESCAPE, MSG_KEY_DOWN}});
	EXPECT_FALSE(m_Idler->IsModalWindowOpen());
}
