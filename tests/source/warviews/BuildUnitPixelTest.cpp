// The build-unit page drawn on headless OpenGL: province 307 at 1805.3.4 in land mode with two regiments queued.

#include "../panels/PanelWorldFixture.h"

#include "country/BuildUnitCommand.h"
#include "country/Country.h"
#include "gui/FixedWindow.h"
#include "panels/ProvinceView.h"
#include "rules/BrigadeDatabase.h"
#include "warviews/BuildUnitView.h"

namespace
{
class BuildUnitPixelTest : public CPanelWorldFixture
{
protected:
	void SetUp() override { SetUpWorld(true); }
};
}

TEST_F(BuildUnitPixelTest, LandPageOfProvince307WithItsQueue)
{
	CCountry& france = *Player().GetCountry();
	// Treasury and manpower are filled before the orders are made, so that a lack of means does
	// not make them invalid.
	france.SetTreasury(CFixedPoint(400));
	france.SetManpower(CFixedPoint(50000));
	for (const char* name : {"FRA_Line_Infantry_Brigade_1805", "FRA_Cuirassiers_1805"})
	{
		CBuildUnitCommand order(Player(), CBrigadeDatabase::GetInstance()->GetBrigade(name), CIdPair(), CIdPair(), PROVINCE);
		// The order starts with two empty id pairs; they are assigned before it is checked and
		// run.
		order.AssignIds();
		ASSERT_TRUE(order.IsValid()) << name;
		order.Execute();
	}
	CProvinceView view(*m_Context);
	// The panel does not build the unit page itself but calls this maker, so it is set before the
	// page is opened.
	view.SetUnitPageMaker([](CProvinceView& panel, CFixedWindow* window) {
		return std::make_unique<CBuildUnitView>(panel, window);
	});
	view.SetProvince(PROVINCE, false);
	view.Open();
	// The position is part of the compared picture: moving the window would break the match.
	view.GetWindow()->SetPosition(SPoint{4, 4});
	view.OpenLandUnitView();
	view.Update();
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), TEST_DATA_DIR "/province_307_build_land.png"));
}
