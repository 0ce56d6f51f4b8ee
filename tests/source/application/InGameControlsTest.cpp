// The in-game state's controls: map modes and the names over the lands, the fog of war, the country screen's tab
// buttons, the refresh requests of the game, province selection and leaving the state.
#include "application/FogOfWar.h"
#include "application/IdlerMap.h"
#include "application/InGameIdler.h"
#include "application/InGameViews.h"
#include "application/MapModeControls.h"
#include "core/NullKeyboard.h"
#include "core/NullMouse.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "gui/FileReloadListener.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiManager.h"
#include "map/Map.h"
#include "map/Province.h"
#include "maprender/MapLabels.h"

#include "InGameFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// A mouse that rests at one point.
class CNullMouseAt : public CNullMouse
{
public:
	explicit CNullMouseAt(SPoint at) : m_At(at) {}
	SPoint GetPosition() const override { return m_At; }
	SPoint m_At;
};

// Views that only remember what the state asked of them.
class CRecordedViews : public CInGameViews
{
public:
	void ShowProvince(int provinceId) override
	{
		shown = provinceId;
		provinceOpen = true;
	}
	void OpenCountryTab(int tab, int page) override
	{
		(void)page;
		openTab = openTab == tab ? -1 : tab;
	}
	bool IsCountryScreenOpen() const override { return openTab >= 0; }
	void CloseCountryScreen() override { openTab = -1; }
	bool IsProvinceViewOpen() const override { return provinceOpen; }
	void CloseProvinceView() override { provinceOpen = false; }

	static inline int shown = 0;
	static inline bool provinceOpen = false;
	static inline int openTab = -1;
};

class InGameControlsTest : public InGameIdlerTest
{
protected:
	void SetUp() override
	{
		InGameIdlerTest::SetUp();
		CRecordedViews::shown = 0;
		CRecordedViews::provinceOpen = false;
		CRecordedViews::openTab = -1;
		CInGameViews::SetMaker([] { return std::make_unique<CRecordedViews>(); });
	}
	void TearDown() override
	{
		CInGameViews::SetMaker(nullptr);
		CFogOfWar::SetEnabled(true);
		InGameIdlerTest::TearDown();
	}

	// A game shown on the sample world's map.
	int HiddenProvinces() const
	{
		int hidden = 0;
		for (const CProvince* province : CMap::GetInstance()->GetProvinces())
			hidden += province != nullptr && province->IsUnderFogOfWar() ? 1 : 0;
		return hidden;
	}

	// Two provinces of the player's country, and one without an owner.
	std::vector<CProvince*> OwnedProvinces() const
	{
		std::vector<CProvince*> owned;
		for (CProvince* province : CMap::GetInstance()->GetProvinces())
		{
			if (province != nullptr && province->GetOwner() == m_State->GetPlayerTag())
				owned.push_back(province);
		}
		return owned;
	}
};
}

// The culture button shows the cultures' names over the lands; the console's "culture" changes only the colours.
TEST_F(InGameControlsTest, TheCultureButtonSetsDisplayModeOneButTheConsoleModeDoesNot)
{
	StartWithMap();
	CMapModeControls& modes = m_Idler->GetMapModes();
	CMapLabels& labels = m_Idler->GetShownMap()->GetMap().GetLabels();
	EXPECT_EQ(modes.GetMapMode(), 0) << "the game starts on the terrain";
	const CMapModeControls::SMode* culture = CMapModeControls::FindConsoleMode("culture");
	ASSERT_NE(culture, nullptr);
	modes.SelectMapMode(culture->mode);
	EXPECT_EQ(modes.GetMapMode(), 4);
	EXPECT_EQ(modes.GetSecondaryModeShown(), 5);
	EXPECT_EQ(labels.GetMapMode(), CMapLabels::LABEL_COUNTRIES);
	modes.OnMapModeButton(*culture);
	EXPECT_EQ(labels.GetMapMode(), 1);
	EXPECT_EQ(m_Idler->GetShownMap()->GetMapMode(), 4);
	EXPECT_EQ(CSettings::GetInstance()->GetMapRenderingOptions().GetRenderFlags() & 0x44u, 0u) << "no map objects";

	// The peace view remembers the mode once and gives it back when left.
	modes.SetPeaceMapMode(true);
	modes.SetPeaceMapMode(true);
	EXPECT_EQ(modes.GetMapMode(), CMapModeControls::PEACE_MODE);
	EXPECT_EQ(labels.GetMapMode(), 0);
	modes.SetPeaceMapMode(false);
	EXPECT_EQ(modes.GetMapMode(), 4);
	EXPECT_EQ(labels.GetMapMode(), 1);
	modes.SetPeaceMapMode(false);
	EXPECT_EQ(modes.GetMapMode(), 4) << "leaving twice changes nothing";
}

