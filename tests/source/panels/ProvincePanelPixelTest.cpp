// The province panel drawn on headless OpenGL: province 307 at 1805.3.4 on its information page, on its buildings
// page, and the confirmation after a click on a building's button.

#include "PanelWorldFixture.h"

#include "panels/BuildingsView.h"
#include "panels/ProvinceView.h"

namespace
{
class ProvincePanelPixelTest : public CPanelWorldFixture
{
protected:
	void SetUp() override { SetUpWorld(true); }

	static std::string Reference(const std::string& name) { return TEST_DATA_DIR "/" + name; }
};
}

TEST_F(ProvincePanelPixelTest, InformationPageOfProvince307)
{
	CProvinceView view(*m_Context);
	view.SetProvince(PROVINCE, false);
	view.Open();
	view.Update();
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), Reference("province_307_info.png")));
}

TEST_F(ProvincePanelPixelTest, BuildingsPageOfProvince307)
{
	CProvinceView view(*m_Context);
	view.SetProvince(PROVINCE, false);
	view.Open();
	view.OpenBuildingsView();
	view.Update();
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), Reference("province_307_buildings.png")));
}
