#include "gui/ScrollbarGroupType.h"

#include "script/Keywords.h"

CScrollbarGroupType::CScrollbarGroupType(CGuiManager& manager) : CGuiGroupType(manager, KEYWORD_SCROLLBARTYPE, KEYWORD_RADIOSCROLLBAR)
{
}

CGuiType* CScrollbarGroupType::Make(CGuiManager& manager)
{
	return new CScrollbarGroupType(manager);
}

CGuiObject* CScrollbarGroupType::CreateGroup()
{
	return ReportNoControl("scroll bar group");
}
