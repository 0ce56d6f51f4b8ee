/*
 * Passes true to the siege row, which does the rest.
 */
#include "panels/OutlinerEnemySiegeEntry.h"

COutlinerEnemySiegeEntry::COutlinerEnemySiegeEntry(CViewContext& context, const CProvince& province)
	: COutlinerSiegeEntry(context, province, true)
{
}
