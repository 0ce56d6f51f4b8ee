// The military tab drawn on headless OpenGL for FRA at 1805.3.4: its brigades and the page that raises one.

#include "PanelWorldFixture.h"

#include "panels/BrigadeProvinceEntry.h"
#include "panels/CountryMilitaryView.h"
#include "rules/BrigadeDatabase.h"

namespace
{
// Compares the drawn military tab with stored reference pictures. Each test builds a view on the
// fixture's context, shows it, brings it into the wanted state and draws two frames, of which only
// the second is compared.
class CountryMilitaryPixelTest : public CPanelWorldFixture
{
protected:
	void SetUp() override { SetUpWorld(true); }
};
}

TEST_F(CountryMilitaryPixelTest, BrigadesPageOfFrance)
{
	CCountryMilitaryView view(*m_Context);
	view.Show();
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), TEST_DATA_DIR "/military_tab_fra.png"));
}

TEST_F(CountryMilitaryPixelTest, BuildPageOfTheLineInfantryWithTwoProvincesChosen)
{
	CCountryMilitaryView view(*m_Context);
	view.Show();
	view.ChooseBrigade(*CBrigadeDatabase::GetInstance()->GetBrigade("FRA_Line_Infantry_Brigade_1805"));
	// Entries 0 and 1 are indexed below, so a shorter list has to end the test here.
	ASSERT_GE(view.GetProvinceEntries().size(), 2U);
	view.GetProvinceEntries()[0]->SetChecked(true);
	view.GetProvinceEntries()[1]->SetChecked(true);
	view.SelectProvinceEntry(1);
	view.UpdateBuildWindow();
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), TEST_DATA_DIR "/military_build_page_fra.png"));
}
