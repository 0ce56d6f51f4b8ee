// The game-setup screen's options, players, start checks, tooltips, play button and chat.
#include "frontend/GameSetup.h"

#include "chat/ChatBuffer.h"
#include "chat/ChatMessageCommand.h"
#include "chat/StandardChatLine.h"
#include "chat/SystemChatLine.h"
#include "core/InterfaceClock.h"
#include "core/InlineCodes.h"
#include "country/Country.h"
#include "country/Government.h"
#include "country/Monarch.h"
#include "dialogs/ViewContext.h"
#include "frontend/FrontEndIdler.h"
#include "frontend/NetworkRole.h"
#include "frontend/SaveGameTransfer.h"
#include "gamestate/AddPlayerCommand.h"
#include "gamestate/GameState.h"
#include "gamestate/GameplaySettings.h"
#include "gamestate/SetGameplayOptionsCommand.h"
#include "gamestate/SetRandomCommand.h"
#include "gamestate/StartGameCommand.h"
#include "graphics/TextWrap.h"
#include "gui/DeclaredControls.h"
#include "gui/EditBox.h"
#include "gui/GuiEventHandler.h"
#include "gui/TextEditor.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/TextBox.h"
#include "gui/WindowHandle.h"
#include "network/Session.h"
#include "rules/DateTexts.h"
#include "rules/Localise.h"

#include <algorithm>

// A player in the players tab: a shield with the country, the name and the progress of a saved game; the host's
// rows of other players also kick and ban.
struct CGameSetup::SPlayerEntry : public CWindowHandle
{
	// The server flag only picks the row's window. The tag starts as a default one and gets its
	// value later, from OnPlayerCountryChanged.
	SPlayerEntry(CViewContext& context, const CPlayerInfo& player, bool server)
		: CWindowHandle(context.GetGui(), context.GetGuiParent(), server ? "multiplayer_entry_server" : "multiplayer_entry")
		, name(player.GetName())
		, machineId(player.GetMachineId())
	{
	}

	std::string name;
	// The key by which later reports about a player (disconnect, new country, save progress) find
	// the row.
	int32_t machineId;
	// The shield's click handler reads this through the entry when it is clicked, so a change of
	// country needs no new binding.
	CCountryTag tag;
	CControlBindings bindings;
};

namespace
{
constexpr const char* GAME_SETUP_OPTION_ARROWS[] = {"difficulty_prev", "difficulty_next", "aiaggressiveness_prev",
	"aiaggressiveness_next"};
// The chat rows are measured this much narrower than their text box.
constexpr int GAME_SETUP_CHAT_MARGIN = 10;
// Y and W are not hex digits, so the escape ends at A7 and the letter stays a character of its
// own; a letter such as B would be swallowed by the escape.
constexpr const char GAME_SETUP_COLOUR_YELLOW[] = "\xA7Y";
constexpr const char GAME_SETUP_COLOUR_WHITE[] = "\xA7W";

bool IsGameSetupClient()
{
	return GetNetworkRole() == NETWORK_ROLE_CLIENT;
}

// These are the values in force, difficulty first and aggressiveness second. The two cyclers hold
// what the option window shows, which may differ until the window is closed.
const CGameplaySettings& GameSetupOptions()
{
	return CGameState::GetInstance()->GetGameplaySettings();
}
}

// Draws the cyclers' texts, not the game state's values, so a caller that wants the latter must
// set the cyclers first. A client sees the options but its arrows are disabled.
void CGameSetup::RefreshOptions()
{
	if (m_OptionWindow == nullptr)
		return;
	SetElementText(FindElement(*m_OptionWindow, "difficulty_box"), m_Difficulty.GetText());
	SetElementText(FindElement(*m_OptionWindow, "aiaggressiveness_box"), m_Aggressiveness.GetText());
	for (const char* name : GAME_SETUP_OPTION_ARROWS)
		if (auto* arrow = dynamic_cast<CGuiControl*>(m_OptionWindow->FindButton(name)))
		{
			if (IsGameSetupClient())
				arrow->Disable();
			else
				arrow->Enable();
		}
}

// Brings the cyclers in line with the game state and reports only what differs. With difficulty at
// 2 here and 1 in the state, one chat line appears for it, and none for an aggressiveness that
// already matches.
void CGameSetup::SyncOptionsFromGameState()
{
	const std::pair<COptionCycler*, int> options[] = {{&m_Difficulty, GameSetupOptions().GetFirst()},
		{&m_Aggressiveness, GameSetupOptions().GetSecond()}};
	for (const auto& [cycler, value] : options)
	{
		if (cycler->GetIndex() == value)
			continue;
		// Set before reporting, because the chat line takes the new value's text from the cycler
		// itself.
		cycler->SetIndex(value);
		ReportOptionChange(*cycler);
	}
	RefreshOptions();
}

