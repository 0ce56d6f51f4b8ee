/*
 * Builds a scrollbar group from the member names of a group type, collecting the definitions first
 * and handing them over together.
 */
#include "gui/ScrollbarGroupType.h"

#include <vector>

#include "gui/GuiManager.h"
#include "gui/ScrollbarGroup.h"
#include "gui/ScrollbarType.h"
#include "script/Keywords.h"

CScrollbarGroupType::CScrollbarGroupType(CGuiManager& manager) : CGuiGroupType(manager, KEYWORD_SCROLLBARTYPE, KEYWORD_RADIOSCROLLBAR)
{
}

CGuiType* CScrollbarGroupType::Make(CGuiManager& manager)
{
	return new CScrollbarGroupType(manager);
}

CScrollbarGroup* CScrollbarGroupType::CreateGroup()
{
	std::vector<SScrollbarDefinition> scrollbars;
	// The cast gives null for a type of another kind as well as for no type, so neither adds a
	// definition.
	for (const std::string& name : GetMemberNames())
		if (const auto* type = dynamic_cast<const CScrollbarType*>(FindMemberType(name)))
			scrollbars.push_back(type->GetDefinition());
	CGuiManager& manager = GetManager();
	return new CScrollbarGroup(manager.GetGraphics(), manager, scrollbars, GetPriority(), this);
}
