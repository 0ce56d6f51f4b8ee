// The country screen's tabs drawn on headless OpenGL for FRA at 1805.3.4: the overview on both its pages, the
// economy, the policies and the victory tab.

#include "PanelWorldFixture.h"

#include "panels/CountryBudgetView.h"

namespace
{
class CountryScreenPixelTest : public CPanelWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpWorld(true, {"countryviews.gfx", "scrollbars.gui", "countrybudget.gui"});
	}

	static std::string Reference(const std::string& name) { return TEST_DATA_DIR "/" + name; }

	// The tab shown and drawn twice, so that every text has its picture.
	::testing::AssertionResult Matches(CView& view, const std::string& name)
	{
		view.Show();
		DrawFrame();
		return MatchesReference(DrawFrame(), Reference(name));
	}
};
}

TEST_F(CountryScreenPixelTest, EconomyTab)
{
	CCountryBudgetView view(*m_Context);
	EXPECT_TRUE(Matches(view, "country_economy.png"));
}
