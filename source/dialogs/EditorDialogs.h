// The placement editor's tool windows made from the dialogs: the go-to-province box and the developer console,
// which shows the lines the editor writes for the user.
#pragma once

#include "application/EditorTools.h"

#include <memory>

class CConsoleWindow;
class CGotoBox;
class CViewContext;

class CEditorDialogs : public CEditorTools
{
public:
	CEditorDialogs(CIdler& idler, CGuiManager& gui, std::function<void(int)> goTo);
	~CEditorDialogs() override;

	bool HandleConsoleKey(CInputEvent& event) override;
	void Print(const std::string& text) override;
	void ToggleGotoBox() override;
	void Update() override;

	// Makes the editor's tools from these dialogs.
	static void Install();

	CGotoBox* GetGotoBox() const { return m_GotoBox.get(); }
	CConsoleWindow* GetConsole() const { return m_Console.get(); }

private:
	std::unique_ptr<CViewContext> m_Context;
	std::unique_ptr<CGotoBox> m_GotoBox;
	std::unique_ptr<CConsoleWindow> m_Console;
};
