/*
 * Builds the ledger's page table. MakeGamePages runs the Add functions in turn on one catalogue;
 * each takes the current page count as the index of its first page, stores it in the catalogue and
 * then appends, so the order of calls fixes the page numbers. Small helpers assemble boxes from
 * provider functions and column lists, and the rows and cells themselves come from those providers
 * later. Sub-tabs name their target by index, in places before that page exists, so paired pages
 * must be appended one right after the other.
 */
#include "dialogs/LedgerCatalogue.h"

#include "country/Country.h"
#include "dialogs/LedgerCountryCells.h"
#include "dialogs/LedgerGraph.h"
#include "dialogs/LedgerInterface.h"
#include "dialogs/LedgerItemCells.h"
#include "dialogs/LedgerRows.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "rules/Localise.h"

// The position is the series number used by the graph boxes below: 0 to 3 for the economy, 4 to 7
// for manpower, 8 to 10 for dominance and 11 to 13 for ideas. Moving a key changes what those
// lists mean.
const std::array<const char*, 14> CLedgerCatalogue::LedgerSeriesKeys = {"LO_INCOME", "LO_EXPENSES", "LO_BALANCE", "LO_TREASURY",
	"LO_MANPOWER_GAIN", "LO_MANPOWER_LOSS", "LO_MANPOWER_CHANGE", "LO_MANPOWER_TOTAL", "LO_DOMINANCE_LAND", "LO_DOMINANCE_NAVAL",
	"LO_DOMINANCE_COMBINED", "LO_IDEA_TOTAL", "LO_IDEA_UNSPENT", "LO_IDEA_TOTAL_POINTS"};