void CGameSetup::ReportOptionChange(const COptionCycler& cycler)
{
	AddChatLine(Localise2("OPTION_CHANGED", "FROM", cycler.GetLabel(), "TO", cycler.GetText()), false);
}

// Starts from the values in force, so that CloseOptionWindow, which compares the cyclers with
// them, finds only what was changed since.
void CGameSetup::OpenOptionWindow()
{
	if (m_OptionWindow == nullptr)
		return;
	m_Difficulty.SetIndex(GameSetupOptions().GetFirst());
	m_Aggressiveness.SetIndex(GameSetupOptions().GetSecond());
	m_OptionWindow->Show();
	m_OptionWindow->BringToFront();
	RefreshOptions();
}

// Commits the window: the changes are reported in chat and the values go out as a command.
// CancelOptionWindow is the way out that posts nothing.
void CGameSetup::CloseOptionWindow()
{
	if (m_OptionWindow != nullptr)
		m_OptionWindow->Hide();
	// The comparison has to come before the command is posted, since it needs the old values still
	// in the game state.
	if (GameSetupOptions().GetFirst() != m_Difficulty.GetIndex())
		ReportOptionChange(m_Difficulty);
	if (GameSetupOptions().GetSecond() != m_Aggressiveness.GetIndex())
		ReportOptionChange(m_Aggressiveness);
	// A client never posts options. The vector's order must match the game state's, difficulty and
	// then aggressiveness.
	if (!IsGameSetupClient())
		Post(std::make_unique<CSetGameplayOptionsCommand>(std::vector<int>{m_Difficulty.GetIndex(), m_Aggressiveness.GetIndex()},
			GetNetworkRole() == NETWORK_ROLE_SINGLE));
}

void CGameSetup::CancelOptionWindow()
{
	if (m_OptionWindow != nullptr)
		m_OptionWindow->Hide();
	m_Difficulty.SetIndex(GameSetupOptions().GetFirst());
	m_Aggressiveness.SetIndex(GameSetupOptions().GetSecond());
	RefreshOptions();
}

// An empty player list needs its own check: in single player GetStartProblem would loop over
// nothing and report no problem.
bool CGameSetup::CanStart() const
{
	const CList<CPlayerInfo>& players = CGameState::GetInstance()->GetPlayers();
	if (players.IsEmpty() || !GetStartProblem().empty() || !m_Transfer->IsSettled())
		return false;
	return true;
}

// Gives the text of the first problem found, or an empty string when there is none. CanStart tests
// it for emptiness and the play button shows it as its tooltip.
std::string CGameSetup::GetStartProblem() const
{
	const CList<CPlayerInfo>& players = CGameState::GetInstance()->GetPlayers();
	const bool multiplayer = GetNetworkRole() != NETWORK_ROLE_SINGLE;
	// A host still alone has a count of 1 and gets this message, before the countries are looked
	// at.
	if (multiplayer && players.GetCount() < 2)
		return Localise("MP_FEW_PLAYERS");
	for (const CPlayerInfo& player : players)
	{
		if (!player.GetTag().IsValid())
			return Localise(multiplayer ? "NOT_SELECT" : "NOT_SELECT_SP");
		const CCountry* country = player.GetTag().GetCountry();
		// A valid tag is not enough: a country without provinces in the present game state cannot
		// be played.
		if (country == nullptr || country->GetNumOwnedProvinces() == 0)
			return Localise1("NOT_EXIST", "TAG", player.GetTag().GetName());
	}
	return std::string();
}

void CGameSetup::Play()
{
	// The lobby panel gets the first chance. When it reports that it launched the hosted game,
	// nothing is posted from here.
	if (CFrontEndPanel* lobby = GetOwner().GetPanel(CFrontEndIdler::PANEL_LOBBY); lobby != nullptr && lobby->LaunchHostedGame())
		return;
	// Taken from the game state and not from the cyclers, so choices in an option window that is
	// still open do not slip in. Posted ahead of the start commands.
	if (GetNetworkRole() == NETWORK_ROLE_HOST)
		Post(std::make_unique<CSetGameplayOptionsCommand>(std::vector<int>{GameSetupOptions().GetFirst(), GameSetupOptions().GetSecond()},
			false));
	StartLaunchedGame();
}

