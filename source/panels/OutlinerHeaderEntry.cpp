/*
 * Gives the title row category 0 and keeps the category it titles only in its key, which is how
 * the list code tells headers from entries.
 */
#include "panels/OutlinerHeaderEntry.h"

COutlinerHeaderEntry::COutlinerHeaderEntry(CViewContext& context, int category)
	: COutlinerEntry(context, "outliner_header_entry", false)
	, m_Category(category)
{
	SetChildText("entry_text", GetOutlinerCategoryTitle(category));
}

CTooltipInfo COutlinerHeaderEntry::GetTooltip(const CGuiObject& element) const
{
	(void)element;
	return CTooltipInfo();
}

bool COutlinerHeaderEntry::OwnsElement(const CGuiObject& element) const
{
	return IsChildNamed(element, {"entry_text", "outliner_standard"});
}
