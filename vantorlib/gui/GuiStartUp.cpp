#include "gui/GuiStartUp.h"

#include "gui/GuiTypeFactory.h"
#include "gui/IconType.h"
#include "gui/LayoutType.h"
#include "gui/PositionType.h"
#include "gui/WindowType.h"
#include "script/Keywords.h"

void RegisterGuiTypes()
{
	CGuiTypeFactory::Register(KEYWORD_WINDOWTYPE, CWindowType::Make);
	CGuiTypeFactory::Register(KEYWORD_ICONTYPE, CIconType::Make);
	CGuiTypeFactory::Register(KEYWORD_POSITIONTYPE, CPositionType::Make);
	CGuiTypeFactory::Register(KEYWORD_LAYOUT, CLayoutType::Make);
}
