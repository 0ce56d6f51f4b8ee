// The settings menu as the front end's panel 2 (window "menu_settings"): its back button returns to the main menu.
#pragma once

#include "frontend/FrontEndPanel.h"
#include "frontend/SettingsMenu.h"

class CFrontEndSettingsMenu : public CSettingsMenu, public CFrontEndPanel
{
public:
	static constexpr const char* WINDOW_TYPE = "menu_settings";

	// Closed until the panel becomes current.
	CFrontEndSettingsMenu(CFrontEndIdler& owner, CGuiManager& gui);

	void Activate() override {}
	void Open() override { CSettingsMenu::Open(); }
	void Close() override { CSettingsMenu::Close(); }
	// The volume sliders act every frame while the panel is current.
	void Frame() override { ApplyVolumes(); }
	// Closes the menu, restores the volumes and opens the main menu.
	void Back() override;
};
