// The alert row with four alerts and the right-click menu of a FRA province, drawn on headless OpenGL over the
// sample world at 1805.3.4.

#include <gtest/gtest.h>

#include "DialogWorldFixture.h"
#include "dialogs/AlertManager.h"
#include "dialogs/InGameDialogs.h"
#include "gui/FixedWindow.h"

namespace
{
class AlertPixelTest : public CDialogWorldFixture
{
protected:
	void SetUp() override
	{
		m_InterfaceFiles.insert(m_InterfaceFiles.end(), {"frontend.gfx", "alerts.gfx", "alerts.gui", "mapcontrols.gui"});
		SetUpDialogs(true);
		// A skip or fatal failure inside SetUpDialogs returns from that call alone, so without
		// this check the dialogs would be built on an unfinished setup.
		if (IsSkipped() || HasFatalFailure())
			return;
		m_Dialogs = std::make_unique<CInGameDialogs>(*m_Context);
		// The clock stands still at zero, so elapsed time cannot change the picture.
		m_Dialogs->CreateInGameWindows({.alerts = {}, .goTo = {}, .clock = [] { return 0.0; }});
	}

	void TearDown() override
	{
		// The dialogs were built on the fixture's context and must go before the base class tears
		// it down.
		m_Dialogs.reset();
		CDialogWorldFixture::TearDown();
	}

	::testing::AssertionResult Drawn(const char* reference)
	{
		// The first frame is drawn and dropped; the second is compared.
		DrawFrame();
		return MatchesReference(DrawFrame(), TEST_DATA_DIR "/" + std::string(reference));
	}

	std::unique_ptr<CInGameDialogs> m_Dialogs;
};
}

TEST_F(AlertPixelTest, FourAlertsInARow)
{
	// Shown by hand, so the row does not depend on which conditions hold.
	for (int index : {0, 1, 4, 10})
		m_Dialogs->GetAlerts()->ShowAlert(index);
	EXPECT_TRUE(Drawn("alert_row.png"));
}

TEST_F(AlertPixelTest, TheRightClickMenuOfAFrenchProvince)
{
	CFixedWindow* menu = m_Manager->CreateWindow("rightClickMenu");
	ASSERT_NE(menu, nullptr);
	ASSERT_TRUE(m_Dialogs->FillRightClickMenu(*menu, Province(PROVINCE)));
	menu->SetPosition(SPoint{120, 40});
	EXPECT_TRUE(Drawn("right_click_menu.png"));
}
