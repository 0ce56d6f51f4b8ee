/*
 * Passes true to the shared combat row, which does the rest.
 */
#include "panels/OutlinerNavalCombatEntry.h"

COutlinerNavalCombatEntry::COutlinerNavalCombatEntry(CViewContext& context, const CProvince& province)
	: COutlinerCombatEntry(context, province, true)
{
}
