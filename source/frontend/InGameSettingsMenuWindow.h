// The settings menu of a running game (window "menu_settings_ingame"), opened from the game menu's settings button:
// its back button closes the game menu with it.
#pragma once

#include "application/InGameSettingsMenu.h"
#include "frontend/SettingsMenu.h"

class CInGameIdler;

class CInGameSettingsMenuWindow : public CSettingsMenu, public CInGameSettingsMenu
{
public:
	static constexpr const char* WINDOW_TYPE = "menu_settings_ingame";

	// Installs the maker of this menu for the in-game state.
	static void Install();

	// Closed until the settings button opens it.
	CInGameSettingsMenuWindow(CInGameIdler& state, CGuiManager& gui);

	void Open() override { CSettingsMenu::Open(); }
	void Close() override { CSettingsMenu::Close(); }
	bool IsOpen() const override { return CSettingsMenu::IsOpen(); }
	void ApplyVolumes() override { CSettingsMenu::ApplyVolumes(); }
	// Restores the volumes and closes the game menu and this menu.
	void Back() override;
	CFixedWindow* GetWindow() const override { return CSettingsMenu::GetWindow(); }

private:
	CInGameIdler& m_State;
};
