/*
 * Lists the buildings the player's country can raise in the current province and turns a click
 * into a confirmation dialog. SetProvince rebuilds the rows, and Update then enables or disables
 * their buttons without rebuilding. Both the click and the tooltip find their building through
 * m_Entries, which pairs each row's button with an index into the building database. The order
 * itself is posted by the dialog, not here.
 */
#include "panels/BuildingsView.h"

#include "core/FixedPoint.h"
#include "core/StringUtils.h"
#include "country/Country.h"
#include "dialogs/ViewContext.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/ListBoxDefinition.h"
#include "gui/WindowHandle.h"
#include "map/Province.h"
#include "panels/BuildConfirmDialog.h"
#include "panels/ProvinceView.h"
#include "panels/ViewHelpers.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "rules/Localise.h"

#include <memory>

CBuildingsView::CBuildingsView(CProvinceView& panel, CFixedWindow* window)
	: CProvinceSubView(panel, window)
	, m_BackCallback(this, &CBuildingsView::ClickBack)
	, m_BuildingCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CBuildingsView::OnBuildingButton)
{
	// The window must not be null, as it is used here without a check; a missing back button is
	// tolerated.
	if (auto* back = dynamic_cast<CGuiControl*>(window->FindButton("Back_Button")))
		back->Connect(&m_BackCallback);
	CFixedWindow* area = window->GetSubWindow("buildings");
	// Without the area m_List stays null, and SetProvince then leaves the page empty.
	if (area == nullptr)
		return;
	SListBoxDefinition definition;
	definition.name = "buildings";
	definition.size = area->GetSize();
	CGuiManager& gui = GetContext().GetGui();
	m_List = new CListBox(gui.GetGraphics(), gui, definition, nullptr);
	gui.Register(m_List);
	area->AddChild("list", m_List);
}

CBuildingsView::~CBuildingsView() = default;

void CBuildingsView::AddEntry(const CBuilding& building, int index, const CCountry& country)
{
	// The row is owned here until it is complete, so the early return below frees it again.
	auto entry = std::make_unique<CWindowHandle>(GetContext().GetGui(), GetContext().GetGuiParent(), "building_item");
	CFixedWindow* window = entry->GetWindow();
	if (window == nullptr)
		return;
	if (auto* button = dynamic_cast<CGuiControl*>(window->FindButton("button")))
	{
		// All rows share one callback, which is why it passes the clicked button along for
		// FindBuildingOf to look up.
		button->Connect(&m_BuildingCallback);
		m_Entries.emplace_back(button, index);
	}
	SetElementText(FindElement(*window, "name"), building.GetLocalisedName());
	SetElementText(FindElement(*window, "cost"), FixedPointToDisplayString(country.GetBuildingCost(building), 1));
	SetElementText(FindElement(*window, "time"), IntToString(country.GetBuildingTime(building)));
	// From here the list holds the row, and its DeleteAllItems clears it. The list is not checked
	// for null, so callers must do that first, as SetProvince does.
	m_List->AddItem(entry.release(), true);
}

void CBuildingsView::SetProvince(int provinceId)
{
	StoreProvince(provinceId);
	// The entries point at buttons inside the rows, so they are dropped along with the rows;
	// otherwise Update and FindBuildingOf would work with buttons that are gone.
	m_Entries.clear();
	if (m_List == nullptr)
		return;
	m_List->DeleteAllItems();
	const CCountry* country = GetContext().GetPlayerTag().GetCountry();
	const CProvince* province = GetProvince();
	if (province == nullptr || country == nullptr)
		return;
	const auto& buildings = BuildingDatabase::GetInstance()->GetBuildings();
	// The index is the position in the whole database, not in the visible list. If only the
	// buildings at 1 and 4 qualify, the entries hold 1 and 4, which is what GetByIndex needs
	// later.
	for (std::size_t index = 0; index < buildings.size(); ++index)
	{
		const CBuilding& building = *buildings[index];
		// The database's placeholder for "no building" is skipped before the country is asked.
		if (&building != BuildingDatabase::GetNoBuilding() && country->CanBuildBuilding(building, *province))
			AddEntry(building, static_cast<int>(index), *country);
	}
	m_List->SetScope("province_view");
	Update();
}

bool CBuildingsView::CanOrder(const CBuilding& building, const CCountry& country) const
{
	const CProvince* province = GetProvince();
	// A treasury exactly equal to the cost is enough. One building under construction in the
	// province blocks all the buttons, whatever the treasury holds.
	return province != nullptr && !province->IsConstructingBuilding() && country.GetTreasury() >= country.GetBuildingCost(building);
}

void CBuildingsView::Update()
{
	const CCountry* country = GetContext().GetPlayerTag().GetCountry();
	if (country == nullptr)
		return;
	// Treasury and construction state can change while the page is open, so each listed button is
	// judged anew; which buildings are listed changes only in SetProvince.
	for (const auto& [button, index] : m_Entries)
		SetButtonEnabled(button, CanOrder(*BuildingDatabase::GetInstance()->GetByIndex(index), *country));
}

const CBuilding* CBuildingsView::FindBuildingOf(const CGuiObject* button) const
{
	// Buttons are matched by address, since the rows come from the same window type and their
	// buttons share a name.
	for (const auto& [entry, index] : m_Entries)
		if (entry == button)
			return BuildingDatabase::GetInstance()->GetByIndex(index);
	return nullptr;
}

void CBuildingsView::OnBuildingButton(CGuiObject* button)
{
	const CBuilding* building = FindBuildingOf(button);
	if (building == nullptr || GetProvince() == nullptr)
		return;
	// The dialog receives the province id, so it can check for itself whether the province still
	// exists.
	GetContext().AddPopup(std::make_unique<CBuildConfirmDialog>(GetContext(), *building, GetProvinceId()));
	GetPanel().ReturnToInfo();
}

CTooltipInfo CBuildingsView::GetTooltip(const CGuiObject& element)
{
	const std::string name = element.GetTypeName();
	CTooltipInfo info;
	if (name == "Back_Button")
		info.text = Localise("BACK_TO_MAIN");
	// Any element but a row's button leaves the building null, so the back button returns below
	// with just its own text.
	const CBuilding* building = name == "button" ? FindBuildingOf(&element) : nullptr;
	const CCountry* country = GetContext().GetPlayerTag().GetCountry();
	const CProvince* province = GetProvince();
	if (building == nullptr || country == nullptr || province == nullptr)
		return info;
	info.text = building->GetLocalisedName() + "\n";
	if (province->IsConstructingBuilding())
		info.text += Localise("ONGOINGBUILD") + "\n";
	// The price line appears when the treasury is short: a cost of 80 against 50 adds it, against
	// 80 it does not. This matches the comparison in CanOrder, so the text explains a disabled
	// button.
	const CFixedPoint cost = country->GetBuildingCost(*building);
	if (country->GetTreasury() < cost)
		info.text += Localise1("BUILDPRICE", "PRICE", FixedPointToDisplayString(cost, 1));
	info.description = building->GetTooltip(true, true, province);
	return info;
}
