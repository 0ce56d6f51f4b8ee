/*
 * Maps keywords to maker functions in one table shared by the whole program; Create calls the
 * maker and hands its new object to the caller.
 */
#include "gui/GuiTypeFactory.h"

#include <map>

namespace
{
	std::map<int, CGuiTypeFactory::Maker>& GuiTypeMakers()
	{
		// Built on first use, so a class may register even during static initialisation.
		static std::map<int, CGuiTypeFactory::Maker> makers;
		return makers;
	}
}

void CGuiTypeFactory::Register(int keyword, Maker maker)
{
	if (maker == nullptr)
		GuiTypeMakers().erase(keyword);
	else
		GuiTypeMakers()[keyword] = maker;
}

CGuiType* CGuiTypeFactory::Create(int keyword, CGuiManager& manager)
{
	const auto found = GuiTypeMakers().find(keyword);
	return found != GuiTypeMakers().end() ? found->second(manager) : nullptr;
}

bool CGuiTypeFactory::IsRegistered(int keyword)
{
	return GuiTypeMakers().count(keyword) != 0;
}
