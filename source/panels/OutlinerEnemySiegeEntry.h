// A siege of a province of the player's country or of its vassals in the outliner, in red; a click looks at the
// province and selects it.
#pragma once

#include "panels/OutlinerSiegeEntry.h"

class COutlinerEnemySiegeEntry : public COutlinerSiegeEntry
{
public:
	COutlinerEnemySiegeEntry(CViewContext& context, const CProvince& province);
};
