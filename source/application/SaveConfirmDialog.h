// The question before a save overwrites the save of the same name: agreeing writes it and closes the game menu,
// declining leaves the file and the save page as they are.
#pragma once

#include "application/MenuDialog.h"

#include <string>

class CGameMenu;
class CGuiManager;

class CSaveConfirmDialog : public CMenuDialog
{
public:
	static constexpr const char* WINDOW_TYPE = "DefaultConfirm";

	// The name has its extension; the dialog sits in the middle of the screen.
	CSaveConfirmDialog(CGameMenu& menu, CGuiManager& gui, std::string name);

	void OnAgree() override;
	const std::string& GetName() const { return m_Name; }

private:
	CGameMenu& m_Menu;
	std::string m_Name;
};