namespace
{
using SLedgerColumnList = std::vector<CLedgerColumn>;

// Widths are shares and not pixels: the armies page's 4, 2 and 2 add up to 8, so its name column
// gets half of the width.
SLedgerColumnList LedgerColumns(std::initializer_list<std::pair<const char*, int>> columns)
{
	SLedgerColumnList list;
	for (const auto& [key, width] : columns)
		list.emplace_back(key, width);
	return list;
}

// The kind stays at its default, a spreadsheet. The click may be null, as on the war pages, which
// leaves OnRowClick empty; an empty std::function throws when called, so it has to be tested
// first.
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

// A line-graph box over the rows, offering the series in order.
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

// The box gets neither a cell provider nor a row filler nor columns, so code that handles boxes in
// general must test for these before it calls them. The coalitions drawing, for one, adds its rows
// itself.
CLedgerBox LedgerDrawn(int kind)
{
	CLedgerBox box;
	box.Kind = kind;
	box.ClearRows = CLedgerInterface::DefaultClearRows;
	return box;
}

CLedgerPage LedgerPage(const char* header, std::vector<CLedgerBox> boxes, std::vector<CLedgerTab> subTabs = {})
{
	// Designated initialisers must follow the order in which the page declares its members.
	return CLedgerPage{.Boxes = std::move(boxes), .SubTabs = std::move(subTabs), .HeaderKey = header};
}

CLedgerTab LedgerSubTab(const char* label, int page, const char* tooltip, const char* delayed)
{
	CLedgerTab tab;
	// The texts are looked up once, while the catalogue is built, and not each time the tab is
	// drawn.
	tab.Label = Localise(label);
	tab.TargetPage = page;
	tab.Tooltip = Localise(tooltip);
	tab.DelayedTooltip = delayed != nullptr ? Localise(delayed) : std::string();
	return tab;
}

// The page passed is that of the majors, and the rivals' page must directly follow it: for the
// economy, 3 gives tabs to 3 and 4. Both pages get the same pair, so the player can switch either
// way.
std::vector<CLedgerTab> LedgerMajorAndRivalTabs(int page)
{
	return {LedgerSubTab("LEDGER_MAJOR", page, "LEDGER_MAJOR_TIP", nullptr),
		LedgerSubTab("LEDGER_RIVALS", page + 1, "LEDGER_RIVALS_TIP", "LEDGER_RIVALS_DELAYED")};
}

// The index the next page gets.
int LedgerNextPage(const CLedgerCatalogue& catalogue)
{
	return static_cast<int>(catalogue.Pages.size());
}

void LedgerOpenCountryDetail(CLedgerInterface& ledger, CLedgerRow row)
{
	// A row that finds no country ignores the click.
	if (const CCountry* country = row.FindCountry())
		ledger.OpenCountryDetail(country->GetTag());
}

void LedgerOpenVictoryDetail(CLedgerInterface& ledger, CLedgerRow row)
{
	if (const CCountry* country = row.FindCountry())
		ledger.OpenVictoryDetail(country->GetTag());
}

void LedgerAddVictoryPage(CLedgerCatalogue& catalogue)
{
	catalogue.VictoryPage = LedgerNextPage(catalogue);
	// Series 8, 9 and 10 are the land, naval and combined dominance keys. The graph uses the same
	// row filler as the table beside it, so both cover the same countries.
	CLedgerBox graph = LedgerGraphBox(CLedgerRows::FillTopMajors, {8, 9, 10});
	// Set on the finished box because the helper leaves the percent scale off.
	graph.PercentScale = true;
	catalogue.Pages.push_back(LedgerPage("LEDGER_HEADER_VICTORY",
		{LedgerSpreadsheet(CLedgerCountryCells::GetVictoryCell, LedgerOpenVictoryDetail, CLedgerRows::FillTopMajors,
			 LedgerColumns({{"LEDGER_NAME", 4}, {"LEDGER_LAND_DOMINANCE", 2}, {"LEDGER_NAVAL_DOMINANCE", 2}, {"LEDGER_COMBINED_DOMINANCE", 2},
				 {"LEDGER_RIVAL_STATUS", 2}})),
			std::move(graph)}));
}

void LedgerAddCountryPage(CLedgerCatalogue& catalogue)
{
	catalogue.CountryPage = LedgerNextPage(catalogue);
	catalogue.Pages.push_back(LedgerPage("LEDGER_HEADER_COUNTRY",
		{LedgerSpreadsheet(CLedgerCountryCells::GetCountryCell, LedgerOpenCountryDetail, CLedgerRows::FillAllCountries,
			LedgerColumns({{"LEDGER_NAME", 20}, {"LEDGER_TOTAL_MANPOWER", 12}, {"LEDGER_ARMY_SIZE", 12}, {"LEDGER_NAVY_SIZE", 8},
				{"LEDGER_ARMY_QUALITY", 10}, {"LEDGER_NAVY_QUALITY", 8}, {"LEDGER_PRESTIGE", 8}, {"LEDGER_INCOME", 8}}))}));
}

void LedgerAddArmiesPage(CLedgerCatalogue& catalogue)
{
	catalogue.ArmiesPage = LedgerNextPage(catalogue);
	catalogue.Pages.push_back(LedgerPage("LI_ARMIES",
		{LedgerSpreadsheet(CLedgerItemCells::GetArmyCell, CLedgerInterface::OnArmyRowClick, CLedgerRows::FillPlayerArmies,
			LedgerColumns({{"LEDGER_NAME", 4}, {"LEDGER_COMMANDER", 2}, {"LEDGER_UNIT_STRENGTH", 2}}))}));
}

// A page of the player and the majors, and its copy over the player and the rivals with a rival-status column; both
// with a line graph of the series and the two sub-tabs.
struct SLedgerComparison
{
	// A pointer to member says which page field of the catalogue receives the first index, so one
	// function can serve the economy, manpower and ideas pages.
	int CLedgerCatalogue::*mark;
	const char* majorHeader;
	const char* rivalHeader;
	LedgerCellProvider cell;
	SLedgerColumnList columns;
	std::vector<int> series;
};

// Both pages share the cell provider and the series; they differ in header, row filler and one
// more column. The pages are taken by value, so the change to the columns below stays in this
// call.
void LedgerAddMajorAndRivalPages(CLedgerCatalogue& catalogue, SLedgerComparison pages)
{
	// Read before anything is appended, since the count grows with the first page; both tab pairs
	// are built from this one value.
	const int first = LedgerNextPage(catalogue);
	catalogue.*pages.mark = first;
	catalogue.Pages.push_back(LedgerPage(pages.majorHeader,
		{LedgerSpreadsheet(pages.cell, LedgerOpenCountryDetail, CLedgerRows::FillPlayerAndMajors, pages.columns),
			LedgerGraphBox(CLedgerRows::FillPlayerAndMajors, pages.series)},
		LedgerMajorAndRivalTabs(first)));
	// The majors' table already holds its own copy of the columns, so only the rivals' table gets
	// this one. It comes last, which leaves the positions of the shared columns the same for the
	// common cell provider.
	pages.columns.emplace_back("LEDGER_RIVAL_STATUS", 1);
	catalogue.Pages.push_back(LedgerPage(pages.rivalHeader,
		{LedgerSpreadsheet(pages.cell, LedgerOpenCountryDetail, CLedgerRows::FillPlayerAndRivals, pages.columns),
			LedgerGraphBox(CLedgerRows::FillPlayerAndRivals, pages.series)},
		LedgerMajorAndRivalTabs(first)));
}

void LedgerAddComparisonPages(CLedgerCatalogue& catalogue)
{
	// The series are listed in the order offered, not by number: 3, 0, 1, 2 puts the treasury
	// before income, expenses and balance.
	LedgerAddMajorAndRivalPages(catalogue, {&CLedgerCatalogue::EconomyPage, "LEDGER_HEADER_ECONOMY_MAJOR", "LEDGER_HEADER_ECONOMY_RIVALS",
		CLedgerCountryCells::GetEconomyCell, LedgerColumns({{"LEDGER_NAME", 2}, {"LO_INCOME", 2}, {"LO_EXPENSES", 2}, {"LO_BALANCE", 2}, {"LO_TREASURY", 2}}),
		{3, 0, 1, 2}});
	LedgerAddMajorAndRivalPages(catalogue, {&CLedgerCatalogue::ManpowerPage, "LEDGER_HEADER_MANPOWER_MAJOR", "LEDGER_HEADER_MANPOWER_RIVALS",
		CLedgerCountryCells::GetManpowerCell,
		LedgerColumns({{"LEDGER_NAME", 2}, {"LEDGER_MANPOWER_MONTHLY_GAIN", 2}, {"LEDGER_MANPOWER_MONTHLY_LOSS", 2},
			{"LEDGER_MANPOWER_MONTHLY_CHANGE", 2}, {"LEDGER_TOTAL_MANPOWER", 2}}),
		{4, 5, 6, 7}});
	LedgerAddMajorAndRivalPages(catalogue, {&CLedgerCatalogue::IdeasPage, "LEDGER_HEADER_IDEAS_MAJOR", "LEDGER_HEADER_IDEAS_RIVALS",
		CLedgerCountryCells::GetIdeasCell, LedgerColumns({{"LEDGER_NAME", 2}, {"LO_IDEA_TOTAL", 1}, {"LI_IDEAS", 5}, {"LO_IDEA_UNSPENT", 1}}),
		{11, 12, 13}});
}

// Its sub-tab to the all-coalitions page is added once that page is known.
void LedgerAddCoalitionsPage(CLedgerCatalogue& catalogue)
{
	catalogue.CoalitionsPage = LedgerNextPage(catalogue);
	catalogue.Pages.push_back(LedgerPage("LEDGER_HEADER_COALITIONS", {LedgerDrawn(CLedgerBox::KIND_COALITIONS)}));
}

void LedgerAddWarPages(CLedgerCatalogue& catalogue)
{
	catalogue.WarsPage = LedgerNextPage(catalogue);
	// The second tab points at a page that is not there yet; it is right only because the past
	// wars are appended straight after the active ones.
	const std::vector<CLedgerTab> tabs = {LedgerSubTab("LEDGER_WARS_ACTIVE", catalogue.WarsPage, "LEDGER_WARS_ACTIVE_TIP", nullptr),
		LedgerSubTab("LEDGER_WARS_PAST", catalogue.WarsPage + 1, "LEDGER_WARS_PAST_TIP", nullptr)};
	catalogue.Pages.push_back(LedgerPage("LEDGER_HEADER_WARS",
		{LedgerSpreadsheet(CLedgerItemCells::GetWarCell, nullptr, CLedgerRows::FillActiveWars,
			LedgerColumns({{"LI_WAR_NAME", 3}, {"LEDGER_WARS_STARTDATE", 3}, {"LEDGER_WARS_ATTACKER", 2}, {"LEDGER_WARS_DEFENDER", 2},
				{"LEDGER_WARS_WARSCORE", 1}}))},
		tabs));
	// The same cell provider serves both war tables; here the last column is the victor where the
	// active wars have the war score.
	catalogue.Pages.push_back(LedgerPage("LEDGER_HEADER_WARS_PAST",
		{LedgerSpreadsheet(CLedgerItemCells::GetWarCell, nullptr, CLedgerRows::FillPastWars,
			LedgerColumns({{"LI_WAR_NAME", 3}, {"LEDGER_WARS_DATE", 3}, {"LEDGER_WARS_ATTACKER", 2}, {"LEDGER_WARS_DEFENDER", 2},
				{"LEDGER_WARS_VICTOR", 1}}))},
		tabs));
}

void LedgerAddProvincesPage(CLedgerCatalogue& catalogue)
{
	catalogue.ProvincesPage = LedgerNextPage(catalogue);
	SLedgerColumnList columns = LedgerColumns({{"LEDGER_NAME", 4}, {"LI_MANPOWER", 2}, {"LEDGER_TAX", 2}, {"PW_SUPPLY_GENERATED", 2}});
	// The database must exist before the pages are built, since its instance is dereferenced at
	// once and the building columns depend on its slots.
	const BuildingDatabase& buildings = *BuildingDatabase::GetInstance();
	// The offset must be taken before the columns are moved into the box further down.
	catalogue.BuildingColumnOffset = CLedgerCatalogue::AddBuildingColumns(columns, buildings.GetNumSlots(),
		[&buildings](int category) { return buildings.GetTopBuildingOfSlot(category); });
	catalogue.Pages.push_back(LedgerPage("LEDGER_HEADER_PROVINCES",
		{LedgerSpreadsheet(CLedgerItemCells::GetProvinceCell, CLedgerInterface::OnProvinceRowClick, CLedgerRows::FillPlayerProvinces,
			std::move(columns))}));
}

// The victory detail, country detail and all-coalitions pages, reached from rows and sub-tabs only.
void LedgerAddHiddenPages(CLedgerCatalogue& catalogue)
{
	catalogue.VictoryDetailPage = LedgerNextPage(catalogue);
	// The first hidden page's index is also the number of pages before it, here 13 for indices 0
	// to 12. A page meant for the tabs must therefore be added before this function runs.
	catalogue.NavigablePageCount = catalogue.VictoryDetailPage;
	catalogue.Pages.push_back(LedgerPage("",
		{LedgerSpreadsheet(CLedgerItemCells::GetObjectiveCell, CLedgerInterface::OnProvinceRowClick, CLedgerRows::FillObjectives,
			LedgerColumns({{"LEDGER_OBJECTIVE_TYPE", 2}, {"LEDGER_NAME", 2}, {"LEDGER_OWNER", 1}, {"LEDGER_CONTROLLER", 2}}))}));
	catalogue.CountryDetailPage = LedgerNextPage(catalogue);
	catalogue.Pages.push_back(LedgerPage("", {LedgerDrawn(CLedgerBox::KIND_RULER)}));
	catalogue.AllCoalitionsPage = LedgerNextPage(catalogue);
	catalogue.Pages.push_back(LedgerPage("LEDGER_COALITIONS_HEADER_ALL",
		{LedgerSpreadsheet(CLedgerRows::GetCoalitionCell, nullptr, CLedgerRows::FillCoalitions,
			LedgerColumns({{"LEDGER_NAME", 3}, {"LEDGER_LEADER", 3}, {"LEDGER_MEMBERS", 5}, {"LEDGER_ACTIVE", 2}}))}));
	// This waits until the target's index is known. The coalitions page is reached by its index,
	// because appending pages may have moved the vector's elements and left an older reference
	// dangling.
	catalogue.Pages[catalogue.CoalitionsPage].SubTabs.push_back(
		LedgerSubTab("LEDGER_COALITIONS_ALL", catalogue.AllCoalitionsPage, "LEDGER_COALITIONS_ALL_TIP", nullptr));
}
}

