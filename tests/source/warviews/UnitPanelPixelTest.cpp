// The unit panels drawn on headless OpenGL: FRA's army and fleet in province 307 at 1805.3.4 in their panels, two
// armies in the reorganisation window and a regiment in its detail window.

#include "UnitPanelWorld.h"

#include "country/Country.h"
#include "gui/FixedWindow.h"
#include "warviews/ReorgWindow.h"
#include "warviews/SingleUnitPanel.h"
#include "warviews/SubUnitDetailWindow.h"
#include "warviews/UnitViewHelpers.h"

namespace
{
class UnitPanelPixelTest : public CUnitPanelWorld
{
protected:
	void SetUp() override
	{
		SetUpUnits(true);
		if (!IsSkipped())
			Player().GetCountry()->LoadOrderOfBattle();
	}

	static std::string Reference(const std::string& name) { return TEST_DATA_DIR "/" + name; }

	// The unit of the sample's order of battle in province 307 by name.
	CUnit* SampleUnit(const std::string& name)
	{
		for (CUnit* unit : Province(PROVINCE).GetUnits())
			if (unit->GetName() == name)
				return unit;
		return nullptr;
	}

	// The panels follow the selection for two frames, then the picture.
	CPixelImage Draw()
	{
		for (int frame = 0; frame < 2; ++frame)
		{
			m_Panels->Update();
			DrawFrame();
		}
		return DrawFrame();
	}
};
}

TEST_F(UnitPanelPixelTest, TheGrandeArmeeInItsPanels)
{
	CUnit* army = SampleUnit("Grande Armee");
	ASSERT_NE(army, nullptr);
	Select({army});
	EXPECT_TRUE(MatchesReference(Draw(), Reference("unitpanel_army.png")));
}

TEST_F(UnitPanelPixelTest, TheWesternFleetInItsPanels)
{
	CUnit* navy = SampleUnit("Western Fleet");
	ASSERT_NE(navy, nullptr);
	Select({navy});
	EXPECT_TRUE(MatchesReference(Draw(), Reference("navy_window.png")));
}

TEST_F(UnitPanelPixelTest, TwoArmiesInTheReorganisationWindow)
{
	CUnit* army = SampleUnit("Grande Armee");
	ASSERT_NE(army, nullptr);
	CArmy* second = Army({CUIRASSIERS, LINE}, "Second");
	Select({army, second});
	m_Panels->OpenReorgForSelection();
	// On a screen the windows stand below the panels; the picture shows them at the top left of its small canvas.
	m_Panels->GetReorgWindow().SetPosition(SPoint{4, 4});
	EXPECT_TRUE(MatchesReference(Draw(), Reference("reorg_window.png")));
}

TEST_F(UnitPanelPixelTest, AGuardRegimentInItsDetailWindow)
{
	CUnit* army = SampleUnit("Grande Armee");
	ASSERT_NE(army, nullptr);
	Select({army});
	m_Panels->Update();
	CSubUnitDetailWindow& detail = m_Panels->GetSingleUnitPanel().GetDetailWindow();
	detail.ShowSubUnit(*army->GetSubUnits()[4]);
	detail.Show();
	EXPECT_TRUE(MatchesReference(Draw(), Reference("subunit_detail.png")));
}
