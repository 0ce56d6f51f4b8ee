// A tab of the ledger's tab bar or a sub-tab of a page: where it was placed, its controls, the page it opens, its
// label and tooltips (all localised).
#pragma once

#include <string>

#include "core/Mouse.h"

class CGuiButton;
class CInstantTextBox;

class CLedgerTab
{
public:
	SPoint Position;
	CGuiButton* Button = nullptr;
	CInstantTextBox* LabelBox = nullptr;
	int TargetPage = 0;
	std::string Tooltip;
	std::string DelayedTooltip;
	std::string ShortcutTooltip;
	std::string Label;
};
