/*
 * Runs the in-game menu window, whose pages are sub-windows shown one at a time, and the window
 * and question that come at the end of the game. The constructor ties buttons to methods by their
 * names and passes over those that are absent. A save goes from the save page's name field through
 * MakeSaveName to a path check, then either to a question about overwriting or to WriteSaveGame,
 * and the menu closes only after a successful write. The list rows and the names behind them are
 * two lists kept in the same order. Pausing, popups and panels belong to the in-game state, which
 * the menu asks for them.
 */
#include "application/GameMenu.h"

#include "application/GameMenuDialog.h"
#include "application/IdlerMap.h"
#include "application/InGameIdler.h"
#include "application/MessageSettingsPage.h"
#include "application/Popup.h"
#include "application/SaveConfirmDialog.h"
#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/StringUtils.h"
#include "core/VirtualFileSystem.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageParameterList.h"
#include "gamestate/MessageValue.h"
#include "gamestate/SaveGameFiles.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/WindowHandle.h"
#include "rules/Defines.h"
#include "rules/Localise.h"

#include <algorithm>

namespace
{
const char* const MENU_MAIN_PAGE = "menu_panel";
const char* const MENU_SAVE_PAGE = "menu_save";
const char* const MENU_SETTINGS_PAGE = "menu_message_settings";
// Both creates the end question and recognises it among the open popups in ShowGameEnd.
const char* const MENU_END_KEY = "GAMEEND";

// Null for a missing window, a missing child or a child that is not a control, so callers need a
// single test.
CGuiControl* MenuControl(CFixedWindow* window, const char* name)
{
	return window != nullptr ? dynamic_cast<CGuiControl*>(window->FindChild(name)) : nullptr;
}

CGuiControl* SaveEntryButton(const CWindowHandle& entry)
{
	return entry.GetWindow() != nullptr ? dynamic_cast<CGuiControl*>(entry.GetWindow()->FindButton("game")) : nullptr;
}
}

CGameMenu::CGameMenu(CInGameIdler& state, CFixedWindow* menu, CFixedWindow* endGame)
	: m_State(state)
	, m_Window(menu)
	, m_EndGame(endGame)
	, m_EntryClick(SGuiHandlers{.onClick = [this](CGuiObject* button) { OnSaveEntryClicked(button); }})
{
	// A row whose page is absent has a null window, which MenuControl turns into a null control
	// and the loop skips.
	const struct
	{
		CFixedWindow* window;
		const char* name;
		void (CGameMenu::*action)();
	} bindings[] = {
		{GetPage(MENU_MAIN_PAGE), "menu_close_button", &CGameMenu::Close},
		{GetPage(MENU_MAIN_PAGE), "menu_quit_button", &CGameMenu::ShowQuitDialog},
		{GetPage(MENU_MAIN_PAGE), "menu_resign_button", &CGameMenu::ShowResignDialog},
		{GetPage(MENU_MAIN_PAGE), "menu_save_button", &CGameMenu::OpenSavePage},
		{GetPage(MENU_MAIN_PAGE), "menu_message_button", &CGameMenu::ShowAllMessageSettings},
		{GetPage(MENU_SAVE_PAGE), "save", &CGameMenu::OnSaveButton},
		{GetPage(MENU_SAVE_PAGE), "cancel", &CGameMenu::Close},
	};
	for (const auto& binding : bindings)
	{
		CGuiControl* control = MenuControl(binding.window, binding.name);
		if (control == nullptr)
			continue;
		// Copied out of the row because the table is gone once the constructor ends, while the
		// handler runs much later.
		const auto action = binding.action;
		// The control is given a plain pointer, and the handler stays owned here. Each one is
		// allocated on its own, so its address holds when the vector grows.
		m_Handlers.push_back(std::make_unique<CGuiEventHandler>(SGuiHandlers{.onActivate = [this, action] { (this->*action)(); }}));
		control->Connect(m_Handlers.back().get());
	}
	// Without the interface or the page m_Settings stays null, and ShowMessageSettings then does
	// nothing.
	if (CGuiManager* gui = m_State.GetGui(); gui != nullptr && GetPage(MENU_SETTINGS_PAGE) != nullptr)
		m_Settings = std::make_unique<CMessageSettingsPage>(
			*gui, GetPage(MENU_SETTINGS_PAGE),
			[this] {
				m_State.CloseMessageTypeWindows();
				ShowPage(MENU_MAIN_PAGE);
			},
			[this](const std::string& title, const std::string& text) { ShowInfo(title, text); },
			[this](CMessageType& type, SPoint position) { m_State.OpenMessageTypeWindowAt(type, position); });
	if (CGuiControl* end = MenuControl(m_EndGame, "end"))
	{
		m_Handlers.push_back(std::make_unique<CGuiEventHandler>(SGuiHandlers{.onActivate = [this] { m_State.RequestGameEnd(); }}));
		end->Connect(m_Handlers.back().get());
	}
	if (CGuiControl* goOn = MenuControl(m_EndGame, "continue"))
	{
		m_Handlers.push_back(std::make_unique<CGuiEventHandler>(SGuiHandlers{.onActivate = [this] {
			m_State.ContinueAfterEnd();
			// The end window exists whenever this runs, because the button was found inside it.
			m_EndGame->Hide();
		}}));
		goOn->Connect(m_Handlers.back().get());
	}
}

