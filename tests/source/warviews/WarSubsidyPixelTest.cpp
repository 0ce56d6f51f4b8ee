// The war subsidy dialog drawn on headless OpenGL for FRA at 1805.3.4, offering GBR a quarter of its income for 18
// months.

#include "../panels/PanelWorldFixture.h"

#include "country/Country.h"
#include "diplomacy/WarSubsidyAction.h"
#include "dialogs/DialogWindow.h"
#include "gui/DeclaredControls.h"
#include "gui/Scrollbar.h"
#include "panels/CountryDiplomacyView.h"
#include "warviews/WarSubsidyDialog.h"

namespace
{
class WarSubsidyPixelTest : public CPanelWorldFixture
{
};
}

// The tab that opened the dialog is closed, so that the dialog stands alone; its amount is read once more.
TEST_F(WarSubsidyPixelTest, AQuarterOfTheIncomeForEighteenMonths)
{
	SetUpWorld(true, {"countryviews.gfx", "frontend.gfx", "countryideas.gui", "diplomacydialogs.gui",
		"countrydiplomacy.gui", "warsubsidydialog.gui"});
	Player().GetCountry()->SetEstimatedMonthlyIncome(CFixedPoint::FromRaw(12345));
	CCountryDiplomacyView view(*m_Context);
	view.Show();
	view.Hide();
	const CWarSubsidyAction action(Player(), Tag("GBR"), CDate(), true, 0, CFixedPoint());
	CWarSubsidyDialog dialog(*m_Context, action, view);
	dynamic_cast<CScrollbar*>(FindElement(*dialog.GetWindow(), "money_slider"))->SetValue(25, true, true);
	dialog.OnIncreaseDuration();
	RunFrame(dialog);
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), TEST_DATA_DIR "/war_subsidy_dialog_fra.png"));
}
