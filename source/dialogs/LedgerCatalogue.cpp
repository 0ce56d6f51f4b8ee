#include "dialogs/LedgerCatalogue.h"

#include "country/Country.h"
#include "dialogs/LedgerCell.h"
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
using SColumnList = std::vector<CLedgerColumn>;

// The first column of the game's pages names the row; the figures of the other columns come with their pages.
void CountryNameCell(CLedgerInterface&, LedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)
{
	const auto* country = reinterpret_cast<const CCountry*>(row);
	if (column != 0 || tooltip != nullptr || country == nullptr)
		return;
	cell.Kind = CLedgerCell::KIND_COUNTRY;
	cell.Country = country->GetTag();
}

void TextNameCell(CLedgerCell& cell, const std::string& name)
{
	cell.Kind = CLedgerCell::KIND_TEXT;
	cell.Text = name;
}

void WarNameCell(CLedgerInterface&, LedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)
{
	if (column == 0 && tooltip == nullptr && row != 0)
		TextNameCell(cell, LocaliseKey(reinterpret_cast<const CWar*>(row)->GetName()));
}

void ArmyNameCell(CLedgerInterface&, LedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)
{
	if (column == 0 && tooltip == nullptr && row != 0)
		TextNameCell(cell, reinterpret_cast<const CUnit*>(row)->GetName());
}

void ProvinceNameCell(CLedgerInterface&, LedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)
{
	const CProvince* province = CGameState::GetInstance()->FindProvince(static_cast<int>(row));
	if (column == 0 && tooltip == nullptr && province != nullptr)
		TextNameCell(cell, province->GetName());
}

SColumnList Columns(std::initializer_list<std::pair<const char*, int>> columns)
{
	SColumnList list;
	for (const auto& [key, width] : columns)
		list.emplace_back(key, width);
	return list;
}

CLedgerBox Spreadsheet(LedgerCellProvider cell, CLedgerBox::RowClick click, CLedgerBox::RowFiller rows, SColumnList columns)
{
	CLedgerBox box;
	box.GetCell = std::move(cell);
	box.OnRowClick = std::move(click);
	box.FillRows = std::move(rows);
	box.ClearRows = CLedgerInterface::DefaultClearRows;
	box.Columns = std::move(columns);
	return box;
}

CLedgerBox Drawn(int kind)
{
	CLedgerBox box;
	box.Kind = kind;
	box.ClearRows = CLedgerInterface::DefaultClearRows;
	return box;
}

CLedgerPage Page(const char* header, std::vector<CLedgerBox> boxes, std::vector<CLedgerTab> subTabs = {})
{
	return CLedgerPage{.Boxes = std::move(boxes), .SubTabs = std::move(subTabs), .HeaderKey = header};
}

CLedgerTab SubTab(const char* label, int page, const char* tooltip, const char* delayed)
{
	CLedgerTab tab;
	tab.Label = Localise(label);
	tab.TargetPage = page;
	tab.Tooltip = Localise(tooltip);
	tab.DelayedTooltip = delayed != nullptr ? Localise(delayed) : std::string();
	return tab;
}

std::vector<CLedgerTab> MajorAndRivalTabs(int page)
{
	return {SubTab("LEDGER_MAJOR", page, "LEDGER_MAJOR_TIP", nullptr),
		SubTab("LEDGER_RIVALS", page + 1, "LEDGER_RIVALS_TIP", "LEDGER_RIVALS_DELAYED")};
}

