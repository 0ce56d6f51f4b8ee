/*
 * Shows a game's name on a row's button and passes the button's activation and deactivation on to
 * the row.
 */
#include "frontend/LocalGameEntry.h"

#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"

CLocalGameEntry::CLocalGameEntry(CGuiManager& manager, CScene* scene, const CGameInfo& game)
	: CWindowHandle(manager, scene, WINDOW_TYPE)
	, m_Game(game)
	, m_Handler(SGuiHandlers{.onActivate = [this] { Activate(); }, .onDeactivate = [this] { Deactivate(); }})
{
	auto* button = GetWindow() != nullptr ? dynamic_cast<CGuiButton*>(GetWindow()->FindChild("game")) : nullptr;
	if (button == nullptr)
		return;
	button->SetText(m_Game.GetGameName(), button->GetFont());
	button->Connect(&m_Handler);
	m_Button = button;
}

CLocalGameEntry::~CLocalGameEntry()
{
	// The button was given a pointer to m_Handler, a member that is destroyed right after this
	// body.
	if (m_Button != nullptr)
		m_Button->Disconnect(&m_Handler);
}
