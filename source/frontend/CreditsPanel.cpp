/*
 * Shows the credits window as a panel of the front end; without a GUI manager there is no window
 * and the panel does nothing.
 */
#include "frontend/CreditsPanel.h"

#include "dialogs/CreditsWindow.h"
#include "frontend/FrontEndIdler.h"

CCreditsPanel::CCreditsPanel(CFrontEndIdler& owner)
	: CFrontEndPanel(owner)
{
	if (owner.GetGuiManager() != nullptr)
		m_Window = std::make_unique<CCreditsWindow>(*owner.GetGuiManager(),
			[&owner] { owner.SwitchPanel(CFrontEndIdler::PANEL_MAIN_MENU); });
}

// Defined here, where CCreditsWindow is a complete type that unique_ptr can delete.
CCreditsPanel::~CCreditsPanel() = default;

void CCreditsPanel::Open()
{
	if (m_Window)
		m_Window->Open();
}

void CCreditsPanel::Close()
{
	if (m_Window)
		m_Window->Close();
}

void CCreditsPanel::Frame()
{
	if (m_Window)
		m_Window->Update();
}