// A page of the player and the majors, and its copy of the player and the rivals with a rival-status column.
void AddMajorAndRivalPages(std::vector<CLedgerPage>& pages, const char* majorHeader, const char* rivalHeader, SColumnList columns)
{
	const int first = static_cast<int>(pages.size());
	const auto click = [](CLedgerInterface& ledger, LedgerRow row) {
		ledger.OpenCountryDetail(reinterpret_cast<const CCountry*>(row)->GetTag());
	};
	pages.push_back(Page(majorHeader, {Spreadsheet(CountryNameCell, click, CLedgerRows::FillPlayerAndMajors, columns)}, MajorAndRivalTabs(first)));
	columns.emplace_back("LEDGER_RIVAL_STATUS", 1);
	pages.push_back(Page(rivalHeader, {Spreadsheet(CountryNameCell, click, CLedgerRows::FillPlayerAndRivals, columns)}, MajorAndRivalTabs(first)));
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
	pages.push_back(Page("LEDGER_HEADER_VICTORY", {Spreadsheet(CountryNameCell, victoryClick, CLedgerRows::FillTopMajors,
		Columns({{"LEDGER_NAME", 4}, {"LEDGER_LAND_DOMINANCE", 2}, {"LEDGER_NAVAL_DOMINANCE", 2}, {"LEDGER_COMBINED_DOMINANCE", 2}, {"LEDGER_RIVAL_STATUS", 2}}))}));
	pages.push_back(Page("LEDGER_HEADER_COUNTRY", {Spreadsheet(CountryNameCell, countryClick, CLedgerRows::FillAllCountries,
		Columns({{"LEDGER_NAME", 20}, {"LEDGER_TOTAL_MANPOWER", 12}, {"LEDGER_ARMY_SIZE", 12}, {"LEDGER_NAVY_SIZE", 8}, {"LEDGER_ARMY_QUALITY", 10},
			{"LEDGER_NAVY_QUALITY", 8}, {"LEDGER_PRESTIGE", 8}, {"LEDGER_INCOME", 8}}))}));
	pages.push_back(Page("LI_ARMIES", {Spreadsheet(ArmyNameCell, CLedgerInterface::OnArmyRowClick, CLedgerRows::FillPlayerArmies,
		Columns({{"LEDGER_NAME", 4}, {"LEDGER_COMMANDER", 2}, {"LEDGER_UNIT_STRENGTH", 2}}))}));
	AddMajorAndRivalPages(pages, "LEDGER_HEADER_ECONOMY_MAJOR", "LEDGER_HEADER_ECONOMY_RIVALS",
		Columns({{"LEDGER_NAME", 2}, {"LO_INCOME", 2}, {"LO_EXPENSES", 2}, {"LO_BALANCE", 2}, {"LO_TREASURY", 2}}));
	AddMajorAndRivalPages(pages, "LEDGER_HEADER_MANPOWER_MAJOR", "LEDGER_HEADER_MANPOWER_RIVALS",
		Columns({{"LEDGER_NAME", 2}, {"LEDGER_MANPOWER_MONTHLY_GAIN", 2}, {"LEDGER_MANPOWER_MONTHLY_LOSS", 2}, {"LEDGER_MANPOWER_MONTHLY_CHANGE", 2},
			{"LEDGER_TOTAL_MANPOWER", 2}}));
	AddMajorAndRivalPages(pages, "LEDGER_HEADER_IDEAS_MAJOR", "LEDGER_HEADER_IDEAS_RIVALS",
		Columns({{"LEDGER_NAME", 2}, {"LO_IDEA_TOTAL", 1}, {"LI_IDEAS", 5}, {"LO_IDEA_UNSPENT", 1}}));
	pages.push_back(Page("LEDGER_HEADER_COALITIONS", {Drawn(CLedgerBox::KIND_COALITIONS)}));
	const std::vector<CLedgerTab> warTabs = {SubTab("LEDGER_WARS_ACTIVE", catalogue.WarsPage, "LEDGER_WARS_ACTIVE_TIP", nullptr),
		SubTab("LEDGER_WARS_PAST", catalogue.WarsPage + 1, "LEDGER_WARS_PAST_TIP", nullptr)};
	pages.push_back(Page("LEDGER_HEADER_WARS", {Spreadsheet(WarNameCell, nullptr, CLedgerRows::FillActiveWars,
		Columns({{"LI_WAR_NAME", 3}, {"LEDGER_WARS_STARTDATE", 3}, {"LEDGER_WARS_ATTACKER", 2}, {"LEDGER_WARS_DEFENDER", 2}, {"LEDGER_WARS_WARSCORE", 1}}))},
		warTabs));
	pages.push_back(Page("LEDGER_HEADER_WARS_PAST", {Spreadsheet(WarNameCell, nullptr, CLedgerRows::FillPastWars,
		Columns({{"LI_WAR_NAME", 3}, {"LEDGER_WARS_DATE", 3}, {"LEDGER_WARS_ATTACKER", 2}, {"LEDGER_WARS_DEFENDER", 2}, {"LEDGER_WARS_VICTOR", 1}}))},
		warTabs));
	pages.push_back(Page("LEDGER_HEADER_PROVINCES", {Spreadsheet(ProvinceNameCell, CLedgerInterface::OnProvinceRowClick, CLedgerRows::FillPlayerProvinces,
		Columns({{"LEDGER_NAME", 4}, {"LI_MANPOWER", 2}, {"LEDGER_TAX", 2}, {"PW_SUPPLY_GENERATED", 2}}))}));
	pages.push_back(Page("", {Spreadsheet(ProvinceNameCell, CLedgerInterface::OnProvinceRowClick, CLedgerRows::FillObjectives,
		Columns({{"LEDGER_OBJECTIVE_TYPE", 2}, {"LEDGER_NAME", 2}, {"LEDGER_OWNER", 1}, {"LEDGER_CONTROLLER", 2}}))}));
	pages.push_back(Page("", {Drawn(CLedgerBox::KIND_RULER)}));
	pages.push_back(Page("LEDGER_COALITIONS_HEADER_ALL", {Spreadsheet(CLedgerRows::GetCoalitionCell, nullptr, CLedgerRows::FillCoalitions,
		Columns({{"LEDGER_NAME", 3}, {"LEDGER_LEADER", 3}, {"LEDGER_MEMBERS", 5}, {"LEDGER_ACTIVE", 2}}))}));
	pages[catalogue.CoalitionsPage].SubTabs.push_back(
		SubTab("LEDGER_COALITIONS_ALL", catalogue.AllCoalitionsPage, "LEDGER_COALITIONS_ALL_TIP", nullptr));
	return catalogue;
}
