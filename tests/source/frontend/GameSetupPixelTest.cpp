// The game-setup screen drawn on headless OpenGL: at the Straits War with Frankmark chosen, and its option window.

#include "GameSetupPlayFixture.h"

#include "PixelImage.h"
#include "gui/GuiKind.h"
#include "gui/ListBox.h"
#include "gui/WindowHandle.h"
#include "rules/Localise.h"

namespace
{
class GameSetupPixelTest : public CGameSetupPlayFixture
{
protected:
	static std::string Reference(const std::string& name) { return TEST_DATA_DIR "/" + name; }

	CPixelImage Picture() { return ReadBackTarget(*m_Application->GetGraphics()->GetDevice()); }

	// The screen at the Straits War, Frankmark chosen as its capital's owner.
	CGameSetup& OpenAtTheStraitsWarAsFrankmark()
	{
		Start();
		CGameSetup& setup = OpenFromMenu();
		for (CBookmarkEntry* entry : setup.GetBookmarkEntries())
			if (entry->GetBookmark().GetNameKey() == "STRAITS_WAR")
				Click(dynamic_cast<CGuiButton*>(entry->GetWindow()->FindButton("bookmark")));
		Frame();
		Frame();
		CGameState* state = CGameState::GetInstance();
		setup.OnProvinceClicked(*state->FindProvince(Tag("FRA").GetCountry()->GetCapital()));
		Frame();
		Frame();
		return setup;
	}
};
}

TEST_F(GameSetupPixelTest, TheStraitsWarWithFrankmarkChosen)
{
	OpenAtTheStraitsWarAsFrankmark();
	ASSERT_EQ(CGameState::GetInstance()->GetDate(), CDate::FromString("1805.3.4"));
	ASSERT_EQ(CGameState::GetInstance()->GetPlayerTag(), Tag("FRA"));
	EXPECT_TRUE(MatchesReference(Picture(), Reference("game_setup_1805_fra.png")));
}

TEST_F(GameSetupPixelTest, TheOptionWindowOverTheScreen)
{
	CGameSetup& setup = OpenAtTheStraitsWarAsFrankmark();
	Click(dynamic_cast<CGuiButton*>(setup.FindElementIn({"bottom_window"}, "option_button")));
	ASSERT_TRUE(setup.GetOptionWindow()->IsVisible());
	Click(dynamic_cast<CGuiButton*>(setup.GetOptionWindow()->FindButton("difficulty_next")), SPoint{8, 8});
	Frame();
	EXPECT_EQ(setup.GetDifficulty().GetText(), LocaliseKey("hard"));
	EXPECT_TRUE(MatchesReference(Picture(), Reference("game_setup_options.png")));
}

// A suggested country is chosen by a click anywhere on its row, its name as well as its shield; the nation panel then
// lists its allies without the country itself.
TEST_F(GameSetupPixelTest, AClickOnASuggestedCountrysNameChoosesIt)
{
	CGameSetup& setup = OpenAtTheStraitsWarAsFrankmark();
	auto* list = dynamic_cast<CListBox*>(setup.FindElementIn({"shortcut_window"}, "countries"));
	ASSERT_NE(list, nullptr);
	CWindowHandle* britain = nullptr;
	for (CWindowHandle* row : list->GetRows())
		if (const auto* name = dynamic_cast<const CTextBox*>(row->GetWindow()->Find(GUI_KIND_TEXTBOX, "name"));
			name != nullptr && name->GetText() == Tag("GBR").GetName())
			britain = row;
	ASSERT_NE(britain, nullptr);
	const auto* name = dynamic_cast<const CTextBox*>(britain->GetWindow()->Find(GUI_KIND_TEXTBOX, "name"));
	Click(dynamic_cast<CGuiButton*>(britain->GetWindow()->FindButton("shortcut_plate")), SPoint{name->GetPosition().x + 10, 16});
	RunCommands();
	Frame();
	EXPECT_EQ(CGameState::GetInstance()->GetPlayerTag(), Tag("GBR"));
	EXPECT_EQ(setup.GetAllyList(), std::vector<CCountryTag>{Tag("HAL")}) << "Britain's coalition, without Britain";
}
