// The victory tab: who rides the bars and who ranks in prestige, the values and indicators of the bars, and the
// objectives with their tooltips.

#include "PanelWorldFixture.h"

#include "country/Country.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/Icon.h"
#include "gui/TextBox.h"
#include "map/Province.h"
#include "panels/CountryVictoryView.h"
#include "panels/VictoryConditionEntry.h"
#include "rules/Localise.h"

namespace
{
// Checks which countries the victory tab puts on its bars and prestige shields, and how it words
// its objectives. Tests change standings, overlords or the player tag straight in the game state,
// then call Refresh or Update and ask the view whom it shows. Dominance is worked out for the
// owning countries before the view is built, so that its bars and objectives have values from the
// start.
class CountryVictoryViewTest : public CPanelWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpWorld(false, {"scrollbars.gui", "countryvictory.gui"});
		for (CCountry* country : Countries())
			country->UpdateDominance();
		m_View = std::make_unique<CCountryVictoryView>(*m_Context);
	}

	void TearDown() override
	{
		m_View.reset();
		// A test may have made another country the player, so FRA is put back before the fixture's
		// own teardown.
		CGameState::GetInstance()->SetPlayerTag(Tag("FRA"));
		CPanelWorldFixture::TearDown();
	}

	// The countries that own provinces, in the game's order.
	static std::vector<CCountry*> Countries()
	{
		std::vector<CCountry*> owning;
		// The game's list can hold null slots, and countries without provinces are left out.
		for (CCountry* country : CGameState::GetInstance()->GetCountries())
			if (country != nullptr && country->GetNumOwnedProvinces() > 0)
				owning.push_back(country);
		return owning;
	}
	CFixedWindow& Window() { return *m_View->GetWindow(); }

	std::unique_ptr<CCountryVictoryView> m_View;
};
}

TEST_F(CountryVictoryViewTest, TheSecondBarShowsThePlayerUnlessThePlayerLeads)
{
	const CCountry* leader = CCountryVictoryView::FindTopByVictoryProgress({});
	ASSERT_NE(leader, nullptr);
	// This picks the first owning country that is not the leader; it needs at least two such
	// countries.
	const CCountry* other = Countries().front() == leader ? Countries()[1] : Countries().front();
	CGameState::GetInstance()->SetPlayerTag(other->GetTag());
	m_View->Refresh();
	EXPECT_EQ(m_View->GetShownCountry("victory_winner_indicator"), leader);
	EXPECT_EQ(m_View->GetShownCountry("victory_second_indicator"), other);
	CGameState::GetInstance()->SetPlayerTag(leader->GetTag());
	m_View->Refresh();
	// With the player in the lead, the second bar takes the best country once the leader is
	// excluded, so the same country cannot ride both.
	EXPECT_EQ(m_View->GetShownCountry("victory_second_indicator"), CCountryVictoryView::FindTopByVictoryProgress({leader}));
	EXPECT_NE(m_View->GetShownCountry("victory_second_indicator"), leader);
}

TEST_F(CountryVictoryViewTest, EqualPrestigeRanksTheEarlierCountryFirst)
{
	const std::vector<CCountry*> countries = Countries();
	ASSERT_GE(countries.size(), 3U);
	CCountry& early = *countries[1];
	CCountry& late = *countries[2];
	// The later country gets its prestige first, so a tie settled by the order of the calls would
	// put it ahead and fail. The value is set high to lift both above the rest.
	for (CCountry* country : {&late, &early})
		country->SetPrecisePrestige(CFixedPoint(90000));
	m_View->Update();
	EXPECT_EQ(m_View->GetShownCountry("prestige_shield1"), &early);
	EXPECT_EQ(m_View->GetShownCountry("prestige_shield2"), &late);
	EXPECT_EQ(dynamic_cast<CTextBox*>(FindElement(Window(), "prestige_value1"))->GetText(), "100");
}

TEST_F(CountryVictoryViewTest, TheLandDominantCountryLeadsItsBarAndAShareAboveOneStopsAtTheEnd)
{
	CCountry& player = *Player().GetCountry();
	CCountry& ahead = *Tag("GBR").GetCountry();
	// The player has 1.2 and GBR 1.5, so GBR would lead by share alone. The dominant tag set below
	// puts the player first all the same.
	player.SetLandDominance(true, CFixedPoint::FromRaw(1200));
	ahead.SetLandDominance(false, CFixedPoint::FromRaw(1500));
	CGameState::GetInstance()->SetLandDominantTag(player.GetTag());
	EXPECT_EQ(CCountryVictoryView::FindTopByLandDominance({}), &player);
	m_View->Refresh();
	EXPECT_EQ(m_View->GetShownCountry("dom_land_winner_indicator"), &player);
	EXPECT_EQ(m_View->GetShownCountry("dom_land_second_indicator"), &ahead) << "the player leads, so the runner-up shows";
	// The value is a percentage and is not cut at 100: raw 1200 is 1.2, which gives 120.
	EXPECT_EQ(m_View->GetBarValue("land_winning_progress_bar"), 120);
	auto& bar = dynamic_cast<CIcon&>(*FindElement(Window(), "land_winning_progress_bar"));
	// The low 16 bits of the sprite size hold the width. The indicator must stand exactly at the
	// right end of that width, and a width of zero would make this check say little.
	const int width = static_cast<int>(bar.GetSpriteSize() & 0xFFFF);
	EXPECT_GT(width, 0);
	EXPECT_EQ(dynamic_cast<CFixedWindow*>(FindElement(Window(), "dom_land_winner_indicator"))->GetPosition().x,
		bar.GetPosition().x + width);
}

TEST_F(CountryVictoryViewTest, AnObjectiveHeldByAVassalShowsTheOverlordAndNamesTheVassal)
{
	CCountry& player = *Player().GetCountry();
	ASSERT_FALSE(player.GetLandDominanceObjectives().empty());
	CProvince& held = Province(player.GetLandDominanceObjectives().front());
	CCountry& vassal = *Tag("DUN").GetCountry();
	// Kept so that the last line can restore it.
	const CCountryTag overlord = vassal.GetOverlordTag();
	vassal.SetOverlordTag(player.GetTag());
	// DUN now controls the player's first land objective as the player's own vassal. The province
	// therefore counts as the player's, while the tooltip still has to name DUN.
	held.SetController(vassal.GetTag(), CGameState::GetInstance()->GetDate(), false);
	m_View->Refresh();
	ASSERT_FALSE(m_View->GetEntries().empty());
	const CVictoryConditionEntry& entry = *m_View->GetEntries().front();
	EXPECT_EQ(&entry.GetProvince(), &held);
	EXPECT_EQ(held.GetControllerOrOverlord().GetIndex(), player.GetTag().GetIndex());
	const CTooltipInfo info = m_View->GetTooltip(*FindElement(*entry.GetWindow(), "title"));
	EXPECT_EQ(info.text, Localise3("VIC_COND_PROVINCE_DESC_THEY", "PROVNAME", held.GetName(), "TYPE", Localise("DOM_TYPE_LAND"),
		"TAG", vassal.GetName()));
	// Each objective has one entry, with land and naval ones together in the same list.
	EXPECT_EQ(m_View->GetEntries().size(),
		player.GetLandDominanceObjectives().size() + player.GetNavalDominanceObjectives().size());
	vassal.SetOverlordTag(overlord);
}
