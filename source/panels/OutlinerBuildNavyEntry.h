// A province of the player's country building a ship, in the outliner with the days until it is launched.
#pragma once

#include "panels/OutlinerBuildArmyEntry.h"

class COutlinerBuildNavyEntry : public COutlinerBuildArmyEntry
{
public:
	COutlinerBuildNavyEntry(CViewContext& context, const CProvince& province);
};
