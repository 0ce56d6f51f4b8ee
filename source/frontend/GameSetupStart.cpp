// The game-setup screen's start: the date widget, the bookmarks, the saved games and the choice of a country.
#include "frontend/GameSetup.h"

#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/VirtualFileSystem.h"
#include "country/Country.h"
#include "dialogs/ViewContext.h"
#include "frontend/BookmarkEntry.h"
#include "frontend/FrontEndIdler.h"
#include "frontend/NetworkRole.h"
#include "frontend/SaveGameEntry.h"
#include "frontend/SaveGameTransfer.h"
#include "gamestate/Bookmark.h"
#include "gamestate/BookmarkList.h"
#include "gamestate/ClearBookmarkCommand.h"
#include "gamestate/GameState.h"
#include "gamestate/ResetGameCommand.h"
#include "gamestate/SaveGameFiles.h"
#include "gamestate/SelectBookmarkCommand.h"
#include "gamestate/SetControllerCommand.h"
#include "gamestate/SetHistoricalDateCommand.h"
#include "gui/CheckBox.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/ListBox.h"
#include "map/Province.h"
#include "rules/DateTexts.h"
#include "rules/Localise.h"
#include "rules/Settings.h"

#include <algorithm>
#include <utility>

namespace
{
// A step is given either in hours or in months, with the other left at 0.
struct SGameSetupDateStep
{
	const char* button;
	int64_t hours;
	int months;
};

// The buttons of the date widget: 100, 10 and 1 years of 365 days, a calendar month, a day.
constexpr SGameSetupDateStep GAME_SETUP_DATE_STEPS[] = {
	{"year_up1", 876000, 0}, {"year_down1", -876000, 0}, {"year_up2", 87600, 0}, {"year_down2", -87600, 0},
	{"year_up3", 8760, 0}, {"year_down3", -8760, 0}, {"month_up", 0, 1}, {"month_down", 0, -1},
	{"day_up", CDate::HOURS_PER_DAY, 0}, {"day_down", -CDate::HOURS_PER_DAY, 0}};
// The map modes of the country choice, and of a plain start date.
constexpr int GAME_SETUP_CHOICE_MAP_MODE = 1;
constexpr int GAME_SETUP_DATE_MAP_MODE = 13;
constexpr int GAME_SETUP_DATE_SECONDARY_MODE = 0;
}

// A name that is not in the table gives the date back unchanged, which PressDateButton takes as
// nothing to do. The limits are not applied here. For example, year_up2 adds 87600 hours, which is
// 3650 days.
CDate CGameSetup::StepDate(const std::string& button, const CDate& date)
{
	CDate moved = date;
	for (const SGameSetupDateStep& step : GAME_SETUP_DATE_STEPS)
	{
		if (button != step.button)
			continue;
		// Months differ in length, so they cannot be given as hours and go through the calendar.
		if (step.months != 0)
			moved.AddMonths(step.months);
		else
			moved.AddHours(step.hours);
	}
	return moved;
}

// The first date is allowed and the last is not. With a limit of 2 January, that day and later
// ones become 1 January.
CDate CGameSetup::ClampDate(const CDate& date) const
{
	if (date < m_MinDate)
		return m_MinDate;
	if (date >= m_MaxDate)
		return CDate(m_MaxDate.GetHours() - CDate::HOURS_PER_DAY);
	return date;
}

// Leaves m_SelectedDate alone: the new date goes out as a command, and a client does not post it.
void CGameSetup::PressDateButton(const std::string& button)
{
	const CDate moved = StepDate(button, m_SelectedDate);
	// An unchanged date does nothing; a date that only the limits hold back still asks for it.
	if (moved == m_SelectedDate)
		return;
	PlaySound("click");
	// On the last allowed day, year_up1 lands far past the limit and is brought back to that same
	// day; the command is posted all the same.
	const CDate date = ClampDate(moved);
	Post(std::make_unique<CClearBookmarkCommand>());
	if (GetNetworkRole() != NETWORK_ROLE_CLIENT)
		Post(std::make_unique<CSetHistoricalDateCommand>(date));
}

int CGameSetup::GetShownYear(const CDate& date)
{
	return date.GetYear();
}

void CGameSetup::RefreshYearLabel()
{
	SetElementText(FindElementIn({"top_window"}, "year_label"), Localise1Text("WORLD_YEAR", "YEAR", GetShownYear(m_SelectedDate)));
	SetElementText(FindElementIn({"left_window"}, "start_date"), DateToLongText(m_SelectedDate));
	m_YearLabelDirty = true;
}