CGameMenu::~CGameMenu()
{
	// The rows go while m_EntryClick, the handler their buttons are connected to, still exists.
	ClearSaveList();
	m_Settings.reset();
}

CFixedWindow* CGameMenu::GetPage(const char* page) const
{
	return m_Window != nullptr ? m_Window->GetSubWindow(page) : nullptr;
}

bool CGameMenu::IsOpen() const
{
	return m_Window != nullptr && m_Window->IsVisible();
}

bool CGameMenu::IsPageShown(const char* page) const
{
	const CFixedWindow* shown = GetPage(page);
	// The page's own visibility is not enough: Dismiss hides the menu window but leaves the page's
	// state as it was.
	return IsOpen() && shown != nullptr && shown->IsVisible();
}

// Needs the menu window, which callers make sure of. A name without a page leaves the menu open
// with its pages hidden.
void CGameMenu::ShowPage(const char* page)
{
	m_Window->Show();
	m_Window->BringToFront();
	m_Window->HideSubWindows();
	if (CFixedWindow* shown = GetPage(page))
		shown->Show();
}

void CGameMenu::Open()
{
	if (m_Window == nullptr)
		return;
	// Asking for an open menu works as Close does: from the save page it leads back to the main
	// page, and from the main page to the game.
	if (IsOpen())
	{
		Close();
		return;
	}
	m_State.ClearSelection();
	m_State.CloseAllPanels();
	// One player must not stop the others, so in a multiplayer game neither the pause nor the
	// map's menu flag is touched.
	if (!m_State.IsMultiplayer())
	{
		if (CIdlerMap* map = m_State.GetShownMap())
			map->SetMenuOpen(true);
		// The call flips the pause, so without the test a game that is already paused would start
		// running.
		if (!m_State.IsPaused())
			m_State.TogglePause();
	}
	ShowPage(MENU_MAIN_PAGE);
}

void CGameMenu::Close()
{
	if (!IsOpen())
		return;
	// One step at a time: from the save page the first call shows the main page and the second one
	// leaves the menu.
	if (IsPageShown(MENU_SAVE_PAGE) || IsPageShown(MENU_SETTINGS_PAGE))
	{
		ClearSaveList();
		ShowPage(MENU_MAIN_PAGE);
		return;
	}
	Dismiss();
}

// Leaves the menu from whichever page is shown, unlike Close. The pause that Open may have set is
// not lifted here.
void CGameMenu::Dismiss()
{
	if (m_Window == nullptr)
		return;
	ClearSaveList();
	m_Window->Hide();
	if (CIdlerMap* map = m_State.GetShownMap())
		map->SetMenuOpen(false);
}

void CGameMenu::ClearSaveList()
{
	// The list box holds plain pointers to the rows, so it is emptied before the rows are
	// destroyed below.
	if (auto* list = GetPage(MENU_SAVE_PAGE) != nullptr ? dynamic_cast<CListBox*>(GetPage(MENU_SAVE_PAGE)->Find(GUI_KIND_LISTBOX, "games")) : nullptr)
		list->RemoveAllItems();
	m_Entries.clear();
}

std::vector<std::string> CGameMenu::ListSaves()
{
	std::string folder = CSaveGameFiles::GetFolder();
	// The last character goes because the paths below put their own "/" between folder and file.
	// The folder's name must not be empty, since pop_back on an empty string is undefined.
	folder.pop_back();
	std::vector<std::string> files;
	CVirtualFileSystem::GetFiles(folder.c_str(), files, CSaveGameFiles::EXTENSION, nullptr);
	std::vector<std::pair<std::int64_t, std::string>> dated;
	for (const std::string& file : files)
		dated.emplace_back(CVirtualFileSystem::GetLastModTime((folder + "/" + file).c_str()), file);
	// Newest first. Only the times are compared, so files with the same time come in no fixed
	// order.
	std::sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
	std::vector<std::string> names;
	for (const auto& [time, file] : dated)
		names.push_back(file.substr(0, file.find(CSaveGameFiles::EXTENSION)));
	return names;
}

