// The settings menu of the front end and of a running game: display, sound, game and control settings on four tabs.
// The controls change the menu's copies; "ApplyButton" stores them in the settings, saves "settings.txt" and tells
// the player when a change waits for the next start. The volume sliders act at once while the menu is open, and
// "BackButton" takes back the volumes that were not applied.
#pragma once

#include "gui/GuiEventHandler.h"
#include "gui/ScrollbarListener.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CCheckBox;
class CFixedWindow;
class CGuiControl;
class CGuiManager;
class CIdlerServices;
class CScrollbar;
struct SDisplayMode;

class CSettingsMenu : private CScrollbarListener
{
public:
	static constexpr int LANGUAGE_COUNT = 14;
	static constexpr int AUTOSAVE_COUNT = 5;
	// The multisample table's positions 0 to 14 hold the counts 2 to 16; position 15 stands for off.
	static constexpr int MULTISAMPLE_OFF_POSITION = 15;
	// The master volume below which the program has no sound and the volume sliders are disabled.
	static constexpr float NO_SOUND_VOLUME = -0.01f;
	static constexpr const char* VIDEO_TAB = "menu_settings_VIDEO";
	static constexpr const char* TABS[] = {"menu_settings_GAME", "menu_settings_VIDEO", "menu_settings_AUDIO",
		"menu_settings_CONTROLS"};
	static constexpr const char* AUTOSAVE_NAMES[AUTOSAVE_COUNT] = {"NEVER", "MONTHLY", "HALFYEAR", "YEARLY", "FIVE_YEAR"};

	// The window of the type under the GUI manager, on the video tab; dialogs go to the owner's popups.
	CSettingsMenu(CIdlerServices& owner, CGuiManager& gui, const std::string& windowType);
	// The controls let go of their actions and the window goes.
	~CSettingsMenu() override;
	CSettingsMenu(const CSettingsMenu&) = delete;
	CSettingsMenu& operator=(const CSettingsMenu&) = delete;

	// Shows the window on the last tab chosen, filled from the settings.
	virtual void Open();
	virtual void Close();
	virtual bool IsOpen() const { return m_Open; }
	// The volume sliders' values become the settings' volumes.
	virtual void ApplyVolumes();
	// Leaves the menu with the volumes as they were last filled or applied.
	virtual void Back() = 0;

	// The menu's copies filled from the settings.
	void InitControls();
	// The menu's choices stored in the settings, and the settings saved; a restart notice or the failure shown.
	void Apply();
	void StoreSettings();
	void ShowTab(const std::string& name);

	// The value buttons, each a step forward (+1) or back (-1), wrapping at the ends.
	void StepDisplayMode(int direction);
	void StepRefreshRate(int direction);
	void StepMultisampling(int direction);
	void StepAutosave(int direction);
	// To the next supported language that way; none supported leaves the language.
	void StepLanguage(int direction);

	// The localisation key of an autosave interval.
	static const char* AutosaveName(int autosave);
	// The language's "_SUPPORTED" key has a text.
	static bool IsLanguageSupported(int language);

	CFixedWindow* GetWindow() const { return m_Window; }
	CFixedWindow* GetCurrentTab() const { return m_CurrentTab; }
	int GetDisplayModeIndex() const { return m_DisplayMode; }
	int GetRefreshIndex() const { return m_Refresh; }
	int GetMultisampling() const { return m_Multisampling; }
	int GetAutosave() const { return m_Autosave; }
	int GetLanguage() const { return m_Language; }

protected:
	// The settings' four volumes from the backups.
	void RestoreVolumes() const;

private:
	void FindSupportedLanguages();
	void BindControls();
	void Bind(CFixedWindow* window, const char* name, std::function<void()> action);
	CFixedWindow* FindTab(const std::string& name) const;
	CScrollbar* FindSlider(const char* tab, const char* name) const;
	CCheckBox* FindCheckBox(const char* tab, const char* name) const;
	void SetValueText(const char* tab, const char* name, const std::string& text) const;
	void ShowValues() const;
	void ShowVideoValues() const;
	void FillDisplayMode();
	void EnableVolumeSliders(bool enable) const;
	void FillVolumes();
	bool StoreRestartSettings();
	void SetButtonsEnabled(bool enable) const;
	// The gamma slider moved: the screen shows the new gamma at once.
	void OnChanged(CScrollbar* scrollbar) override;
	const SDisplayMode* GetSelectedMode() const;
	// The display mode whose size is the screen's; 0 when none is.
	int FindCurrentMode() const;
	int FindRate(const SDisplayMode& mode, int rate) const;

	CIdlerServices& m_Owner;
	CGuiManager& m_Gui;
	CFixedWindow* m_Window = nullptr;
	CFixedWindow* m_CurrentTab = nullptr;
	bool m_Open = false;
	int m_DisplayMode = 0;
	int m_Refresh = 0;
	int m_Multisampling = 0;
	int m_Autosave = 0;
	int m_Language = 0;
	std::array<bool, LANGUAGE_COUNT> m_Supported{};
	// The master, effects, music and ambient sliders.
	std::array<CScrollbar*, 4> m_Volumes{};
	std::array<float, 4> m_VolumeBackups{};
	CScrollbar* m_Gamma = nullptr;
	std::vector<std::pair<CGuiControl*, std::unique_ptr<CGuiEventHandler>>> m_Bound;
};
