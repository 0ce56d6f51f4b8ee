// The province panel drawn on headless OpenGL: province 307 at 1805.3.4 on its information page, on its buildings
// page, and the confirmation after a click on a building's button; the panel stands at the small screen's top corner (the
// game places it below its bars).

#include "PanelWorldFixture.h"

#include "country/Country.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "panels/BuildingsView.h"
#include "panels/ProvinceView.h"

namespace
{
class ProvincePanelPixelTest : public CPanelWorldFixture
{
protected:
	void SetUp() override { SetUpWorld(true); }

	static std::string Reference(const std::string& name) { return TEST_DATA_DIR "/" + name; }

	// A left-button event at the pointer, handed to the GUI manager's frame.
	void Click(int action)
	{
		CList<CInputEvent> events;
		CInputEvent event;
		event.InitMouseButton(&m_Mouse, action, CInputEvent::BUTTON_LEFT);
		events.PushBack(event);
		m_Manager->Update(&m_Mouse, 0, events);
	}
};
}

TEST_F(ProvincePanelPixelTest, InformationPageOfProvince307)
{
	CProvinceView view(*m_Context);
	view.SetProvince(PROVINCE, false);
	view.Open();
	view.GetWindow()->SetPosition(SPoint{4, 4});
	view.Update();
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), Reference("province_307_info.png")));
}

TEST_F(ProvincePanelPixelTest, BuildingsPageOfProvince307)
{
	CProvinceView view(*m_Context);
	view.SetProvince(PROVINCE, false);
	view.Open();
	view.GetWindow()->SetPosition(SPoint{4, 4});
	view.OpenBuildingsView();
	view.Update();
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), Reference("province_307_buildings.png")));
}

TEST_F(ProvincePanelPixelTest, ConfirmationAfterAClickOnABuildButton)
{
	Player().GetCountry()->SetTreasury(CFixedPoint(1000));
	CProvinceView view(*m_Context);
	view.SetProvince(PROVINCE, false);
	view.Open();
	view.GetWindow()->SetPosition(SPoint{4, 4});
	view.OpenBuildingsView();
	view.Update();
	DrawFrame();
	auto& page = *dynamic_cast<CBuildingsView*>(view.GetSubView(CProvinceView::BUILDINGS_PAGE));
	ASSERT_FALSE(page.GetEntries().empty());
	const SPoint corner = dynamic_cast<CGuiButton*>(page.GetEntries()[1].first)->GetScreenPosition();
	m_Mouse.m_At = SPoint{corner.x + 20, corner.y + 12};
	DrawFrame();
	for (int action : {CInputEvent::ACTION_PRESSED, CInputEvent::ACTION_RELEASED})
		Click(action);
	view.Update();
	ASSERT_EQ(m_Context->GetPopups().size(), 1U) << "the click at " << m_Mouse.m_At.x << "," << m_Mouse.m_At.y;
	m_Mouse.m_At = SPoint{500, 380};
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), Reference("province_307_confirm_build.png")));
	m_Context->DeleteAllPopups();
}
