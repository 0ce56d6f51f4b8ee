#include "dialogs/LedgerCatalogue.h"

#include "country/Country.h"
#include "dialogs/LedgerCell.h"
#include "dialogs/LedgerGraph.h"
#include "dialogs/LedgerInterface.h"
#include "dialogs/LedgerRows.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "rules/Localise.h"

namespace
{
using SLedgerColumnList = std::vector<CLedgerColumn>;

// The first column of the game's pages names the row; the figures of the other columns come with their pages.
void LedgerCountryNameCell(CLedgerInterface&, LedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)
{
	const auto* country = reinterpret_cast<const CCountry*>(row);
	if (column != 0 || tooltip != nullptr || country == nullptr)
		return;
	cell.Kind = CLedgerCell::KIND_COUNTRY;
	cell.Country = country->GetTag();
}

void LedgerTextNameCell(CLedgerCell& cell, const std::string& name)
{
	cell.Kind = CLedgerCell::KIND_TEXT;
	cell.Text = name;
}

void LedgerWarNameCell(CLedgerInterface&, LedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)
{
	if (column == 0 && tooltip == nullptr && row != 0)
		LedgerTextNameCell(cell, LocaliseKey(reinterpret_cast<const CWar*>(row)->GetName()));
}

void LedgerArmyNameCell(CLedgerInterface&, LedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)
{
	if (column == 0 && tooltip == nullptr && row != 0)
		LedgerTextNameCell(cell, reinterpret_cast<const CUnit*>(row)->GetName());
}

void LedgerProvinceNameCell(CLedgerInterface&, LedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)
{
	const CProvince* province = CGameState::GetInstance()->FindProvince(static_cast<int>(row));
	if (column == 0 && tooltip == nullptr && province != nullptr)
		LedgerTextNameCell(cell, province->GetName());
}

SLedgerColumnList LedgerColumns(std::initializer_list<std::pair<const char*, int>> columns)
{
	SLedgerColumnList list;
	for (const auto& [key, width] : columns)
		list.emplace_back(key, width);
	return list;
}

CLedgerBox LedgerSpreadsheet(LedgerCellProvider cell, CLedgerBox::RowClick click, CLedgerBox::RowFiller rows, SLedgerColumnList columns)
{
	CLedgerBox box;
	box.GetCell = std::move(cell);
	box.OnRowClick = std::move(click);
	box.FillRows = std::move(rows);
	box.ClearRows = CLedgerInterface::DefaultClearRows;
	box.Columns = std::move(columns);
	return box;
}

CLedgerBox LedgerDrawn(int kind)
{
	CLedgerBox box;
	box.Kind = kind;
	box.ClearRows = CLedgerInterface::DefaultClearRows;
	return box;
}

CLedgerPage LedgerPage(const char* header, std::vector<CLedgerBox> boxes, std::vector<CLedgerTab> subTabs = {})
{
	return CLedgerPage{.Boxes = std::move(boxes), .SubTabs = std::move(subTabs), .HeaderKey = header};
}

CLedgerTab LedgerSubTab(const char* label, int page, const char* tooltip, const char* delayed)
{
	CLedgerTab tab;
	tab.Label = Localise(label);
	tab.TargetPage = page;
	tab.Tooltip = Localise(tooltip);
	tab.DelayedTooltip = delayed != nullptr ? Localise(delayed) : std::string();
	return tab;
}

std::vector<CLedgerTab> LedgerMajorAndRivalTabs(int page)
{
	return {LedgerSubTab("LEDGER_MAJOR", page, "LEDGER_MAJOR_TIP", nullptr),
		LedgerSubTab("LEDGER_RIVALS", page + 1, "LEDGER_RIVALS_TIP", "LEDGER_RIVALS_DELAYED")};
}

CLedgerBox LedgerGraphBox(CLedgerBox::RowFiller rows, std::vector<int> series)
{
	CLedgerBox box;
	box.Kind = CLedgerBox::KIND_LINE_GRAPH;
	box.GetCell = CLedgerGraph::GetGraphCell;
	box.GetAxisLabel = CLedgerGraph::GetGraphAxisLabel;
	box.FillRows = std::move(rows);
	box.ClearRows = CLedgerInterface::DefaultClearRows;
	box.Series = std::move(series);
	return box;
}

// The line graph under the table of the victory page and of the economy, manpower and ideas pages.
void LedgerAddGraphBoxes(CLedgerCatalogue& catalogue)
{
	std::vector<CLedgerPage>& pages = catalogue.Pages;
	CLedgerBox victory = LedgerGraphBox(CLedgerRows::FillTopMajors, {8, 9, 10});
	victory.PercentScale = true;
	pages[catalogue.VictoryPage].Boxes.push_back(std::move(victory));
	const std::pair<int, std::vector<int>> groups[] = {
		{catalogue.EconomyPage, {3, 0, 1, 2}}, {catalogue.ManpowerPage, {4, 5, 6, 7}}, {catalogue.IdeasPage, {11, 12, 13}}};
	for (const auto& [page, series] : groups)
	{
		pages[page].Boxes.push_back(LedgerGraphBox(CLedgerRows::FillPlayerAndMajors, series));
		pages[page + 1].Boxes.push_back(LedgerGraphBox(CLedgerRows::FillPlayerAndRivals, series));
	}
}

// A page of the player and the majors, and its copy of the player and the rivals with a rival-status column.
void LedgerAddMajorAndRivalPages(std::vector<CLedgerPage>& pages, const char* majorHeader, const char* rivalHeader, SLedgerColumnList columns)
{
	const int first = static_cast<int>(pages.size());
	const auto click = [](CLedgerInterface& ledger, LedgerRow row) {
		ledger.OpenCountryDetail(reinterpret_cast<const CCountry*>(row)->GetTag());
	};
	pages.push_back(LedgerPage(majorHeader, {LedgerSpreadsheet(LedgerCountryNameCell, click, CLedgerRows::FillPlayerAndMajors, columns)}, LedgerMajorAndRivalTabs(first)));
	columns.emplace_back("LEDGER_RIVAL_STATUS", 1);
	pages.push_back(LedgerPage(rivalHeader, {LedgerSpreadsheet(LedgerCountryNameCell, click, CLedgerRows::FillPlayerAndRivals, columns)}, LedgerMajorAndRivalTabs(first)));
}
}