int CLedgerCatalogue::AddBuildingColumns(std::vector<CLedgerColumn>& columns, int categoryCount,
	const std::function<const CBuilding*(int category)>& topOf)
{
	// Starts at the count of the fixed columns, 4 on the provinces page, and drops by one for each
	// category skipped.
	int offset = static_cast<int>(columns.size());
	for (int category = 0; category < categoryCount; ++category)
	{
		const CBuilding* top = topOf(category);
		if (top == nullptr || !top->IsValid())
		{
			// A skipped category shifts the later ones one column to the left. With 4 columns
			// before and category 1 of three skipped, category 2 lands in column 5 and the result
			// is 3, so 3 + 2 finds it.
			--offset;
			continue;
		}
		// This reference holds only until the next column is appended, so the category is set at
		// once.
		CLedgerColumn& column = columns.emplace_back(top->GetCategoryName(), 3);
		column.BuildingCategory = category;
	}
	return offset;
}

CLedgerCatalogue CLedgerCatalogue::MakeGamePages()
{
	// The calls below must keep their order: the hidden pages come last, since they close the
	// navigable range and add a sub-tab to the coalitions page, which must exist by then.
	CLedgerCatalogue catalogue;
	LedgerAddVictoryPage(catalogue);
	LedgerAddCountryPage(catalogue);
	LedgerAddArmiesPage(catalogue);
	LedgerAddComparisonPages(catalogue);
	LedgerAddCoalitionsPage(catalogue);
	LedgerAddWarPages(catalogue);
	LedgerAddProvincesPage(catalogue);
	LedgerAddHiddenPages(catalogue);
	return catalogue;
}
