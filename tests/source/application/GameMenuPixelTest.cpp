// How the game menu's main page and its save page look, drawn headless.
#include "InGameWindowsFixture.h"

#include "gui/CheckBox.h"
#include "gui/GuiControl.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiKind.h"
#include "gui/ListBox.h"
#include "gui/TextBox.h"
#include "gui/WindowHandle.h"

namespace
{
// Draws pages of the real "menu" window and compares each picture with a stored reference. SetUp
// leaves the menu shown with its sub-windows hidden, so a test's picture holds only the page that
// test shows. The entries a test adds to a list box belong to m_Entries, while the list is given
// raw pointers, so TearDown empties the lists before it frees the entries.
class GameMenuPixelTest : public CInGameWindowsFixture
{
protected:
	void SetUp() override
	{
		UseScreenTexts({{"INGAME_MENU_TITLE", "The Council Chamber"}, {"INGAME_SAVE", "Save"}, {"INGAME_OPTIONS", "Options"},
			{"INGAME_MESSAGES", "Messages"}, {"INGAME_RESIGN", "Resign"}, {"INGAME_QUIT", "Quit"}, {"INGAME_CLOSE", "Close"},
			{"INGAME_SAVE_TITLE", "Save game"}, {"INGAME_SAVE_BUTTON", "Save"}, {"INGAME_CANCEL", "Cancel"},
			{"MESSAGE_SETTINGS_TITLE", "Message settings"}, {"MESSAGE_CAT_DIPLOMACY", "Diplomacy"}, {"MESSAGE_CAT_EVENTS", "Events"},
			{"MESSAGE_CAT_GOVERNMENT", "Government"}, {"MESSAGE_CAT_MILITARY", "Military"}, {"MESSAGE_CAT_COMBAT", "Combat"},
			{"MESSAGE_CAT_OTHER", "Other"}, {"MESSAGE_RESET", "Reset"}, {"MESSAGE_CLOSE", "Close"}});
		CInGameWindowsFixture::SetUp();
		// A skip or a failed assertion in the base SetUp only returns from that function, so it
		// has to be asked for here. m_Menu then stays null, which TearDown allows for.
		if (IsSkipped() || HasFailure())
			return;
		m_Menu = m_Manager->CreateWindow("menu");
		ASSERT_NE(m_Menu, nullptr);
		m_Menu->Show();
		m_Menu->HideSubWindows();
	}

	void TearDown() override
	{
		// This also runs after a SetUp that stopped early or a test that never filled a list, so a
		// missing menu, page or list is passed over.
		for (const auto& [page, name] : {std::pair{"menu_save", "games"}, std::pair{"menu_message_settings", "settings"}})
		{
			if (CListBox* list = m_Menu != nullptr && m_Menu->GetSubWindow(page) != nullptr
					? dynamic_cast<CListBox*>(m_Menu->GetSubWindow(page)->Find(GUI_KIND_LISTBOX, name))
					: nullptr)
				list->RemoveAllItems();
		}
		// The handles were made with a reference to the manager, so they go before the base's
		// teardown runs.
		m_Entries.clear();
		CInGameWindowsFixture::TearDown();
	}

	CFixedWindow* m_Menu = nullptr;
	std::vector<std::unique_ptr<CWindowHandle>> m_Entries;
};

TEST_F(GameMenuPixelTest, TheMainPage)
{
	m_Menu->GetSubWindow("menu_panel")->Show();
	EXPECT_TRUE(MatchesReference(Draw(), ReferencePath("game_menu.png")));
}

TEST_F(GameMenuPixelTest, TheSavePageListsTheSavesAndProposesAName)
{
	CFixedWindow* page = m_Menu->GetSubWindow("menu_save");
	ASSERT_NE(page, nullptr);
	page->Show();
	auto* list = dynamic_cast<CListBox*>(page->Find(GUI_KIND_LISTBOX, "games"));
	ASSERT_NE(list, nullptr);
	// The entries are put in by hand instead of being read from a save folder, so the picture does
	// not depend on files on the disk.
	for (const char* name : {"Frankmark1805_03_04_07", "autosave", "e2e"})
	{
		// The vector may move its unique_ptrs as it grows, but the handles themselves stay where
		// they are, so the pointers already given to the list remain valid.
		m_Entries.push_back(std::make_unique<CWindowHandle>(*m_Manager, nullptr, "save_game_entry"));
		auto* button = dynamic_cast<CGuiControl*>(m_Entries.back()->GetWindow()->FindButton("game"));
		ASSERT_NE(button, nullptr);
		button->SetText(name, button->GetFont());
		list->AddItem(m_Entries.back().get(), true);
	}
	auto* field = dynamic_cast<CEditBox*>(page->Find(GUI_KIND_EDITBOX, "game_name"));
	ASSERT_NE(field, nullptr);
	// The text goes straight into the editor, not through the field, so the field is told to
	// refresh afterwards.
	field->GetEditor().SetText("Frankmark1805_03_04_07");
	field->RefreshText();
	EXPECT_TRUE(MatchesReference(Draw(), ReferencePath("game_menu_save.png")));
}

// The message settings page: each row's name is the button that opens the type's own window, beside its toggles.
TEST_F(GameMenuPixelTest, TheMessageSettingsPageListsTheTypes)
{
	CFixedWindow* page = m_Menu->GetSubWindow("menu_message_settings");
	ASSERT_NE(page, nullptr);
	page->Show();
	auto* list = dynamic_cast<CListBox*>(page->Find(GUI_KIND_LISTBOX, "settings"));
	ASSERT_NE(list, nullptr);
	for (const char* name : {"A battle is won", "Peace is signed"})
	{
		m_Entries.push_back(std::make_unique<CWindowHandle>(*m_Manager, nullptr, "message_entry"));
		auto* text = dynamic_cast<CTextBox*>(m_Entries.back()->GetWindow()->Find(GUI_KIND_TEXTBOX, "text"));
		ASSERT_NE(text, nullptr);
		text->SetText(name);
		// Two toggles are ticked in each row, so the reference shows ticked boxes beside the name.
		for (const char* box : {"messageicon_log", "messageicon_dialog"})
			dynamic_cast<CCheckBox*>(m_Entries.back()->GetWindow()->Find(GUI_KIND_CHECKBOX, box))->CheckQuiet();
		list->AddItem(m_Entries.back().get(), true);
	}
	EXPECT_TRUE(MatchesReference(Draw(), ReferencePath("game_menu_message_settings.png")));
}
}