// In a multiplayer game "Great Britain" gives "mp_Great_Britain" followed by the date's text; an
// empty country name leaves the date with the prefix alone.
std::string CGameMenu::MakeDefaultName(const std::string& countryName, const CDate& date, bool multiplayer)
{
	std::string name = countryName;
	if (const std::size_t space = name.find(' '); space != std::string::npos)
		name[space] = '_';
	return (multiplayer ? "mp_" : "") + name + date.ToFileName();
}

void CGameMenu::FillSaveList()
{
	ClearSaveList();
	CFixedWindow* page = GetPage(MENU_SAVE_PAGE);
	auto* list = page != nullptr ? dynamic_cast<CListBox*>(page->Find(GUI_KIND_LISTBOX, "games")) : nullptr;
	m_Listed = ListSaves();
	if (list == nullptr)
		return;
	// Row and name are added at the same position, even when the row has no button, because
	// OnSaveEntryClicked finds the name by the row's index.
	for (const std::string& name : m_Listed)
	{
		auto entry = std::make_unique<CWindowHandle>(*m_State.GetGui(), nullptr, SAVE_ENTRY_TYPE);
		if (CGuiControl* button = SaveEntryButton(*entry))
		{
			button->SetText(name, button->GetFont());
			button->Connect(&m_EntryClick);
		}
		// The list box gets a plain pointer; the row itself is owned by m_Entries from the next
		// line on.
		list->AddItem(entry.get(), false);
		m_Entries.push_back(std::move(entry));
	}
	list->Refresh();
}

void CGameMenu::OpenSavePage()
{
	if (m_Window == nullptr)
		return;
	ShowPage(MENU_SAVE_PAGE);
	FillSaveList();
	const CCountryTag& player = m_State.GetPlayerTag();
	// A tag of index 0 stands for no country here, and the suggested name then has no country
	// part.
	SetNameField(MakeDefaultName(player.GetIndex() != 0 ? player.GetName() : std::string(), CGameState::GetInstance()->GetDate(),
		m_State.IsMultiplayer()));
	if (auto* field = GetPage(MENU_SAVE_PAGE) != nullptr ? GetPage(MENU_SAVE_PAGE)->Find(GUI_KIND_EDITBOX, "game_name") : nullptr)
		field->RequestFocus();
}

std::string CGameMenu::GetNameField() const
{
	// Without the field the result is empty, which OnSaveButton takes as nothing to save.
	auto* field = GetPage(MENU_SAVE_PAGE) != nullptr ? dynamic_cast<CEditBox*>(GetPage(MENU_SAVE_PAGE)->Find(GUI_KIND_EDITBOX, "game_name")) : nullptr;
	return field != nullptr ? field->GetEditor().GetRawText() : std::string();
}

void CGameMenu::SetNameField(const std::string& name)
{
	auto* field = GetPage(MENU_SAVE_PAGE) != nullptr ? dynamic_cast<CEditBox*>(GetPage(MENU_SAVE_PAGE)->Find(GUI_KIND_EDITBOX, "game_name")) : nullptr;
	if (field == nullptr)
		return;
	// Setting the editor's text is followed by a refresh of the field, as the two are separate
	// objects.
	field->GetEditor().SetText(name);
	field->RefreshText();
}

void CGameMenu::OnSaveEntryClicked(const CGuiObject* button)
{
	for (std::size_t entry = 0; entry < m_Entries.size() && entry < m_Listed.size(); ++entry)
	{
		// One handler serves the buttons of all the rows, so the pointer of the clicked button
		// tells which row it was. A click only fills in the name; writing still takes the save
		// button.
		if (SaveEntryButton(*m_Entries[entry]) == button)
			SetNameField(m_Listed[entry]);
	}
}

std::string CGameMenu::MakeSaveName(const std::string& typed)
{
	std::string name = StringTrim(typed);
	StringToAscii(name);
	// Tested before the extension is added, so that blank input stays empty instead of becoming a
	// file with nothing but an extension.
	if (name.empty())
		return name;
	const std::size_t dot = name.rfind('.');
	// "v1.2" ends in ".2", which is not the extension, so the extension is added after it. A dot
	// in first place does not count either: typing just the extension gives it twice, the first
	// serving as the name.
	if (dot == std::string::npos || dot == 0 || name.substr(dot) != CSaveGameFiles::EXTENSION)
		name += CSaveGameFiles::EXTENSION;
	return name;
}

