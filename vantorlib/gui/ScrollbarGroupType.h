// The type "scrollbargroupType": scroll bars made from the scroll bar types declared in the group ("scrollbarType")
// or in its parent group, named by its "radioScrollbar" entries.
#pragma once

#include "gui/GuiGroupType.h"

class CScrollbarGroupType : public CGuiGroupType
{
public:
	explicit CScrollbarGroupType(CGuiManager& manager);

	static CGuiType* Make(CGuiManager& manager);

	// The program has no scroll bar group control yet: logged, and none is built.
	CGuiObject* CreateGroup();
};
