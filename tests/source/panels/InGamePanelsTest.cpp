// The views the in-game state asks for: the province panel opens for a province and follows the game's refresh
// requests.

#include "PanelWorldFixture.h"

#include "dialogs/Dialog.h"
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

TEST_F(InGamePanelsTest, AnInformationDialogJoinsThePopupsUntilItIsAnswered)
{
	ASSERT_TRUE(m_Manager->ReadFile("interface/infodialog.gui"));
	m_Manager->ResolveTypes();
	CInGamePanels panels;
	EXPECT_FALSE(panels.ShowInfoDialog("Title", "Text")) << "no views yet";
	panels.Create(m_Idler);
	ASSERT_TRUE(panels.ShowInfoDialog("Title", "Text"));
	ASSERT_EQ(panels.GetContext()->GetPopups().size(), 1U);
	auto* dialog = dynamic_cast<CDialog*>(panels.GetContext()->GetPopups().front().get());
	ASSERT_NE(dialog, nullptr);
	ASSERT_NE(dialog->GetWindow(), nullptr);
	dialog->OnAgree();
	panels.Update();
	EXPECT_TRUE(panels.GetContext()->GetPopups().empty());
}
