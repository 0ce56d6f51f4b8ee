/*
 * Connects actions to named buttons and edit boxes and remembers each control with its handler so
 * that the connection can be undone. The controls are held by plain pointers, so UnbindAll has to
 * run while their windows still exist; calling it again does nothing.
 */
#include "lobbyclient/LobbyBindings.h"

#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/TextEditor.h"
#include "gui/WindowHandle.h"

CLobbyBindings::~CLobbyBindings()
{
	UnbindAll();
}

bool CLobbyBindings::BindButton(CWindowHandle& window, const std::string& button, std::function<void()> action)
{
	CFixedWindow* fixed = window.GetWindow();
	auto* control = fixed != nullptr ? dynamic_cast<CGuiControl*>(fixed->FindButton(button)) : nullptr;
	if (control == nullptr)
		return false;
	auto handler = std::make_unique<CGuiEventHandler>(SGuiHandlers{.onActivate = std::move(action)});
	// The control gets a plain pointer while m_Buttons keeps ownership; moving the unique_ptr into
	// the vector does not move the handler itself, so the pointer stays valid.
	control->Connect(handler.get());
	m_Buttons.emplace_back(control, std::move(handler));
	return true;
}

bool CLobbyBindings::BindEnter(CWindowHandle& window, const std::string& editBox, std::function<void()> action)
{
	CFixedWindow* fixed = window.GetWindow();
	auto* box = fixed != nullptr ? dynamic_cast<CEditBox*>(fixed->Find(GUI_KIND_EDITBOX, editBox)) : nullptr;
	if (box == nullptr)
		return false;
	// Enter arrives as the editor's onDeactivate event, whereas a button's press arrives as
	// onActivate.
	auto handler = std::make_unique<CGuiEventHandler>(SGuiHandlers{.onDeactivate = std::move(action)});
	box->GetEditor().Connect(handler.get());
	m_Editors.emplace_back(&box->GetEditor(), std::move(handler));
	return true;
}

void CLobbyBindings::UnbindAll()
{
	// All controls are disconnected before the vectors are cleared, since clearing frees the
	// handlers the controls point to.
	for (auto& [control, handler] : m_Buttons)
		control->Disconnect(handler.get());
	for (auto& [editor, handler] : m_Editors)
		editor->Disconnect(handler.get());
	m_Buttons.clear();
	m_Editors.clear();
}
