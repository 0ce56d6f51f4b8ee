// The ledger's pages in their fixed order, with the first page of every tab and of every hidden page: the ledger
// shows what it is given, and the game gives it its sixteen pages.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "dialogs/LedgerPage.h"

class CBuilding;

class CLedgerCatalogue
{
public:
	// The localisation keys of the line graphs' series, by series number.
	static const std::array<const char*, 14> LedgerSeriesKeys;

	// The game's pages: the tabs' pages, then the victory detail, country detail and all-coalitions pages.
	static CLedgerCatalogue MakeGamePages();
	// Appends a column of width 3 for every category whose top building is a real one, each naming its category;
	// returns the number of columns before them less the categories skipped.
	static int AddBuildingColumns(std::vector<CLedgerColumn>& columns, int categoryCount,
		const std::function<const CBuilding*(int category)>& topOf);

	std::vector<CLedgerPage> Pages;
	int VictoryPage = 0;
	int CountryPage = 1;
	int ArmiesPage = 2;
	int EconomyPage = 3;
	int ManpowerPage = 5;
	int IdeasPage = 7;
	int CoalitionsPage = 9;
	int WarsPage = 10;
	int ProvincesPage = 12;
	int VictoryDetailPage = 13;
	int CountryDetailPage = 14;
	int AllCoalitionsPage = 15;
	// The pages reached through the tabs and previous/next; those after them open from rows and sub-tabs.
	int NavigablePageCount = 13;
	// The first building column of the provinces page, less the building categories that got no column.
	int BuildingColumnOffset = 4;
};