CLedgerCatalogue CLedgerCatalogue::MakeGamePages()
{
	CLedgerCatalogue catalogue;
	std::vector<CLedgerPage>& pages = catalogue.Pages;
	const auto victoryClick = [](CLedgerInterface& ledger, LedgerRow row) {
		ledger.OpenVictoryDetail(reinterpret_cast<const CCountry*>(row)->GetTag());
	};
	const auto countryClick = [](CLedgerInterface& ledger, LedgerRow row) {
		ledger.OpenCountryDetail(reinterpret_cast<const CCountry*>(row)->GetTag());
	};
	pages.push_back(LedgerPage("LEDGER_HEADER_VICTORY", {LedgerSpreadsheet(LedgerCountryNameCell, victoryClick, CLedgerRows::FillTopMajors,
		LedgerColumns({{"LEDGER_NAME", 4}, {"LEDGER_LAND_DOMINANCE", 2}, {"LEDGER_NAVAL_DOMINANCE", 2}, {"LEDGER_COMBINED_DOMINANCE", 2}, {"LEDGER_RIVAL_STATUS", 2}}))}));
	pages.push_back(LedgerPage("LEDGER_HEADER_COUNTRY", {LedgerSpreadsheet(LedgerCountryNameCell, countryClick, CLedgerRows::FillAllCountries,
		LedgerColumns({{"LEDGER_NAME", 20}, {"LEDGER_TOTAL_MANPOWER", 12}, {"LEDGER_ARMY_SIZE", 12}, {"LEDGER_NAVY_SIZE", 8}, {"LEDGER_ARMY_QUALITY", 10},
			{"LEDGER_NAVY_QUALITY", 8}, {"LEDGER_PRESTIGE", 8}, {"LEDGER_INCOME", 8}}))}));
	pages.push_back(LedgerPage("LI_ARMIES", {LedgerSpreadsheet(LedgerArmyNameCell, CLedgerInterface::OnArmyRowClick, CLedgerRows::FillPlayerArmies,
		LedgerColumns({{"LEDGER_NAME", 4}, {"LEDGER_COMMANDER", 2}, {"LEDGER_UNIT_STRENGTH", 2}}))}));
	LedgerAddMajorAndRivalPages(pages, "LEDGER_HEADER_ECONOMY_MAJOR", "LEDGER_HEADER_ECONOMY_RIVALS",
		LedgerColumns({{"LEDGER_NAME", 2}, {"LO_INCOME", 2}, {"LO_EXPENSES", 2}, {"LO_BALANCE", 2}, {"LO_TREASURY", 2}}));
	LedgerAddMajorAndRivalPages(pages, "LEDGER_HEADER_MANPOWER_MAJOR", "LEDGER_HEADER_MANPOWER_RIVALS",
		LedgerColumns({{"LEDGER_NAME", 2}, {"LEDGER_MANPOWER_MONTHLY_GAIN", 2}, {"LEDGER_MANPOWER_MONTHLY_LOSS", 2}, {"LEDGER_MANPOWER_MONTHLY_CHANGE", 2},
			{"LEDGER_TOTAL_MANPOWER", 2}}));
	LedgerAddMajorAndRivalPages(pages, "LEDGER_HEADER_IDEAS_MAJOR", "LEDGER_HEADER_IDEAS_RIVALS",
		LedgerColumns({{"LEDGER_NAME", 2}, {"LO_IDEA_TOTAL", 1}, {"LI_IDEAS", 5}, {"LO_IDEA_UNSPENT", 1}}));
	pages.push_back(LedgerPage("LEDGER_HEADER_COALITIONS", {LedgerDrawn(CLedgerBox::KIND_COALITIONS)}));
	const std::vector<CLedgerTab> warTabs = {LedgerSubTab("LEDGER_WARS_ACTIVE", catalogue.WarsPage, "LEDGER_WARS_ACTIVE_TIP", nullptr),
		LedgerSubTab("LEDGER_WARS_PAST", catalogue.WarsPage + 1, "LEDGER_WARS_PAST_TIP", nullptr)};
	pages.push_back(LedgerPage("LEDGER_HEADER_WARS", {LedgerSpreadsheet(LedgerWarNameCell, nullptr, CLedgerRows::FillActiveWars,
		LedgerColumns({{"LI_WAR_NAME", 3}, {"LEDGER_WARS_STARTDATE", 3}, {"LEDGER_WARS_ATTACKER", 2}, {"LEDGER_WARS_DEFENDER", 2}, {"LEDGER_WARS_WARSCORE", 1}}))},
		warTabs));
	pages.push_back(LedgerPage("LEDGER_HEADER_WARS_PAST", {LedgerSpreadsheet(LedgerWarNameCell, nullptr, CLedgerRows::FillPastWars,
		LedgerColumns({{"LI_WAR_NAME", 3}, {"LEDGER_WARS_DATE", 3}, {"LEDGER_WARS_ATTACKER", 2}, {"LEDGER_WARS_DEFENDER", 2}, {"LEDGER_WARS_VICTOR", 1}}))},
		warTabs));
	pages.push_back(LedgerPage("LEDGER_HEADER_PROVINCES", {LedgerSpreadsheet(LedgerProvinceNameCell, CLedgerInterface::OnProvinceRowClick, CLedgerRows::FillPlayerProvinces,
		LedgerColumns({{"LEDGER_NAME", 4}, {"LI_MANPOWER", 2}, {"LEDGER_TAX", 2}, {"PW_SUPPLY_GENERATED", 2}}))}));
	pages.push_back(LedgerPage("", {LedgerSpreadsheet(LedgerProvinceNameCell, CLedgerInterface::OnProvinceRowClick, CLedgerRows::FillObjectives,
		LedgerColumns({{"LEDGER_OBJECTIVE_TYPE", 2}, {"LEDGER_NAME", 2}, {"LEDGER_OWNER", 1}, {"LEDGER_CONTROLLER", 2}}))}));
	pages.push_back(LedgerPage("", {LedgerDrawn(CLedgerBox::KIND_RULER)}));
	pages.push_back(LedgerPage("LEDGER_COALITIONS_HEADER_ALL", {LedgerSpreadsheet(CLedgerRows::GetCoalitionCell, nullptr, CLedgerRows::FillCoalitions,
		LedgerColumns({{"LEDGER_NAME", 3}, {"LEDGER_LEADER", 3}, {"LEDGER_MEMBERS", 5}, {"LEDGER_ACTIVE", 2}}))}));
	pages[catalogue.CoalitionsPage].SubTabs.push_back(
		LedgerSubTab("LEDGER_COALITIONS_ALL", catalogue.AllCoalitionsPage, "LEDGER_COALITIONS_ALL_TIP", nullptr));
	LedgerAddGraphBoxes(catalogue);
	return catalogue;
}