void CGameSetup::StartLaunchedGame()
{
	// The clock is read once and its seed travels in the command, which must precede the start so
	// that the game begins with it.
	Post(std::make_unique<CSetRandomCommand>(CInterfaceClock::GetClockSeed(), 0));
	Post(std::make_unique<CStartGameCommand>());
}

// Elements are told apart by their type names. The branches after the null check need a chosen
// country; the ones before it work without one.
CTooltipInfo CGameSetup::GetTooltip(const CGuiObject& element) const
{
	CTooltipInfo tooltip;
	const std::string name = element.GetTypeName();
	const CCountry* local = GetLocalCountry();
	if (name == "war_shield" || name == "shield")
	{
		// The map is keyed by the element itself, because many shields share one type name. A
		// shield that is not listed gets no text.
		const auto shield = m_ShieldCountries.find(&element);
		if (shield != m_ShieldCountries.end() && shield->second.tag.IsValid())
			tooltip.text = name == "shield" ? Localise1("SHORTCUT_SHIELD", "TAG", shield->second.tag.GetName())
											: shield->second.tag.GetName();
	}
	else if (name == "play_button")
		tooltip.text = GetStartProblem();
	else if (name == "button_kick")
		tooltip.text = Localise("TIP_KICK");
	else if (name == "button_ban")
		tooltip.text = Localise("TIP_BAN");
	else if (local == nullptr)
		return tooltip;
	else if (name == "selected_ruler")
		tooltip.text = GetRulerTooltip(*local);
	else if (name == "selected_fog")
		tooltip.text = GetGovernmentTooltip(*local);
	else if (name == "military_value")
		tooltip.text = Localise1Text("TIP_MILITARY_RATING", "VALUE", local->GetMilitaryRating());
	else if (name == "economy_value")
		tooltip.text = Localise1Text("TIP_ECONOMY_RATING", "VALUE", local->GetEconomyRating());
	else if (name == "diplomacy_value")
		tooltip.text = Localise1Text("TIP_DIPLOMACY_RATING", "VALUE", local->GetDiplomacyRating());
	return tooltip;
}

void CGameSetup::OnPlayerConnected(const CPlayerInfo& player)
{
	CViewContext* context = GetContext();
	auto* list = dynamic_cast<CListBox*>(FindElementIn({"right_window", "multiplayer"}, "multiplayer_list"));
	if (GetNetworkRole() == NETWORK_ROLE_SINGLE || context == nullptr || list == nullptr)
		return;
	// True only for rows of other players on a machine that is not a client, so the host's own row
	// has no kick or ban button.
	const bool server = !IsGameSetupClient() && player.GetMachineId() != m_LocalPlayer.GetMachineId();
	// The row is held by raw pointer in both the list and m_PlayerEntries. OnPlayerDisconnected
	// takes it out of both and deletes it.
	auto* entry = new SPlayerEntry(*context, player, server);
	if (CFixedWindow* window = entry->GetWindow())
	{
		SetElementText(FindElement(*window, "name"), CInlineCodes::Strip(player.GetName()));
		// No country is known yet, so the flag is that of a default tag.
		CViewContext::SetFlagElement(window->FindButton("player_shield"), CCountryTag().GetIndex());
		entry->bindings.Bind(window->FindButton("player_shield"), [this, entry] { LookAtCapital(entry->tag); });
		if (server)
		{
			entry->bindings.Bind(window->FindButton("button_kick"), [this, entry] { RemovePlayer(*entry, false); });
			entry->bindings.Bind(window->FindButton("button_ban"), [this, entry] { RemovePlayer(*entry, true); });
		}
	}
	entry->SetScope(TOOLTIP_SCOPE);
	// A player can join while the screen is hidden; the new row must then stay hidden too.
	if (m_Root != nullptr && m_Root->IsVisible())
		entry->Show();
	else
		entry->Hide();
	list->AddItem(entry, true);
	m_PlayerEntries.push_back(entry);
	RefreshPlayerCount();
	AddChatLine(Localise1("PLR_CONNECT", "NAME", CInlineCodes::Strip(player.GetName())), false);
	// Comes after the row is in m_PlayerEntries, so that ShowSaveProgress has a row to write the
	// progress to.
	if (player.GetMachineId() != m_LocalPlayer.GetMachineId())
		m_Transfer->SendToLatePlayer(player.GetMachineId());
}

