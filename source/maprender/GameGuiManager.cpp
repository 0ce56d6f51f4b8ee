/*
 * Lets the game's dialogs plug their own type into the engine's GUI manager. An installed function
 * makes the type while scripts are read, and CreateDialogWindow later finds it by name, has it
 * build a window and registers that window.
 */
#include "maprender/GameGuiManager.h"

#include "core/Log.h"
#include "gui/FixedWindow.h"
#include "gui/GuiType.h"
#include "script/Keywords.h"

namespace
{
	CGameGuiManager::DialogTypeMaker& InstalledDialogTypeMaker()
	{
		// One maker serves all managers. Being local to the function, it is initialised on first
		// use, whatever installs it.
		static CGameGuiManager::DialogTypeMaker maker = nullptr;
		return maker;
	}
}

CGameGuiManager::CGameGuiManager(CGraphics& graphics)
	: CGuiManager(graphics)
{
}

void CGameGuiManager::SetDialogTypeMaker(DialogTypeMaker maker)
{
	InstalledDialogTypeMaker() = maker;
}

CGuiType* CGameGuiManager::CreateType(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_ORVDIALOGTYPE && InstalledDialogTypeMaker() != nullptr)
		return InstalledDialogTypeMaker()(*this);
	return CGuiManager::CreateType(reader, keyword);
}

CFixedWindow* CGameGuiManager::CreateDialogWindow(const std::string& typeName, CScene* parent)
{
	// A type of that name which is no dialog source fails the cast and counts as missing.
	auto* source = dynamic_cast<CDialogWindowSource*>(FindType(typeName));
	if (source == nullptr)
	{
		CLog("gameguimanager", __LINE__, LOG_VANTOR_ERROR) << "No dialog type named " << typeName << std::endl;
		return nullptr;
	}
	CFixedWindow* window = source->CreateDialogWindow(GetGraphics(), *this, parent);
	if (window != nullptr)
		Register(window);
	return window;
}
