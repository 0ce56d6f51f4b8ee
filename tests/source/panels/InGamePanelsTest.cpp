// The views the in-game state asks for: the province panel opens for a province and follows the game's refresh
// requests.

#include "PanelWorldFixture.h"

#include "gui/EditBox.h"
#include "map/Province.h"
#include "panels/InGamePanels.h"
#include "panels/ProvinceView.h"

namespace
{
class InGamePanelsTest : public CPanelWorldFixture
{
protected:
	void SetUp() override { SetUpWorld(false); }
};
}

TEST_F(InGamePanelsTest, TheStatesViewsAreThePanelsOnceInstalled)
{
	CInGamePanels::Install();
	std::unique_ptr<CInGameViews> views = CInGameViews::Make();
	EXPECT_NE(dynamic_cast<CInGamePanels*>(views.get()), nullptr);
	CInGameViews::SetMaker(nullptr);
}

TEST_F(InGamePanelsTest, TheProvincePanelOpensAndFollowsARename)
{
	CInGamePanels panels;
	panels.Create(m_Idler);
	CProvinceView& view = *panels.GetProvinceView();
	EXPECT_FALSE(view.IsOpen()) << "the game starts with the panel closed";
	panels.ShowProvince(PROVINCE);
	ASSERT_TRUE(view.IsOpen());
	panels.Update();

	CEditBox& box = *view.GetNameBox();
	box.GetEditor().SetText("Half typed");
	view.SetProvince(PROVINCE, false);
	EXPECT_EQ(box.GetEditor().GetText(), "Half typed") << "the same province again changes nothing";

	Province(PROVINCE).SetName("Neuhaven", true);
	panels.UpdateProvinceName(PROVINCE + 1);
	EXPECT_EQ(box.GetEditor().GetText(), "Half typed") << "another province's name is not this panel's";
	panels.UpdateProvinceName(PROVINCE);
	EXPECT_EQ(box.GetEditor().GetText(), "Neuhaven");
}