// With the fog off every province shows; switched on again the provinces far from the player hide again.
TEST_F(InGameControlsTest, FogOffShowsAllAndOnHidesAgain)
{
	Start();
	const int hidden = HiddenProvinces();
	EXPECT_GT(hidden, 0) << "the player does not see the whole world";
	for (const CProvince* province : OwnedProvinces())
		EXPECT_FALSE(province->IsUnderFogOfWar()) << province->GetId();
	CFogOfWar::SetEnabled(false);
	EXPECT_TRUE(m_Idler->UpdateFogOfWar());
	EXPECT_EQ(HiddenProvinces(), 0);
	EXPECT_FALSE(m_Idler->UpdateFogOfWar()) << "nothing changed the second time";
	CFogOfWar::SetEnabled(true);
	EXPECT_TRUE(m_Idler->UpdateFogOfWar());
	EXPECT_EQ(HiddenProvinces(), hidden);
}

// An observer leads no country and sees the whole map.
TEST_F(InGameControlsTest, AnObserverSeesEverything)
{
	Start(BASIC_TYPE_LOCAL, "", false, "---");
	EXPECT_EQ(HiddenProvinces(), 0);
}

// A tab button opens its tab and clears the selection; the open tab's button closes the screen.
TEST_F(InGameControlsTest, TheOpenTabsButtonClosesTheCountryScreen)
{
	Start();
	const std::vector<CProvince*> owned = OwnedProvinces();
	ASSERT_FALSE(owned.empty());
	m_Idler->AddToSelection(owned.front());
	m_Idler->OpenCountryTab(3, 0);
	EXPECT_EQ(CRecordedViews::openTab, 3);
	EXPECT_EQ(m_Idler->GetSelectionCount(), 0);
	m_Idler->OpenCountryTab(5, 0);
	EXPECT_EQ(CRecordedViews::openTab, 5);
	m_Idler->OpenCountryTab(5, 0);
	EXPECT_EQ(CRecordedViews::openTab, -1);
}

// The refresh list keeps 200 ids; the 201st turns its first entry into -1 (every province).
TEST_F(InGameControlsTest, The201stRefreshIdMarksEveryProvince)
{
	CIdler idler;
	idler.RequestRefresh(2, -1);
	EXPECT_EQ(idler.GetRefreshProvinces(), std::vector<int>{-1}) << "-1 on an empty list";
	idler.TakeRefreshProvinces();
	for (int id = 1; id <= 200; ++id)
		idler.RequestRefresh(1, id);
	ASSERT_EQ(idler.GetRefreshProvinces().size(), 200u);
	EXPECT_EQ(idler.GetRefreshProvinces().front(), 1);
	idler.RequestRefresh(1, 201);
	EXPECT_EQ(idler.GetRefreshProvinces().size(), 200u);
	EXPECT_EQ(idler.GetRefreshProvinces().front(), -1);
	EXPECT_EQ(idler.GetRefreshProvinces().back(), 200);
	idler.RequestRefresh(16, 0);
	idler.RequestRefresh(1, -5);
	EXPECT_EQ(idler.GetRefreshProvinces().size(), 200u) << "ids 0 and below -1 add nothing";
	EXPECT_EQ(idler.GetInterfaceFlags(), 1 | 2 | 16);
	idler.TakeRefreshProvinces();
	idler.RequestRefresh(1, 7);
	idler.RequestRefresh(1, -1);
	EXPECT_EQ(idler.GetRefreshProvinces(), std::vector<int>{-1}) << "-1 overwrites the first entry";
}

// Switching the province panel from one owned province to another raises 0x100; from or to an unowned one not.
TEST_F(InGameControlsTest, SwitchingBetweenOwnedProvincesRaisesTheProvinceFlag)
{
	Start();
	const std::vector<CProvince*> owned = OwnedProvinces();
	ASSERT_GE(owned.size(), 2u);
	CProvince* unowned = nullptr;
	for (CProvince* province : CMap::GetInstance()->GetProvinces())
	{
		if (province != nullptr && province->IsLand() && !province->HasOwner())
			unowned = province;
	}
	ASSERT_NE(unowned, nullptr);
	const auto raised = [this] { return (m_Idler->GetInterfaceFlags() & 0x100) != 0; };
	m_Idler->SelectProvince(owned[0]);
	EXPECT_EQ(CRecordedViews::shown, owned[0]->GetId());
	m_Idler->TakeInterfaceFlags();
	m_Idler->SelectProvince(unowned);
	EXPECT_FALSE(raised()) << "to an unowned province";
	m_Idler->SelectProvince(owned[1]);
	EXPECT_FALSE(raised()) << "from an unowned province";
	m_Idler->SelectProvince(owned[0]);
	EXPECT_TRUE(raised());
}