void CGameSetup::OnPlayerDisconnected(const CPlayerInfo& player)
{
	auto* list = dynamic_cast<CListBox*>(FindElementIn({"right_window", "multiplayer"}, "multiplayer_list"));
	const auto found = std::find_if(m_PlayerEntries.begin(), m_PlayerEntries.end(),
		[&player](const SPlayerEntry* entry) { return entry->machineId == player.GetMachineId(); });
	// A machine without a row is ignored, so a second report of the same loss adds no second chat
	// line.
	if (GetNetworkRole() == NETWORK_ROLE_SINGLE || list == nullptr || found == m_PlayerEntries.end())
		return;
	// Copied out first, because the erase below invalidates the iterator. The row leaves the list
	// before it is deleted, so the list never holds a dead pointer.
	SPlayerEntry* entry = *found;
	m_Transfer->ForgetPlayer(entry->machineId);
	m_PlayerEntries.erase(found);
	list->RemoveItem(entry, true);
	delete entry;
	AddChatLine(Localise1("PLR_DISC", "NAME", CInlineCodes::Strip(player.GetName())), false);
	RefreshPlayerCount();
}

void CGameSetup::OnPlayerCountryChanged(const CPlayerInfo& player)
{
	if (GetNetworkRole() == NETWORK_ROLE_SINGLE)
		return;
	for (SPlayerEntry* entry : m_PlayerEntries)
	{
		if (entry->machineId != player.GetMachineId() || entry->GetWindow() == nullptr)
			continue;
		entry->tag = player.GetTag();
		CViewContext::SetFlagElement(entry->GetWindow()->FindButton("player_shield"), player.GetTag().GetIndex());
		SetElementText(FindElement(*entry->GetWindow(), "name"), CInlineCodes::Strip(player.GetName()) + " (" + player.GetTag().GetName() + ")");
	}
}

// Read from the rows and not from the game state. Single player makes no rows, so the result is
// then empty.
std::vector<int32_t> CGameSetup::GetOtherPlayerMachines() const
{
	std::vector<int32_t> machines;
	for (const SPlayerEntry* entry : m_PlayerEntries)
		if (entry->machineId != m_LocalPlayer.GetMachineId())
			machines.push_back(entry->machineId);
	return machines;
}

// The half rounds to the nearest whole percent: 0.256 becomes 25.6, then 26.1, and shows as 26%. A
// machine without a row is passed over.
void CGameSetup::ShowSaveProgress(int32_t machine, float fraction)
{
	for (SPlayerEntry* entry : m_PlayerEntries)
		if (entry->machineId == machine && entry->GetWindow() != nullptr)
			SetElementText(FindElement(*entry->GetWindow(), "save_progress"),
				std::to_string(static_cast<int>(fraction * 100.0f + 0.5f)) + "%");
}

// Cuts the connection if there is a session, then posts the player's removal and tells the others.
// The row itself goes only in OnPlayerDisconnected.
void CGameSetup::RemovePlayer(SPlayerEntry& entry, bool ban)
{
	CSession* session = GetSession();
	if (session != nullptr)
	{
		// A ban is added to the drop, not used in its place, and is set first so that it already
		// holds when the machine is dropped.
		if (ban)
			session->BanMachine(entry.machineId);
		session->DropMachine(entry.machineId);
	}
	// Copied because the row may be deleted once the removal is handled; the entry should not be
	// touched after that command is posted.
	const std::string name = entry.name;
	Post(std::make_unique<CAddPlayerCommand>(name, entry.machineId, false));
	SendSystemLine(Localise1(ban ? "PLAYER_BANNED" : "PLAYER_KICKED", "NAME", name));
}

// Posted as a command, unlike AddChatLine, which writes only to this screen's own list.
void CGameSetup::SendSystemLine(const std::string& text)
{
	Post(std::make_unique<CChatMessageCommand>(std::make_unique<CSystemChatLine>(text), m_ChatBuffer.get()));
}

// The line is sent when the edit box is deactivated. The handler is kept in a member because the
// editor is given only a raw pointer to it.
void CGameSetup::BindChat()
{
	auto* edit = dynamic_cast<CEditBox*>(FindElementIn({"bottom_window"}, "lobby_chat_edit"));
	if (edit == nullptr)
		return;
	m_ChatEditHandler = std::make_unique<CGuiEventHandler>(SGuiHandlers{.onDeactivate = [this] { SendChat(); }});
	edit->GetEditor().Connect(m_ChatEditHandler.get());
}

