/*
 * Pairs keywords that open a type block in a ".gui" file with the functions that make the type
 * objects for them. The pairs go to CGuiTypeFactory through a static call, so they belong to no
 * single manager. Only the functions are handed over here; a type object is made later, when its
 * keyword is read.
 */
#include "gui/GuiStartUp.h"

#include "gui/3dButtonType.h"
#include "gui/DropDownMenuType.h"
#include "gui/EditBoxType.h"
#include "gui/GuiButtonType.h"
#include "gui/GuiTypeFactory.h"
#include "gui/IconType.h"
#include "gui/InstantTextBoxType.h"
#include "gui/LayoutType.h"
#include "gui/ListBoxType.h"
#include "gui/OverlappingElementsBoxType.h"
#include "gui/PositionType.h"
#include "gui/RadioButtonGroupType.h"
#include "gui/ScrollbarGroupType.h"
#include "gui/ScrollbarType.h"
#include "gui/TextBoxType.h"
#include "gui/WindowType.h"
#include "script/Keywords.h"

// Call it before the first ".gui" file is read: the manager skips the whole block of a keyword
// without a class, and creating a control by such a type's name would then find nothing.
void RegisterGuiTypes()
{
	CGuiTypeFactory::Register(KEYWORD_WINDOWTYPE, CWindowType::Make);
	CGuiTypeFactory::Register(KEYWORD_ICONTYPE, CIconType::Make);
	CGuiTypeFactory::Register(KEYWORD_POSITIONTYPE, CPositionType::Make);
	CGuiTypeFactory::Register(KEYWORD_LAYOUT, CLayoutType::Make);
	CGuiTypeFactory::Register(KEYWORD_GUIBUTTONTYPE, CGuiButtonType::Make);
	CGuiTypeFactory::Register(KEYWORD_TEXTBOXTYPE, CTextBoxType::Make);
	CGuiTypeFactory::Register(KEYWORD_INSTANTTEXTBOXTYPE, CInstantTextBoxType::Make);
	CGuiTypeFactory::Register(KEYWORD_EDITBOXTYPE, CEditBoxType::Make);
	CGuiTypeFactory::Register(KEYWORD_RADIOBUTTONGROUPTYPE, CRadioButtonGroupType::Make);
	CGuiTypeFactory::Register(KEYWORD_SCROLLBARTYPE, CScrollbarType::Make);
	CGuiTypeFactory::Register(KEYWORD_LISTBOXTYPE, CListBoxType::Make);
	CGuiTypeFactory::Register(KEYWORD_SCROLLBARGROUPTYPE, CScrollbarGroupType::Make);
	CGuiTypeFactory::Register(KEYWORD_DROPDOWNMENUTYPE, CDropDownMenuType::Make);
	CGuiTypeFactory::Register(KEYWORD_OVERLAPPINGELEMENTSBOXTYPE, COverlappingElementsBoxType::Make);
	CGuiTypeFactory::Register(KEYWORD_3DBUTTONTYPE, C3dButtonType::Make);
}
