// One page of the ledger: its one or two boxes, the sub-tabs shown while it is the current page, and its title key.
#pragma once

#include <string>
#include <vector>

#include "dialogs/LedgerBox.h"
#include "dialogs/LedgerTab.h"

class CLedgerPage
{
public:
	std::vector<CLedgerBox> Boxes;
	std::vector<CLedgerTab> SubTabs;
	// Empty for the detail pages, whose title is set as they open.
	std::string HeaderKey;
};
