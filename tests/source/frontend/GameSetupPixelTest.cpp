// The game-setup screen drawn on headless OpenGL: at the Straits War with Frankmark chosen, and its option window.

#include "GameSetupPlayFixture.h"

#include "PixelImage.h"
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
