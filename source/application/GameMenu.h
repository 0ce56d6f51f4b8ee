// The game menu of the in-game state: opening it pauses and dims a single-player game; its save page lists the saves
// newest first and saves under a name, asking before it overwrites one; its buttons ask before the player resigns or
// quits; and it asks once whether the game goes on when it reaches its end.
#pragma once

#include "core/Date.h"
#include "gui/GuiEventHandler.h"

#include <memory>
#include <string>
#include <vector>

class CFixedWindow;
class CGuiObject;
class CInGameIdler;
class CMessageSettingsPage;
class CWindowHandle;

class CGameMenu
{
public:
	static constexpr const char* SAVE_ENTRY_TYPE = "save_game_entry";
	static constexpr const char* INFO_DIALOG_TYPE = "DefaultInfoDialog";

	// The "menu" window with its pages, and the "endgame_dialog" window; both start hidden.
	CGameMenu(CInGameIdler& state, CFixedWindow* menu, CFixedWindow* endGame);
	~CGameMenu();
	CGameMenu(const CGameMenu&) = delete;
	CGameMenu& operator=(const CGameMenu&) = delete;

	// Opens the menu on its main page; an open menu closes.
	void Open();
	// A page goes back to the main page; the main page closes the menu, which leaves the game paused.
	void Close();
	// Closes the menu from any page.
	void Dismiss();
	bool IsOpen() const;
	// The page of that name is the one shown.
	bool IsPageShown(const char* page) const;

	void OpenSavePage();
	// The entry's name goes into the name field.
	void OnSaveEntryClicked(const CGuiObject* button);
	// Saves under the name in the field: asks first when a save of that name exists, shows why a name is refused.
	void OnSaveButton();
	// Writes the game under the name; a failure shows its reason and keeps the menu. True when written.
	bool WriteSaveGame(const std::string& name);
	// The names the save page lists, newest first.
	const std::vector<std::string>& GetListedSaves() const { return m_Listed; }
	std::string GetNameField() const;
	void SetNameField(const std::string& name);

	// The message settings page on the category (CMessageSettingsPage::ALL_CATEGORIES for all).
	void ShowMessageSettings(int category);
	CMessageSettingsPage* GetMessageSettings() const { return m_Settings.get(); }

	void ShowQuitDialog();
	void ShowResignDialog();
	// A country has won, or the game has reached its end: the end is shown and the game stops; at the configured
	// end the player is asked, once at a time, whether to end the game or play on.
	void ShowGameEnd();

	// The name typed, without white space around it, in plain letters, with the save extension.
	static std::string MakeSaveName(const std::string& typed);
	// The country's name (its first space an underscore) and the date; "mp_" in front in a multiplayer game.
	static std::string MakeDefaultName(const std::string& countryName, const CDate& date, bool multiplayer);
	// The save files of the save folder, newest first, each up to its first extension.
	static std::vector<std::string> ListSaves();

private:
	void ShowPage(const char* page);
	void ShowAllMessageSettings();
	void FillSaveList();
	void ClearSaveList();
	void ShowInfo(const std::string& title, const std::string& description);
	CFixedWindow* GetPage(const char* page) const;

	CInGameIdler& m_State;
	CFixedWindow* m_Window;
	CFixedWindow* m_EndGame;
	std::vector<std::unique_ptr<CWindowHandle>> m_Entries;
	std::vector<std::string> m_Listed;
	std::vector<std::unique_ptr<CGuiEventHandler>> m_Handlers;
	CGuiEventHandler m_EntryClick;
	std::unique_ptr<CMessageSettingsPage> m_Settings;
};
