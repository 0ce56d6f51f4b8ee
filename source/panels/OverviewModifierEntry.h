// One icon of the overview's modifier box: a modifier that applies to the country, its picture by the modifier's
// icon number, and the modifier's name as the scope its tooltip is found by.
#pragma once

#include "gui/WindowHandle.h"

class CNamedModifier;
class CViewContext;

class COverviewModifierEntry : public CWindowHandle
{
public:
	COverviewModifierEntry(CViewContext& context, const CNamedModifier& modifier);
};
