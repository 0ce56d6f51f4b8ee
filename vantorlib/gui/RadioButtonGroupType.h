// The type "radioButtonGroupType": radio buttons made from the button types declared in the group ("guiButtonType")
// or in its parent group, named by its "radioButton" entries.
#pragma once

#include "gui/GuiGroupType.h"

class CCheckBox;
class CRadioButtonGroup;

class CRadioButtonGroupType : public CGuiGroupType
{
public:
	explicit CRadioButtonGroupType(CGuiManager& manager);

	static CGuiType* Make(CGuiManager& manager);

	// A group whose layer is the priority, with a member for every member name in file order; the caller registers
	// the group, the members are registered here.
	CRadioButtonGroup* CreateGroup();
	// The registered check box of a member's button type; null when no button type has the name.
	CCheckBox* CreateRadioButton(const std::string& name);
};
