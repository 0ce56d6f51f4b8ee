// The war overview and the peace view's two steps drawn on headless OpenGL over the sample world at 1805.3.4, FRA at
// war with GBR.
#include "WarPeaceWorld.h"

#include "application/WarOverviewButtons.h"
#include "warviews/PeaceView.h"
#include "warviews/WarOverview.h"

namespace
{
class WarPeacePixelTest : public CWarPeaceWorldFixture
{
protected:
	// Passing true asks the base fixture for a world that can be drawn; the other overview tests
	// leave it at false.
	void SetUp() override { SetUpWarWorld(true); }

	static std::string Reference(const std::string& name) { return TEST_DATA_DIR "/" + name; }
};
}

TEST_F(WarPeacePixelTest, WarOverviewOfTheStraitsWar)
{
	// One battle won and one lost, so that the picture holds both results.
	AddBattle("Battle of Ashford", PROVINCE, true, 4);
	AddBattle("Battle of Brenmouth", PROVINCE, false, 2);
	CWarOverview overview(*m_Context);
	ASSERT_TRUE(overview.Open(Tag("GBR").GetIndex()));
	DrawFrame();
	// The frame drawn just before is dropped; the picture compared is that of the second one.
	EXPECT_TRUE(MatchesReference(DrawFrame(), Reference("war_overview.png")));
}

TEST_F(WarPeacePixelTest, PeaceViewFirstStep)
{
	CPeaceView view(*m_Context);
	view.SetOpponent(Tag("GBR"));
	view.Open();
	view.Update();
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), Reference("peace_first_step.png")));
}

TEST_F(WarPeacePixelTest, PeaceViewTermsOfADemand)
{
	// Set before the view exists, so the demand for money meets a known treasury of 500.
	Tag("GBR").GetCountry()->SetTreasury(CFixedPoint(500));
	CPeaceView view(*m_Context);
	view.SetOpponent(Tag("GBR"));
	view.Open();
	// Leaves the first step for the terms of a demand, to which the money is then added.
	view.OnDemand();
	view.OnIncreaseMoneyMore(nullptr);
	view.Update();
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), Reference("peace_terms.png")));
}

TEST_F(WarPeacePixelTest, WarButtonOfTheEnemyLeader)
{
	Tag("FRA").GetCountry()->UpdateWarState();
	CWarOverviewButtons buttons(*m_Manager, nullptr, nullptr);
	ASSERT_NE(buttons.GetWindow(), nullptr);
	buttons.GetWindow()->SetPosition(SPoint{8, 120});
	buttons.Update(Player());
	// FRA fights both GBR and HAL, yet a single button is expected: one for the war, not one for
	// each enemy.
	ASSERT_EQ(buttons.GetButtons().size(), 1u);
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), Reference("war_buttons.png")));
}
