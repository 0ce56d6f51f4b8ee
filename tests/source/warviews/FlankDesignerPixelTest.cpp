// The flank designer drawn on headless OpenGL: FRA's Grande Armee of 1805.3.4 arranged for battle, with the
// reserves in a panel of their own on a 1280 x 1024 screen and swapped into the middle column on 1024 x 768.

#include "UnitPanelWorld.h"

#include "country/Country.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "military/SubUnit.h"
#include "warviews/FlankDesigner.h"
#include "warviews/SingleUnitPanel.h"

namespace
{
class FlankDesignerPixelTest : public CUnitPanelWorld
{
protected:
	void SetUpScreen(SPoint size)
	{
		m_ScreenSize = size;
		SetUpUnits(true);
		if (!IsSkipped())
			Player().GetCountry()->LoadOrderOfBattle();
	}

	// The Grande Armee, its regiments named, selected and its designer opened, then the picture after two frames.
	CPixelImage DrawDesigner(bool reservesInTheMiddle)
	{
		CUnit* army = nullptr;
		for (CUnit* unit : Province(PROVINCE).GetUnits())
			if (unit->GetName() == "Grande Armee")
				army = unit;
		EXPECT_NE(army, nullptr);
		const char* names[] = {"1st of the Line", "4th of the Line", "9th of the Line", "17th of the Line", "Old Guard",
			"Grand Battery", "2nd Cuirassiers", "5th Cuirassiers"};
		for (std::size_t i = 0; i < army->GetSubUnits().size() && i < std::size(names); ++i)
			army->GetSubUnits()[i]->SetName(names[i]);
		Select({army});
		m_Panels->Update();
		CFlankDesigner& designer = m_Panels->GetSingleUnitPanel().GetFlankDesigner();
		m_Panels->GetSingleUnitPanel().OnExpandFlankDesigner();
		if (reservesInTheMiddle)
			designer.OnGoToReserve(FindElement(*designer.GetWindow(), "go_to_reserv"));
		for (int frame = 0; frame < 2; ++frame)
		{
			m_Panels->Update();
			DrawFrame();
		}
		return DrawFrame();
	}

	static std::string Reference(const std::string& name) { return TEST_DATA_DIR "/" + name; }
};
}

TEST_F(FlankDesignerPixelTest, TheGrandeArmeeOnAWideScreen)
{
	SetUpScreen(SPoint{1280, 1024});
	if (IsSkipped())
		return;
	EXPECT_TRUE(MatchesReference(DrawDesigner(false), Reference("flank_designer_1280.png")));
}

TEST_F(FlankDesignerPixelTest, TheGrandeArmeeWithItsReservesInTheMiddleOnANarrowScreen)
{
	SetUpScreen(SPoint{1024, 768});
	if (IsSkipped())
		return;
	EXPECT_TRUE(MatchesReference(DrawDesigner(true), Reference("flank_designer_1024.png")));
}