// Going back to the bookmarks gives up a loaded save. A game that did not come from one needs no
// reset.
void CGameSetup::ShowBookmarks()
{
	if (CFixedWindow* bookmarks = FindWindow({"left_window", "bookmarks"}))
		bookmarks->Show();
	if (CGameState::GetInstance()->IsLoadedFromSave())
		Post(std::make_unique<CResetGameCommand>(false));
}

// Rebuilds the whole list, bookmarks first and saved games below them. A client sees the same rows
// but cannot choose any.
void CGameSetup::FillStartList()
{
	auto* list = dynamic_cast<CListBox*>(FindElementIn({"left_window", "bookmarks"}, "bookmarks_list"));
	CViewContext* context = GetContext();
	// Both vectors point at rows that DeleteAllItems is about to destroy, so they are emptied
	// first.
	m_BookmarkEntries.clear();
	m_SaveEntries.clear();
	if (list == nullptr || context == nullptr)
		return;
	list->DeleteAllItems();
	for (const CBookmark& bookmark : GetBookmarks().GetAll())
	{
		auto* entry = new CBookmarkEntry(
			*context, bookmark, [this](const CBookmark& chosen) { Post(std::make_unique<CSelectBookmarkCommand>(chosen)); });
		if (GetNetworkRole() == NETWORK_ROLE_CLIENT)
			entry->DisableChoice();
		entry->SetScope(TOOLTIP_SCOPE);
		m_BookmarkEntries.push_back(entry);
		list->AddItem(entry, false);
	}
	// This only fills m_SaveEntries; the rows join the list in the loop below.
	ListSaveGames();
	for (CSaveGameEntry* entry : m_SaveEntries)
		list->AddItem(entry, false);
	list->Refresh();
}

// The caller must have checked the view context, which is dereferenced here without a test.
void CGameSetup::ListSaveGames()
{
	const std::string folder = CSaveGameFiles::GetFolder();
	std::vector<std::string> names;
	// Until the file system is started the names stay empty and no rows are made.
	if (CVirtualFileSystem::IsStarted())
		CVirtualFileSystem::GetFiles(folder.c_str(), names, CSaveGameFiles::EXTENSION, nullptr);
	std::vector<std::pair<int64_t, std::string>> dated;
	for (const std::string& name : names)
		dated.emplace_back(CVirtualFileSystem::GetLastModTime((folder + name).c_str()), name);
	// Newest first. Files of the same time keep the order in which they were found: times 10, 30,
	// 30 become 30, 30, 10, with the two 30s not swapped.
	std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
	CSaveGameEntry::SActions actions{[this](CSaveGameEntry& entry) { OnSaveGameChecked(entry); },
		[this](CSaveGameEntry& entry) { OnSaveGameShield(entry); }};
	for (const auto& [time, name] : dated)
	{
		auto* entry = new CSaveGameEntry(*GetContext(), name, actions);
		if (GetNetworkRole() == NETWORK_ROLE_CLIENT)
			entry->DisableChoice();
		entry->SetScope(TOOLTIP_SCOPE);
		m_SaveEntries.push_back(entry);
	}
}

// Goes back to the earliest date. The rebuild flag forces the reset even if the date already
// matches, as it can after a save from that very day.
void CGameSetup::ReturnToStartDate(bool rebuild)
{
	m_BookmarkName.clear();
	m_SelectedDate = m_MinDate;
	CGameState* state = CGameState::GetInstance();
	if (rebuild || state->GetDate() != m_SelectedDate)
	{
		// The date is set before the reset, so that the game is rebuilt for the start date.
		state->SetDate(m_SelectedDate);
		GetOwner().ResetGame(false, false);
	}
	state->RefreshDerivedState();
	GetOwner().RefreshMapModes(GAME_SETUP_DATE_MAP_MODE, GAME_SETUP_DATE_SECONDARY_MODE);
	CSettings::GetInstance()->GetMapRenderingOptions().SetAllowedFlags(CSetHistoricalDateCommand::START_DATE_RENDER_FLAGS);
	RefreshYearLabel();
}

