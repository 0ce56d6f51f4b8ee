/*
 * Builds a list row from a window type, fills in its two texts and turns a click on its button
 * into selecting the row.
 */
#include "lobbyclient/LobbyListItem.h"

#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "lobbyclient/LobbyControls.h"

CLobbyListItem::CLobbyListItem(CGuiManager& gui, const char* type, const char* button, const std::string& buttonText,
	const std::string& text)
	: CWindowHandle(gui, &gui.GetScene(), type)
	, m_Name(buttonText)
	, m_Click(SGuiHandlers{.onActivate = [this] { OnClicked(); }})
{
	SetLobbyText(*this, button, buttonText);
	SetLobbyText(*this, "button_text", text);
	if (GetWindow() != nullptr)
		m_Button = dynamic_cast<CGuiControl*>(GetWindow()->FindButton(button));
	if (m_Button != nullptr)
		m_Button->Connect(&m_Click);
}

CLobbyListItem::~CLobbyListItem()
{
	// The button must let go of m_Click before that member is destroyed; when no control was
	// found, nothing was connected.
	if (m_Button != nullptr)
		m_Button->Disconnect(&m_Click);
}

void CLobbyListItem::OnClicked()
{
	if (!IsActive())
		Activate();
}
