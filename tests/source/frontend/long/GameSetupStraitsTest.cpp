// The Straits War chosen and started on the game-setup screen by clicks, a province of the Brennish Crown clicked on
// the map, and a month of the game played as that country.

#include "../GameSetupPlayFixture.h"

namespace
{
class GameSetupStraitsTest : public CGameSetupPlayFixture
{
};
}

TEST_F(GameSetupStraitsTest, TheStraitsWarIsPlayedAsTheCountryClickedOnTheMap)
{
	StartWithMap();
	CGameSetup& setup = OpenFromMenu();
	CBookmarkEntry* straits = nullptr;
	for (CBookmarkEntry* entry : setup.GetBookmarkEntries())
		if (entry->GetBookmark().GetNameKey() == "STRAITS_WAR")
			straits = entry;
	ASSERT_NE(straits, nullptr);
	auto* plate = dynamic_cast<CGuiButton*>(straits->GetWindow()->FindButton("bookmark"));
	ASSERT_NE(plate, nullptr);
	const int before = JournalSize();
	Click(plate);
	Frame();
	Frame();
	EXPECT_EQ(ExecutedSince(before), (std::vector<std::string>{"selectbookmark", "sethistoricaldate"}));
	CGameState* state = CGameState::GetInstance();
	ASSERT_EQ(state->GetDate(), CDate::FromString("1805.3.4"));
	EXPECT_EQ(setup.GetBookmarkName(), straits->GetBookmark().GetName());
	const CProvince* capital = state->FindProvince(Tag("GBR").GetCountry()->GetCapital());
	ASSERT_NE(capital, nullptr);
	m_Idler->CenterCameraOn(*capital);
	// The camera comes to rest over the capital.
	for (int frame = 0; frame < 40; ++frame)
		Frame(0.1);
	ClickProvince(ClickableProvinceOf(Tag("GBR")));
	ASSERT_EQ(state->GetPlayerTag(), Tag("GBR")) << "the click on the map chose the country";
	EXPECT_TRUE(setup.CanStart());
	const std::vector<std::string> executed = PlayAndLaunch(setup);
	EXPECT_EQ(executed, (std::vector<std::string>{"setrandom", "startgame"}));
	PlayUntil(CDate::FromString("1805.4.4"));
	EXPECT_GE(state->GetDate(), CDate::FromString("1805.4.4")) << "a month of the game";
	EXPECT_EQ(state->GetPlayerTag(), Tag("GBR"));
	EXPECT_FALSE(state->IsAIControlled(Tag("GBR").GetIndex()));
}