void CGameSetup::SelectBookmark(const CBookmark& bookmark)
{
	for (CSaveGameEntry* entry : m_SaveEntries)
	{
		// Deselected before it is unchecked, because OnSaveGameChecked posts a reset for an
		// unchecked entry that is still selected.
		entry->SetSelected(false);
		entry->UncheckQuietly();
	}
	m_BookmarkName = bookmark.GetName();
	const bool single = GetNetworkRole() == NETWORK_ROLE_SINGLE;
	// A bookmark outside the allowed range is moved to its nearest allowed day. A client does not
	// post the date.
	if (GetNetworkRole() != NETWORK_ROLE_CLIENT)
		Post(std::make_unique<CSetHistoricalDateCommand>(ClampDate(bookmark.GetDate())));
	if (single)
		SetElementText(FindElementIn({"bottom_window"}, "scenario_description"), bookmark.GetDescription());
	FillShortcuts(bookmark.GetCountries());
	GetOwner().RefreshMapModes(GAME_SETUP_CHOICE_MAP_MODE, GAME_SETUP_CHOICE_MAP_MODE);
}

// Also empties the shortcuts, by filling them from an empty list.
void CGameSetup::ClearBookmark()
{
	m_BookmarkName.clear();
	SetElementText(FindElementIn({"bottom_window"}, "scenario_description"), std::string());
	FillShortcuts({});
}

void CGameSetup::FillShortcuts(const std::vector<CCountryTag>& countries)
{
	auto* list = dynamic_cast<CListBox*>(FindElementIn({"shortcut_window"}, "countries"));
	CViewContext* context = GetContext();
	if (list == nullptr || context == nullptr)
		return;
	// The bindings and the shield map refer to elements of the old rows, so they must go before
	// the rows are deleted. Otherwise GetTooltip could match a stale pointer.
	m_ShortcutBindings.Clear();
	// The map also holds shields that are not shortcuts; those stay.
	std::erase_if(m_ShieldCountries, [](const auto& shield) { return shield.second.shortcut; });
	list->DeleteAllItems();
	for (const CCountryTag& tag : countries)
	{
		auto* entry = new CWindowHandle(context->GetGui(), context->GetGuiParent(), "interesting_country");
		if (CFixedWindow* window = entry->GetWindow())
		{
			CGuiObject* shield = window->FindButton("shield");
			CViewContext::SetFlagElement(shield, tag.GetIndex());
			SetElementText(FindElement(*window, "name"), tag.GetName());
			// The tag is captured by value: the click comes long after the caller's vector may be
			// gone.
			m_ShortcutBindings.Bind(shield, [this, tag] { ChooseShortcut(tag); });
			m_ShortcutBindings.Bind(window->FindButton("shortcut_plate"), [this, tag] { ChooseShortcut(tag); });
			m_ShieldCountries[shield] = SShield{tag, true};
		}
		entry->SetScope(TOOLTIP_SCOPE);
		entry->Show();
		list->AddItem(entry, false);
	}
	list->Refresh();
	list->Show();
}

void CGameSetup::ChooseShortcut(const CCountryTag& tag)
{
	if (!tag.IsValid())
	{
		CLog("gamesetup", __LINE__, LOG_ERROR) << "Atempted to select an invalid tag using a shortcut." << std::endl;
		return;
	}
	ChooseCountry(tag);
	LookAtCapital(tag);
}

// Only asks for the country, naming the one played now and this machine. The choice takes effect
// when the command is carried out.
void CGameSetup::ChooseCountry(const CCountryTag& tag)
{
	Post(std::make_unique<CSetControllerCommand>(tag, CGameState::GetInstance()->GetPlayerTag(), m_LocalPlayer.GetMachineId()));
}

void CGameSetup::OnProvinceClicked(CProvince& province)
{
	// A province without an owner offers no country to choose, so the click is ignored without a
	// sound.
	if (!province.GetOwner().IsValid())
		return;
	ChooseCountry(province.GetOwner());
	PlaySound("click");
}

// Does nothing for an invalid tag, a missing country or a capital that is not found, so it can be
// called for a player who has not chosen yet.
void CGameSetup::LookAtCapital(const CCountryTag& tag)
{
	const CCountry* country = tag.IsValid() ? tag.GetCountry() : nullptr;
	if (country == nullptr)
		return;
	if (const CProvince* capital = CGameState::GetInstance()->FindProvince(country->GetCapital()))
		GetOwner().CenterCameraOn(*capital);
}

