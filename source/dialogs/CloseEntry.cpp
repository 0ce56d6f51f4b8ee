/*
 * A menu row whose label is the localised "CLOSE" text.
 */
#include "dialogs/CloseEntry.h"

#include "rules/Localise.h"

CCloseEntry::CCloseEntry(CViewContext& context)
	: CRightClickEntry(context, Localise("CLOSE"))
{
}
