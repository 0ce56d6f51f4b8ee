// The right-click menu's last row: "CLOSE" closes the menu.
#pragma once

#include "dialogs/RightClickEntry.h"

class CCloseEntry : public CRightClickEntry
{
public:
	explicit CCloseEntry(CViewContext& context);

	bool IsAvailable() const override { return true; }
};