// Checking an entry clears the others and starts the choice of its file. It becomes selected only
// in OnChosenSaveLoaded.
void CGameSetup::OnSaveGameChecked(CSaveGameEntry& entry)
{
	if (!entry.IsChecked())
	{
		// Only a selected entry's save is loaded; unchecking one that never got that far leaves
		// nothing to reset.
		if (entry.IsSelected())
			Post(std::make_unique<CResetGameCommand>(false));
		return;
	}
	for (CSaveGameEntry* other : m_SaveEntries)
		if (other != &entry)
		{
			other->SetSelected(false);
			other->UncheckQuietly();
		}
	m_Transfer->Choose(entry.GetFileName());
}

// The shield has two uses: before the save is loaded a click checks its entry, and afterwards it
// picks the save's country.
void CGameSetup::OnSaveGameShield(CSaveGameEntry& entry)
{
	if (!entry.IsSelected() || !entry.GetTag().IsValid())
	{
		// An entry that is checked but not loaded yet is left alone, so repeated clicks do not
		// choose it again.
		if (!entry.IsChecked())
		{
			if (CCheckBox* box = entry.GetCheckBox())
				box->Check();
		}
		return;
	}
	const CCountry* country = entry.GetTag().GetCountry();
	if (CProvince* capital = country != nullptr ? CGameState::GetInstance()->FindProvince(country->GetCapital()) : nullptr)
	{
		// Goes the same way as a click on the map, so the country chosen is the capital's present
		// owner.
		OnProvinceClicked(*capital);
		GetOwner().CenterCameraOn(*capital);
	}
}

void CGameSetup::OnChosenSaveLoaded(bool host)
{
	CGameState* state = CGameState::GetInstance();
	m_BookmarkName.clear();
	ClearBookmark();
	state->RefreshDerivedState();
	GetOwner().RefreshMapModes(GAME_SETUP_CHOICE_MAP_MODE, GAME_SETUP_CHOICE_MAP_MODE);
	CSettings::GetInstance()->GetMapRenderingOptions().SetAllowedFlags(CSetHistoricalDateCommand::START_DATE_RENDER_FLAGS);
	// The save brings its own options. The cyclers follow them, and the differences are reported
	// in chat.
	SyncOptionsFromGameState();
	// Looked up by file name, and it may be missing: the list need not hold the save that was
	// loaded.
	const auto chosen = std::find_if(m_SaveEntries.begin(), m_SaveEntries.end(),
		[this](const CSaveGameEntry* entry) { return entry->GetFileName() == GetSaveName(); });
	CSaveGameEntry* entry = chosen != m_SaveEntries.end() ? *chosen : nullptr;
	if (entry != nullptr)
		entry->SetSelected(true);
	// Only the host takes the country stored with the save. Otherwise the camera just goes to the
	// country already being played.
	if (host && entry != nullptr && entry->GetTag().IsValid())
	{
		ChooseCountry(entry->GetTag());
		LookAtCapital(entry->GetTag());
	}
	else
		LookAtCapital(state->GetPlayerTag());
}

// No save is left marked, so the same one can be checked again for another try.
void CGameSetup::OnChosenSaveFailed(const std::string& error)
{
	for (CSaveGameEntry* entry : m_SaveEntries)
	{
		entry->SetSelected(false);
		entry->UncheckQuietly();
	}
	GetOwner().AddInfoPopup(Localise("GS_SAVE_FAILED"), error);
}

// Drops the save and its transfer first, then rebuilds the game at the start date, and last
// selects the first bookmark.
void CGameSetup::OnResetGame(bool clear)
{
	for (CSaveGameEntry* entry : m_SaveEntries)
	{
		entry->SetSelected(false);
		entry->UncheckQuietly();
	}
	m_Transfer->Drop();
	CGameState* state = CGameState::GetInstance();
	// Until this is cleared, ShowBookmarks would post another reset.
	state->ClearLoadedFromSave();
	if (clear)
		state->ClearPlayers();
	ReturnToStartDate(true);
	AddChatLine(Localise("REVERT_SAVE_CAL"), false);
	const std::vector<CBookmark>& bookmarks = GetBookmarks().GetAll();
	// Posted after the rebuild, so the bookmark's date replaces the start date. Without bookmarks
	// the start date stays, and a client posts nothing.
	if (!bookmarks.empty() && GetNetworkRole() != NETWORK_ROLE_CLIENT)
		Post(std::make_unique<CSelectBookmarkCommand>(bookmarks.front()));
}
