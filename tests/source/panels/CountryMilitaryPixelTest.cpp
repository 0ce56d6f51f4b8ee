// The military tab drawn on headless OpenGL for FRA at 1805.3.4.

#include "PanelWorldFixture.h"

#include "panels/CountryMilitaryView.h"

namespace
{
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
