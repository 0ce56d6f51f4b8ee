/*
 * Selects the naval form of the recruitment row by passing true.
 */
#include "panels/OutlinerBuildNavyEntry.h"

COutlinerBuildNavyEntry::COutlinerBuildNavyEntry(CViewContext& context, const CProvince& province)
	: COutlinerBuildArmyEntry(context, province, true)
{
}