void CGameSetup::SendChat()
{
	auto* edit = dynamic_cast<CEditBox*>(FindElementIn({"bottom_window"}, "lobby_chat_edit"));
	if (edit == nullptr)
		return;
	const std::string text = edit->GetEditor().GetText();
	// Leaving the box also deactivates it, so text made of blanks alone is not sent. It stays in
	// the box.
	if (text.find_first_not_of(" \t\r\n") == std::string::npos)
		return;
	Post(std::make_unique<CChatMessageCommand>(std::make_unique<CStandardChatLine>(text, m_LocalPlayer.GetName()), m_ChatBuffer.get()));
	// Without this the next deactivation would send the same line again.
	edit->GetEditor().SetText(std::string());
	edit->RefreshText();
}

void CGameSetup::OnChatLine(const CChatLine& line)
{
	AddChatLine(line.GetText(), false);
}

// Counts the rows in the list, so it has to be called after a row is added or removed.
void CGameSetup::RefreshPlayerCount()
{
	auto* list = dynamic_cast<CListBox*>(FindElementIn({"right_window", "multiplayer"}, "multiplayer_list"));
	if (m_RightWindow != nullptr && list != nullptr)
		SetElementText(FindElement(*m_RightWindow, "tab_players_number"), std::to_string(list->GetItemCount()));
}

// Single player shows no chat, so a line is dropped there unless it is forced.
void CGameSetup::AddChatLine(const std::string& text, bool force)
{
	if (GetNetworkRole() == NETWORK_ROLE_SINGLE && !force)
		return;
	// Kept unwrapped, and before the controls are looked up, so the line is remembered even when
	// there is no list to show it.
	m_ChatLines.push_back(text);
	auto* chat = dynamic_cast<CListBox*>(FindElementIn({"bottom_window"}, "chatlog"));
	CViewContext* context = GetContext();
	if (chat == nullptr || context == nullptr)
		return;
	for (const SWrappedLine& line : WrapForRow(*context, "lobby_chat_text", "messagelogtext", GAME_SETUP_CHAT_MARGIN, text))
	{
		auto* row = new CWindowHandle(context->GetGui(), context->GetGuiParent(), "lobby_chat_text");
		if (row->GetWindow() != nullptr)
			SetElementText(FindElement(*row->GetWindow(), "messagelogtext"), line.text);
		row->Show();
		chat->AddItem(row, false);
	}
	// Wrapped lines add several rows: the oldest go until the list is back within the buffer's size.
	while (chat->GetItemCount() > CHAT_LINES)
	{
		// New rows are appended, so the front one is the oldest. A text wrapped into three rows on
		// a full list takes three turns. The rows are deleted here, after they have left the list.
		CWindowHandle* oldest = chat->GetRows().front();
		chat->RemoveItem(oldest, false);
		delete oldest;
	}
	chat->Refresh();
	chat->Show();
	// Done last, when the trimmed list has been refreshed, so that the newest row is the one in
	// view.
	chat->ScrollToEnd();
}

std::string CGameSetup::GetRulerTooltip(const CCountry& country) const
{
	const CMonarch& monarch = country.GetMonarch();
	return country.GetRulerTitle() + " " + monarch.GetName() + "\n" + Localise1Text("COURT_ADM", "VALUE", monarch.GetADM()) +
		"\n" + Localise1Text("COURT_DIP", "VALUE", monarch.GetDIP()) + "\n" +
		Localise1Text("COURT_MIL", "VALUE", monarch.GetMIL());
}

std::string CGameSetup::GetGovernmentTooltip(const CCountry& country) const
{
	std::string text = GAME_SETUP_COLOUR_YELLOW + country.GetGovernmentName() + GAME_SETUP_COLOUR_WHITE + "\n";
	const CGovernment* government = country.GetGovernment();
	if (government == nullptr)
		return text;
	// A government without a term has a duration of 0 and gets no election line.
	if (const int years = government->GetDuration(); years > 0)
	{
		CDate next = country.GetLastElection();
		// Widened to 64 bits before the multiplication, so a long term cannot overflow an int.
		next.AddHours(int64_t{years} * CDate::HOURS_PER_YEAR);
		text += Localise("NEXT_ELECTION") + ": " + GAME_SETUP_COLOUR_YELLOW + DateToLongText(next) + GAME_SETUP_COLOUR_WHITE + "\n";
	}
	return text + government->GetTooltip(country.GetTag());
}
