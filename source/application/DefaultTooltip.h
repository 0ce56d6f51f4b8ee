// The tooltip an interface element carries from its type: the texts of its two localisation keys, for elements
// whose own tooltip builder gives nothing.
#pragma once

#include "core/TooltipInfo.h"

class CGuiObject;

// The main text from the type's "zel_tooltip" key and the delayed text from its "zel_tooltip_delayed" key, each
// only when the type has it.
void GetDefaultTooltip(const CGuiObject& element, CTooltipInfo& info);
