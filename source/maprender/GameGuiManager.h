// The game's GUI manager: the engine's, knowing the dialog type "orvdialogtype" of the game's dialogs, and making
// dialog windows by type name for them.
//
// The dialogs install the class of their type (SetDialogTypeMaker); until then "orvdialogtype" blocks are skipped
// with the manager's log line for a keyword without class.
#pragma once

#include <string>

#include "gui/GuiManager.h"

class CFixedWindow;
class CGameGuiManager;
class CGraphics;
class CScene;

// A GUI type that makes a dialog's window.
class CDialogWindowSource
{
public:
	virtual ~CDialogWindowSource() = default;
	// The dialog's window under the parent (the manager's scene when null), or null when the type makes none.
	virtual CFixedWindow* CreateDialogWindow(CGraphics& graphics, CGameGuiManager& manager, CScene* parent) = 0;
};

class CGameGuiManager : public CGuiManager
{
public:
	using DialogTypeMaker = CGuiType* (*)(CGuiManager& manager);

	explicit CGameGuiManager(CGraphics& graphics);

	// The class of "orvdialogtype" blocks from now on; null takes it away.
	static void SetDialogTypeMaker(DialogTypeMaker maker);

	// "orvdialogtype" makes a dialog type; every other keyword goes to the engine's types.
	CGuiType* CreateType(CScriptReader& reader, int keyword) override;
	// The window of the dialog type of that name, kept with the manager's objects; null, logged, when no dialog
	// type has the name, and null when the type makes no window.
	CFixedWindow* CreateDialogWindow(const std::string& typeName, CScene* parent);
};
