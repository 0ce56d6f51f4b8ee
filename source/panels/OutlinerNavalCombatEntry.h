// A naval battle of the player's ships in the outliner: the sea province and both sides' ship strengths.
#pragma once

#include "panels/OutlinerCombatEntry.h"

class COutlinerNavalCombatEntry : public COutlinerCombatEntry
{
public:
	COutlinerNavalCombatEntry(CViewContext& context, const CProvince& province);
};
