// A column of a ledger box: its title key, its share of the box's width, and the sort button it gets.
#pragma once

#include <string>
#include <utility>

class CLedgerColumn
{
public:
	CLedgerColumn() = default;
	CLedgerColumn(std::string titleKey, int width) : TitleKey(std::move(titleKey)), Width(width) {}

	// The localisation key of the title.
	std::string TitleKey;
	// Relative units: the column gets Width / (sum of the box's widths) of the list's width; 0 takes no room.
	int Width = 1;
	// The GUI type of the sort button; empty for "ledger_default_button" with the title as its label.
	std::string ButtonType;
	// The frame handed to a button of its own type.
	int ButtonFrame = 0;
	// The building category (the building database's slot) a building column shows; -1 for the other columns.
	int BuildingCategory = -1;
};