void CGameMenu::OnSaveButton()
{
	const std::string name = MakeSaveName(GetNameField());
	if (name.empty())
		return;
	std::string path;
	std::string error;
	if (!CSaveGameFiles::MakePath(name, path, error))
	{
		ShowInfo(Localise("SAVE_NAME_REFUSED_TITLE"), error);
		return;
	}
	// Nothing is written over an existing file at this point; the dialog gets this menu and the
	// name, and the menu stays open behind it.
	if (CVirtualFileSystem::FileExists(path))
	{
		m_State.AddPopup(std::make_unique<CSaveConfirmDialog>(*this, *m_State.GetGui(), name));
		return;
	}
	// After a failure the menu stays open with the typed name, so the player can try again.
	if (WriteSaveGame(name))
		Dismiss();
}

bool CGameMenu::WriteSaveGame(const std::string& name)
{
	std::string path;
	std::string error;
	// Save puts its reason into the error text, which the capture by reference carries out to the
	// log line and the info box below.
	if (m_State.WriteWithClockStopped([&] { return CSaveGameFiles::Save(name, path, error); }))
	{
		CLog("orvidler", __LINE__, LOG_GAME) << "Saved the game as " << name << std::endl;
		CMessageParameterList parameters;
		parameters.Add("NAME", name);
		CMessageHandler* handler = CMessageHandler::GetInstance();
		handler->DisplayMessage(CMessageValue(handler->GetMessageType("GAMESAVED"), parameters, m_State.GetPlayerTag(), 0,
			nullptr, CCountryTag(), 0, std::string()));
		return true;
	}
	CLog("orvidler", __LINE__, LOG_ERROR) << "Failed to write save file " << name << " File exception: " << error << std::endl;
	ShowInfo(Localise("SAVE_FAILED_TITLE"), Localise1("SAVE_FAILED_DESC", "REASON", error));
	return false;
}

void CGameMenu::ShowInfo(const std::string& title, const std::string& description)
{
	auto dialog = std::make_unique<CMenuDialog>(*m_State.GetGui(), INFO_DIALOG_TYPE);
	dialog->SetTitle(title);
	dialog->SetDescription(description);
	dialog->Centre(*m_State.GetGui());
	// The popup list of the state takes ownership, so the dialog must not be used after this.
	m_State.AddPopup(std::move(dialog));
}

void CGameMenu::ShowMessageSettings(int category)
{
	// Tested before the page is switched, so a menu without message settings stays as it is.
	if (m_Settings == nullptr)
		return;
	ShowPage(MENU_SETTINGS_PAGE);
	m_Settings->Show(category);
}

void CGameMenu::ShowAllMessageSettings()
{
	ShowMessageSettings(CMessageSettingsPage::ALL_CATEGORIES);
}

void CGameMenu::ShowQuitDialog()
{
	m_State.AddPopup(std::make_unique<CGameMenuDialog>(m_State, "QUIT"));
}

void CGameMenu::ShowResignDialog()
{
	m_State.AddPopup(std::make_unique<CGameMenuDialog>(m_State, "RESIGN"));
}

void CGameMenu::ShowGameEnd()
{
	CGameState* state = CGameState::GetInstance();
	const CDate end = m_State.GetEndCheckDate();
	// Holds on each call from the end date onwards: the window is shown only if it is hidden, but
	// the game is paused every time.
	if (state->GetDate() >= end)
	{
		if (m_EndGame != nullptr && !m_EndGame->IsVisible())
			m_EndGame->Show();
		m_State.SetPausedByGame();
	}
	// The question belongs to the define END_DATE alone; with another end date, or once the player
	// plays on, only the window above applies.
	if (end != NBase::END_DATE || m_State.IsContinuingAfterEnd())
		return;
	// A question that was closed but is still in the popup list does not count, while an open one
	// keeps repeated calls from stacking a second on top.
	const auto asked = [](const CGameMenuDialog& question) { return question.GetKey() == MENU_END_KEY && !question.IsClosed(); };
	if (FindNewestPopup<CGameMenuDialog>(m_State.GetPopups(), asked) != nullptr)
		return;
	m_State.AddPopup(std::make_unique<CGameMenuDialog>(m_State, MENU_END_KEY));
	m_State.SetPausedByGame();
}
