/*
 * Builds a radio group from the member names: each name is looked up as a button type, and a check
 * box is made from it, registered and added to the group.
 */
#include "gui/RadioButtonGroupType.h"

#include "gui/CheckBox.h"
#include "gui/GuiButtonType.h"
#include "gui/GuiManager.h"
#include "gui/RadioButtonGroup.h"
#include "script/Keywords.h"

CRadioButtonGroupType::CRadioButtonGroupType(CGuiManager& manager) : CGuiGroupType(manager, KEYWORD_GUIBUTTONTYPE, KEYWORD_RADIOBUTTON)
{
}

CGuiType* CRadioButtonGroupType::Make(CGuiManager& manager)
{
	return new CRadioButtonGroupType(manager);
}

CRadioButtonGroup* CRadioButtonGroupType::CreateGroup()
{
	auto* group = new CRadioButtonGroup(GetManager(), this, GetPriority());
	// A name without a button type yields null, which AddButton skips, so the group can be smaller
	// than the list.
	for (const std::string& name : GetMemberNames())
		group->AddButton(name, CreateRadioButton(name));
	return group;
}

CCheckBox* CRadioButtonGroupType::CreateRadioButton(const std::string& name)
{
	auto* type = dynamic_cast<CGuiButtonType*>(FindMemberType(name));
	if (type == nullptr)
		return nullptr;
	CCheckBox* box = type->CreateCheckBox({0, 0});
	GetManager().Register(box);
	return box;
}
