/*
 * Wires the main menu's buttons to actions on the front end and shows or hides their window. The
 * constructor binds each button by name through Bind, which keeps the handler in m_Bound beside
 * its control, and loads the table that the link buttons use. Without a window, nothing is bound
 * and Open and Close do nothing.
 */
#include "frontend/MainMenuPanel.h"

#include "frontend/FrontEndIdler.h"
#include "frontend/NetworkRole.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiEventHandler.h"

CMainMenuPanel::CMainMenuPanel(CFrontEndIdler& owner)
	: CFrontEndPanel(owner)
	, m_Window(owner.GetMainMenuWindow())
{
	Bind("settings_button", [&owner] { owner.SwitchPanel(CFrontEndIdler::PANEL_SETTINGS); });
	Bind("single_player_button", [&owner] {
		// The role and the reset come before the switch, so the setup panel opens with both done.
		SetNetworkRole(NETWORK_ROLE_SINGLE);
		owner.ResetPanel(CFrontEndIdler::PANEL_GAME_SETUP);
		owner.SwitchPanel(CFrontEndIdler::PANEL_GAME_SETUP);
	});
	Bind("multi_player_button", [&owner] {
		SetNetworkRole(NETWORK_ROLE_HOST);
		owner.SwitchPanel(CFrontEndIdler::PANEL_MULTIPLAYER);
	});
	Bind("credits_button", [&owner] { owner.SwitchPanel(CFrontEndIdler::PANEL_CREDITS); });
	Bind("tutorial_button", [&owner] { owner.SwitchPanel(CFrontEndIdler::PANEL_TUTORIAL); });
	Bind("exit_button", [&owner] { owner.Exit(); });
	m_Links.Load();
	for (const char* link : LINK_BUTTONS)
		Bind(link, [this, link] { m_Links.Open(link); });
}

CMainMenuPanel::~CMainMenuPanel()
{
	// The controls were given raw pointers to handlers that m_Bound frees after this body, so they
	// must let go first.
	for (auto& [control, handler] : m_Bound)
		control->Disconnect(handler.get());
}

void CMainMenuPanel::Bind(const char* button, std::function<void()> action)
{
	auto* control = m_Window != nullptr ? dynamic_cast<CGuiControl*>(m_Window->FindButton(button)) : nullptr;
	if (control == nullptr)
		return;
	auto handler = std::make_unique<CGuiEventHandler>(SGuiHandlers{.onActivate = std::move(action)});
	control->Connect(handler.get());
	m_Bound.emplace_back(control, std::move(handler));
}

void CMainMenuPanel::Open()
{
	if (m_Window == nullptr)
		return;
	m_Window->Show();
	if (CGuiObject* nudge = m_Window->FindChild("nudge_button"))
		nudge->Hide();
}

void CMainMenuPanel::Close()
{
	if (m_Window != nullptr)
		m_Window->Hide();
}
