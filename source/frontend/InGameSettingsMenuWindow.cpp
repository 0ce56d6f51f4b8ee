/*
 * Registers a maker that yields null, and so no menu, for a state without a GUI. Back restores the
 * volumes before it asks the state to close the menu.
 */
#include "frontend/InGameSettingsMenuWindow.h"

#include "application/InGameIdler.h"

void CInGameSettingsMenuWindow::Install()
{
	CInGameSettingsMenu::SetMaker([](CInGameIdler& state) -> std::unique_ptr<CInGameSettingsMenu> {
		if (state.GetGui() == nullptr)
			return nullptr;
		return std::make_unique<CInGameSettingsMenuWindow>(state, *state.GetGui());
	});
}

CInGameSettingsMenuWindow::CInGameSettingsMenuWindow(CInGameIdler& state, CGuiManager& gui)
	: CSettingsMenu(state, gui, WINDOW_TYPE)
	, m_State(state)
{
	CSettingsMenu::Close();
}

void CInGameSettingsMenuWindow::Back()
{
	RestoreVolumes();
	m_State.CloseMenu();
}
