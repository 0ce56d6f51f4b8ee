// The type "scrollbargroupType": scroll bars made from the scroll bar types declared in the group ("scrollbarType")
// or in its parent group, named by its "radioScrollbar" entries.
#pragma once

#include "gui/GuiGroupType.h"

class CScrollbarGroup;

class CScrollbarGroupType : public CGuiGroupType
{
public:
	explicit CScrollbarGroupType(CGuiManager& manager);

	static CGuiType* Make(CGuiManager& manager);

	// A group of one scroll bar a member name, in file order, each made from its scroll bar type; a name that finds
	// none is logged and left out.
	CScrollbarGroup* CreateGroup();
};
