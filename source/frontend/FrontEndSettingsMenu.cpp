/*
 * Runs the settings menu as a front-end panel; Back closes it before SwitchPanel closes the
 * current panel again.
 */
#include "frontend/FrontEndSettingsMenu.h"

#include "frontend/FrontEndIdler.h"

CFrontEndSettingsMenu::CFrontEndSettingsMenu(CFrontEndIdler& owner, CGuiManager& gui)
	: CSettingsMenu(owner, gui, WINDOW_TYPE)
	, CFrontEndPanel(owner)
{
	CSettingsMenu::Close();
}

void CFrontEndSettingsMenu::Back()
{
	CSettingsMenu::Close();
	RestoreVolumes();
	GetOwner().SwitchPanel(CFrontEndIdler::PANEL_MAIN_MENU);
}