// Leaving the state releases every window it made.
TEST_F(InGameControlsTest, LeaveReleasesEveryWindow)
{
	Start();
	CGuiManager* gui = m_Application->GetGuiManager();
	const std::set<std::string> types = {"menubar", "menu", "message_icons", "ingame_status", "ToolTip", "rightClickMenu"};
	const auto countShown = [&] {
		int count = 0;
		for (CGuiObject* object : gui->GetObjects())
			count += types.contains(object->GetTypeName()) && !object->IsReleasePending() ? 1 : 0;
		return count;
	};
	EXPECT_GE(countShown(), 5);
	m_Idler->Leave();
	EXPECT_EQ(countShown(), 0);
}

// Over the map at rest a map object gives its tooltip at the lower right corner, its bottom edge there; with the
// province panel open it stands 10 pixels further right and 200 further down.
TEST_F(InGameControlsTest, AMapTooltipMovesWithTheProvincePanelOpen)
{
	StartWithMap();
	CIdlerMap* map = m_Idler->GetShownMap();
	SPoint over{-1, -1};
	for (int y = 20; y < 240 && over.x < 0; y += 10)
	{
		for (int x = 20; x < 320 && over.x < 0; x += 10)
		{
			if (map->GetMap().PickObject(static_cast<float>(x), static_cast<float>(y)) != nullptr)
				over = SPoint{x, y};
		}
	}
	ASSERT_GE(over.x, 0) << "a province under the camera";
	auto mouse = std::make_unique<CNullMouseAt>(over);
	m_Application->SetInputDevices(std::make_unique<CNullKeyboard>(), std::move(mouse));
	const CTooltipInfo closed = m_Idler->UpdateTooltip();
	EXPECT_FALSE(closed.text.empty());
	EXPECT_EQ(closed.flags[0], 0);
	const SPoint screen = m_Application->GetGuiManager()->GetScreenSize();
	EXPECT_EQ(closed.x, screen.x - 50);
	EXPECT_EQ(closed.y, screen.y - 20);
	CRecordedViews::provinceOpen = true;
	const CTooltipInfo open = m_Idler->UpdateTooltip();
	EXPECT_EQ(open.x, closed.x + 10);
	EXPECT_EQ(open.y, closed.y + 200);
}

// Reloading the menubar's or the top bar's interface file rebuilds the window with every button bound again.
TEST_F(InGameControlsTest, ReloadedBarsKeepTheirBindings)
{
	Start();
	CGuiManager* gui = m_Application->GetGuiManager();
	const auto shownWindow = [gui](const char* type) -> CFixedWindow* {
		for (CGuiObject* object : gui->GetObjects())
		{
			if (object->GetTypeName() == type && !object->IsReleasePending())
				return dynamic_cast<CFixedWindow*>(object);
		}
		return nullptr;
	};
	const auto bound = [](CFixedWindow* window, const char* name) {
		auto* control = window != nullptr ? dynamic_cast<CGuiControl*>(window->FindChild(name)) : nullptr;
		return control != nullptr && control->HasListeners();
	};
	CFixedWindow* menubar = shownWindow("menubar");
	ASSERT_NE(menubar, nullptr);
	ASSERT_TRUE(ReloadFile("interface/menubar.gui"));
	CFixedWindow* rebuilt = shownWindow("menubar");
	ASSERT_NE(rebuilt, nullptr);
	EXPECT_NE(rebuilt, menubar);
	for (const char* button : {"menu_button", "OPENbutton", "mapmode_1", "button_pause"})
		EXPECT_TRUE(bound(rebuilt, button)) << button;
	for (const char* button : {"zoom_in", "msg_event"})
		EXPECT_TRUE(bound(shownWindow("message_icons"), button)) << button;

	CFixedWindow* topbar = shownWindow("topbar");
	ASSERT_TRUE(ReloadFile("interface/topbar.gui"));
	ASSERT_NE(shownWindow("topbar"), topbar);
	for (int tab = 0; tab < 6; ++tab)
	{
		CGuiButton* button = m_Idler->FindTabButton(tab);
		ASSERT_NE(button, nullptr) << tab;
		EXPECT_TRUE(button->HasListeners()) << tab;
		EXPECT_TRUE(shownWindow("topbar")->Contains(button)) << tab;
	}
}
