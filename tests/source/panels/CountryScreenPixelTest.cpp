// The country screen's tabs drawn on headless OpenGL for FRA at 1805.3.4: the overview on both its pages, the
// economy, the policies and the victory tab.

#include "PanelWorldFixture.h"

#include "country/Country.h"
#include "panels/CountryBudgetView.h"
#include "panels/CountryIdeaView.h"
#include "panels/CountryVictoryView.h"
#include "panels/CountryOverviewView.h"

namespace
{
class CountryScreenPixelTest : public CPanelWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpWorld(true, {"countryviews.gfx", "scrollbars.gui", "countrybudget.gui", "countryoverview.gui", "countryideas.gui", "countryvictory.gui"});
		for (CCountry* country : CGameState::GetInstance()->GetCountries())
			if (country != nullptr)
				country->UpdateDominance();
	}

	static std::string Reference(const std::string& name) { return TEST_DATA_DIR "/" + name; }

	// The tab shown and drawn twice, so that every text has its picture.
	::testing::AssertionResult Matches(CView& view, int page, const std::string& name)
	{
		view.Show();
		view.SelectPage(page);
		view.Update();
		DrawFrame();
		return MatchesReference(DrawFrame(), Reference(name));
	}
};
}

TEST_F(CountryScreenPixelTest, EconomyTab)
{
	CCountryBudgetView view(*m_Context);
	EXPECT_TRUE(Matches(view, 0, "country_economy.png"));
}

TEST_F(CountryScreenPixelTest, OverviewOnTheDominancePage)
{
	CCountryOverviewView view(*m_Context);
	EXPECT_TRUE(Matches(view, 0, "country_overview_dominance.png"));
}

TEST_F(CountryScreenPixelTest, OverviewOnTheDecisionsPage)
{
	CCountryOverviewView view(*m_Context);
	EXPECT_TRUE(Matches(view, 1, "country_overview_decisions.png"));
}

TEST_F(CountryScreenPixelTest, PoliciesTab)
{
	CCountryIdeaView view(*m_Context);
	EXPECT_TRUE(Matches(view, 0, "country_policies.png"));
}

TEST_F(CountryScreenPixelTest, VictoryTab)
{
	CCountryVictoryView view(*m_Context);
	EXPECT_TRUE(Matches(view, 0, "country_victory.png"));
}
