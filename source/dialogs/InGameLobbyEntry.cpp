/*
 * Fills one lobby row when it is built and keeps its two buttons for later. The shield starts on
 * the awaited frame until SetArrived changes it, and the kick button reports to the caller's
 * handler from construction to destruction. Controls that are not found stay null and are skipped.
 */
#include "dialogs/InGameLobbyEntry.h"

#include "dialogs/ViewContext.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiEventHandler.h"
#include "gui/GuiKind.h"
#include "gui/TextBox.h"

CInGameLobbyEntry::CInGameLobbyEntry(CGuiManager& manager, CScene* scene, std::string name, int countryIndex,
	bool kickHidden, CGuiEventHandler& kick)
	: CWindowHandle(manager, scene, WINDOW_TYPE)
	, m_Name(std::move(name))
	, m_KickHidden(kickHidden)
	, m_KickHandler(kick)
{
	CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	if (auto* text = dynamic_cast<CTextBox*>(window->Find(GUI_KIND_TEXTBOX, "name")))
		text->SetText(m_Name);
	m_Shield = dynamic_cast<CGuiButton*>(window->FindChild("player_shield"));
	CViewContext::SetFlagElement(m_Shield, countryIndex);
	SetArrived(false);
	m_Kick = dynamic_cast<CGuiButton*>(window->FindChild("button_kick"));
	if (m_Kick != nullptr)
		m_Kick->Connect(&m_KickHandler);
}

CInGameLobbyEntry::~CInGameLobbyEntry()
{
	// The handler is held by reference, so it must outlive this row.
	if (m_Kick != nullptr)
		m_Kick->Disconnect(&m_KickHandler);
}

void CInGameLobbyEntry::Show()
{
	CWindowHandle::Show();
	// Hidden after the base call, so that showing the row cannot leave the button visible.
	if (m_KickHidden && m_Kick != nullptr)
		m_Kick->Hide();
}

void CInGameLobbyEntry::SetArrived(bool arrived)
{
	if (m_Shield != nullptr)
		m_Shield->SetFrame(arrived ? ARRIVED_FRAME : AWAITED_FRAME);
}
