/*
 * Runs the game-setup screen, where players choose a start date, a country and the options before
 * a game. The constructor builds the windows and remembers their home positions; Activate then
 * settles the session and the local player, and Open shows the windows. Each Frame refreshes the
 * controls and moves the windows one step, toward home by default or outward once back or start is
 * requested. When Slide reports them out, LeaveScreen ends the session and returns to a menu, or
 * LaunchGame asks the front end to start.
 */
#include "frontend/GameSetup.h"

#include "application/GameApplication.h"
#include "application/SessionSetup.h"
#include "chat/ChatBuffer.h"
#include "core/Mouse.h"
#include "dialogs/ViewContext.h"
#include "frontend/FrontEndIdler.h"
#include "frontend/NetworkRole.h"
#include "frontend/SaveGameTransfer.h"
#include "frontend/SetupChatGuard.h"
#include "gamestate/AddPlayerCommand.h"
#include "gamestate/BookmarkList.h"
#include "gamestate/GameState.h"
#include "gamestate/SelectBookmarkCommand.h"
#include "gui/DeclaredControls.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiEventHandler.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/TextEditor.h"
#include "network/Command.h"
#include "network/Server.h"
#include "network/Session.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/Version.h"

#include <algorithm>

namespace
{
// How far each sliding window leaves its home: x, y.
constexpr SPoint GAME_SETUP_SLIDE_OFFSETS[] = {{-CGameSetup::SLIDE_SIDEWAYS, 0}, {CGameSetup::SLIDE_SIDEWAYS, 0},
	{0, -CGameSetup::SLIDE_SIDEWAYS}, {0, CGameSetup::SLIDE_DOWN}, {0, CGameSetup::SLIDE_DOWN}};
constexpr const char* GAME_SETUP_TABS[] = {"tab_country", "tab_description", "tab_players"};
// The first three entries follow the order of the tabs, so a tab's number also picks its panel.
// The last one replaces the country panel while no country is chosen.
constexpr const char* GAME_SETUP_PANELS[] = {"singleplayer", "country_description", "multiplayer", "no_player"};
constexpr int GAME_SETUP_NO_PLAYER_PANEL = 3;
constexpr int GAME_SETUP_TAB_FRAME_SELECTED = 2;
constexpr int GAME_SETUP_TAB_FRAME_OTHER = 1;
constexpr const char* GAME_SETUP_LOCAL_NAME = "MrHuman";

// A session of this machine alone, of that name.
std::unique_ptr<CSession> MakeGameSetupSession(const char* name)
{
	// The name goes to both the session and its game record; ResetToInitialSession later
	// recognises its own session by it.
	return CSessionSetup(name, CGameInfo(name, "NoAdress", 0, "game", 0, BASIC_TYPE_LOCAL), BASIC_TYPE_LOCAL).MakeSession();
}

bool IsGameSetupMultiplayer()
{
	// Host and client both count as multiplayer, so code that is for the host alone has to check
	// further.
	return GetNetworkRole() != NETWORK_ROLE_SINGLE;
}

// One coordinate moved toward the target by the step, stopping on it.
int MoveGameSetupCoordinate(int at, int target, int step)
{
	// With step 10, a window at 95 bound for 100 gets min(105, 100) = 100, and one at 30 bound for
	// 0 gets max(20, 0) = 20. A coordinate already on its target stays there.
	return at < target ? std::min(at + step, target) : std::max(at - step, target);
}
}

CGameSetup::CGameSetup(CFrontEndIdler& owner)
	: CFrontEndPanel(owner)
	, m_Difficulty("FE_DIFFICULTY", {std::begin(DIFFICULTY_KEYS), std::end(DIFFICULTY_KEYS)})
	, m_Aggressiveness("FE_AI_AGGRESSIVENESS", {std::begin(AGGRESSIVENESS_KEYS), std::end(AGGRESSIVENESS_KEYS)})
{
	// This player is provisional: Activate builds it again with the name and machine of the
	// session then in use.
	m_LocalPlayer = CPlayerInfo(owner.GetNetworkGameSettings().GetPlayerName(), CPlayerInfo::NO_MACHINE);
	if (const CSession* session = GetSession())
		m_LocalPlayer.SetMachineId(session->GetOwnMachineId());
	m_MinDate = NBase::START_DATE;
	m_MaxDate = NBase::END_DATE;
	m_ChatBuffer = std::make_unique<CChatBuffer>(std::string(), CChatBuffer::GAME_BUFFER_ID);
	m_ChatBuffer->AddListener(this);
	m_ChatBuffer->SetMaxLines(CHAT_LINES);
	// The session is looked up at each call, not captured, because the application's session is
	// replaced during the life of this screen. Without a session or a node the address is reported
	// as unknown.
	m_ChatGuard = std::make_unique<CSetupChatGuard>(CSetupChatGuard::Clock(), [this](int32_t machine) {
		const CSession* session = GetSession();
		const CServer* node = session != nullptr ? session->GetNode() : nullptr;
		return node != nullptr ? node->GetMachineAddress(machine) : CSetupChatGuard::UNKNOWN_ADDRESS;
	});
	m_ChatBuffer->SetSenderCheck(m_ChatGuard.get());
	m_Transfer = std::make_unique<CSaveGameTransfer>(*this);
	CGuiManager* gui = owner.GetGuiManager();
	// The chat buffer and the transfer are made before this return, so they exist even when the
	// screen has no windows.
	if (gui == nullptr || gui->FindType(ROOT_WINDOW) == nullptr)
		return;
	m_Root = gui->CreateWindow(ROOT_WINDOW);
	m_RightWindow = m_Root->GetSubWindow("right_window");
	BindControls();
	BindChat();
	m_Root->SetScope(TOOLTIP_SCOPE);
	BindTabs();
	BuildOptionWindow();
	SyncOptionsFromGameState();
	RefreshOptions();
	// Has to follow the creation of the windows and come before anything moves them, since their
	// positions at this moment become the homes of every later slide.
	StoreHomePositions();
	m_Root->Hide();
}

CGameSetup::~CGameSetup()
{
	// The handler is disconnected and the bindings are cleared while the controls they refer to
	// still exist; the windows are released last.
	StopListening();
	if (auto* edit = dynamic_cast<CEditBox*>(FindElementIn({"bottom_window"}, "lobby_chat_edit")))
		edit->GetEditor().Disconnect(m_ChatEditHandler.get());
	m_ChatBuffer.reset();
	m_Bindings.Clear();
	m_ShortcutBindings.Clear();
	if (m_OptionWindow != nullptr)
		m_OptionWindow->Release();
	if (m_Root != nullptr)
		m_Root->Release();
}

void CGameSetup::BindControls()
{
	CFixedWindow* bottom = FindWindow({"bottom_window"});
	if (bottom != nullptr)
	{
		m_Bindings.Bind(bottom->FindButton("back_button"), [this] { RequestBack(); });
		m_Bindings.Bind(bottom->FindButton("play_button"), [this] { Play(); });
		m_Bindings.Bind(bottom->FindButton("option_button"), [this] { OpenOptionWindow(); });
	}
	if (CFixedWindow* dates = FindWindow({"left_window", "datewidget"}))
	{
		// The lambda keeps only the pointer to the name, which is enough because string literals
		// live as long as the program.
		for (const char* name : {"year_up1", "year_down1", "year_up2", "year_down2", "year_up3", "year_down3", "month_up",
				 "month_down", "day_up", "day_down"})
			m_Bindings.Bind(dates->FindButton(name), [this, name] { PressDateButton(name); });
	}
	if (CFixedWindow* single = FindWindow({"right_window", "singleplayer"}))
		m_Bindings.Bind(single->FindButton("player_shield"),
			[this] { LookAtCapital(CGameState::GetInstance()->GetPlayerTag()); });
}

void CGameSetup::BindTabs()
{
	if (m_RightWindow == nullptr)
		return;
	for (int tab = TAB_COUNTRY; tab <= TAB_PLAYERS; ++tab)
		m_Bindings.Bind(m_RightWindow->FindButton(GAME_SETUP_TABS[tab]), [this, tab] {
			SelectTab(tab);
			RefreshDescriptionTab();
		});
}

void CGameSetup::BuildOptionWindow()
{
	CGuiManager* gui = GetOwner().GetGuiManager();
	if (gui->FindType("option_window") == nullptr)
		return;
	m_OptionWindow = gui->CreateWindow("option_window");
	m_Bindings.Bind(m_OptionWindow->FindButton("close_button"), [this] { CloseOptionWindow(); });
	m_Bindings.Bind(m_OptionWindow->FindButton("cancel_button"), [this] { CancelOptionWindow(); });
	const std::pair<const char*, std::function<void()>> arrows[] = {
		{"difficulty_prev", [this] { m_Difficulty.Previous(); }}, {"difficulty_next", [this] { m_Difficulty.Next(); }},
		{"aiaggressiveness_prev", [this] { m_Aggressiveness.Previous(); }},
		{"aiaggressiveness_next", [this] { m_Aggressiveness.Next(); }}};
	// The function is copied into the lambda because the arrows array is gone by the time a button
	// is pressed.
	for (const auto& [name, step] : arrows)
		m_Bindings.Bind(m_OptionWindow->FindButton(name), [this, step = step] {
			step();
			RefreshOptions();
		});
	m_OptionWindow->Hide();
}

void CGameSetup::StoreHomePositions()
{
	m_HomePositions.clear();
	for (const char* name : SLIDING_WINDOWS)
	{
		// A missing window still gets an entry, so that index i means the same window in
		// m_HomePositions, SLIDING_WINDOWS and the slide offsets.
		const CFixedWindow* window = m_Root->GetSubWindow(name);
		m_HomePositions.push_back(window != nullptr ? window->GetPosition() : SPoint{});
	}
	// The windows start in their slid-out places, so the first frames of the screen bring them in.
	SlideOut();
}

void CGameSetup::SlideOut()
{
	for (std::size_t i = 0; i < m_HomePositions.size(); ++i)
		if (CFixedWindow* window = m_Root->GetSubWindow(SLIDING_WINDOWS[i]))
			window->SetPosition(SPoint{m_HomePositions[i].x + GAME_SETUP_SLIDE_OFFSETS[i].x,
				m_HomePositions[i].y + GAME_SETUP_SLIDE_OFFSETS[i].y});
}

// Goes down one name per level from the root. A missing root or level, or an element that is not a
// window, gives null, so callers check just the result.
CFixedWindow* CGameSetup::FindWindow(std::initializer_list<const char*> path) const
{
	CFixedWindow* window = m_Root;
	for (const char* name : path)
	{
		if (window == nullptr)
			return nullptr;
		window = dynamic_cast<CFixedWindow*>(window->Find(GUI_KIND_WINDOW, name));
	}
	return window;
}

CGuiObject* CGameSetup::FindElementIn(std::initializer_list<const char*> path, const std::string& name) const
{
	const CFixedWindow* window = FindWindow(path);
	return window != nullptr ? FindElement(*window, name) : nullptr;
}

const std::string& CGameSetup::GetSaveName() const
{
	return m_Transfer->GetSaveName();
}

CViewContext* CGameSetup::GetContext() const
{
	return GetOwner().GetContext();
}

CSession* CGameSetup::GetSession() const
{
	return GetOwner().GetSession();
}

void CGameSetup::Post(std::unique_ptr<CCommand> command)
{
	// Without a session the unique_ptr destroys the command here; with one, release hands the
	// command over.
	if (CSession* session = GetSession())
		session->PostCommand(command.release());
}

void CGameSetup::PlaySound(const char* name)
{
	if (CViewContext* context = GetContext())
		context->PlaySound(name);
}

void CGameSetup::Activate()
{
	GetOwner().SkipFrameTime(1);
	// LaunchGame takes the check off the buffer, so each activation puts it back.
	m_ChatBuffer->SetSenderCheck(m_ChatGuard.get());
	m_BookmarkName.clear();
	if (CFixedWindow* players = FindWindow({"right_window", "multiplayer"}))
		SetElementText(FindElement(*players, "checksum"), GetOwner().GetApplication().GetVersion().GetText());
	RefreshYearLabel();
	CSession* session = GetSession();
	// The session has to exist before the local player is built, because the player carries the
	// session's machine id.
	if (session == nullptr)
	{
		ResetToInitialSession();
		session = GetSession();
	}
	const int32_t machine = session != nullptr ? session->GetOwnMachineId() : CPlayerInfo::NO_MACHINE;
	if (IsGameSetupMultiplayer())
		m_LocalPlayer = CPlayerInfo(CPlayerInfo::MakeValidName(GetOwner().GetNetworkGameSettings().GetPlayerName()), machine);
	else
	{
		m_LocalPlayer = CPlayerInfo(GAME_SETUP_LOCAL_NAME, machine);
		// Only the single-player session is connected here; for a hosted game CGameHosting has
		// already done it.
		if (session != nullptr)
			session->Connect(0);
	}
	AnnounceLocalPlayer();
	if (CMouse* mouse = GetOwner().GetApplication().GetMouse())
		mouse->SetCursor(0);
}

void CGameSetup::ResetToInitialSession()
{
	CGameApplication& application = GetOwner().GetApplication();
	// Does nothing when the initial session is already in place, so repeated calls do not
	// disconnect and rebuild it.
	if (CSession* session = application.GetSession(); session != nullptr && session->GetSessionName() == "InitialSession")
		return;
	if (CSession* session = application.GetSession())
		session->Disconnect(3000);
	application.SetSession(MakeGameSetupSession("InitialSession"));
}

void CGameSetup::Open()
{
	if (m_Root == nullptr)
		return;
	m_Root->Show();
	if (CListBox* chat = dynamic_cast<CListBox*>(FindElementIn({"bottom_window"}, "chatlog")))
		chat->ScrollToEnd();
	ShowBookmarks();
	if (m_RightWindow != nullptr)
	{
		if (IsGameSetupMultiplayer())
			SelectTab(TAB_PLAYERS);
		else
		{
			SelectTab(TAB_COUNTRY);
			for (const char* name : {"tab_players", "tab_players_number"})
				if (CGuiObject* element = FindElement(*m_RightWindow, name))
					element->Hide();
		}
	}
	// A game of one player has no chat: neither its lines nor the field to type them in.
	if (!IsGameSetupMultiplayer())
		for (const char* name : {"chatlog", "lobby_chat_edit_field", "lobby_chat_edit"})
			if (CGuiObject* element = FindElementIn({"bottom_window"}, name))
				element->Hide();
	if (m_OptionWindow != nullptr)
		m_OptionWindow->Hide();
	RefreshDescriptionTab();
}

void CGameSetup::Close()
{
	if (m_Root != nullptr)
		m_Root->Hide();
	if (m_OptionWindow != nullptr)
		m_OptionWindow->Hide();
}

void CGameSetup::SelectTab(int tab)
{
	if (tab < TAB_COUNTRY || tab > TAB_PLAYERS || m_RightWindow == nullptr)
		return;
	// The tab is remembered rather than the panel shown, so the country tab stays selected even
	// while the no-player panel stands in for it.
	m_SelectedTab = tab;
	for (int other = TAB_COUNTRY; other <= TAB_PLAYERS; ++other)
		if (auto* button = dynamic_cast<CGuiButton*>(m_RightWindow->FindButton(GAME_SETUP_TABS[other])))
			button->SetFrame(other == tab ? GAME_SETUP_TAB_FRAME_SELECTED : GAME_SETUP_TAB_FRAME_OTHER);
	int shown = tab;
	// Example: the country tab with no valid player tag changes shown from the tab's number to 3,
	// and the loop below shows "no_player" and hides the other panels.
	if (tab == TAB_COUNTRY && !CGameState::GetInstance()->GetPlayerTag().IsValid())
		shown = GAME_SETUP_NO_PLAYER_PANEL;
	for (int panel = 0; panel < static_cast<int>(std::size(GAME_SETUP_PANELS)); ++panel)
		if (CFixedWindow* window = FindWindow({"right_window", GAME_SETUP_PANELS[panel]}))
		{
			if (panel == shown)
				window->Show();
			else
				window->Hide();
		}
}

// The description can be opened only with a country chosen. Only the selected tab's contents are
// refreshed, which is why the tab buttons call this after SelectTab.
void CGameSetup::RefreshDescriptionTab()
{
	if (m_RightWindow == nullptr)
		return;
	if (auto* tab = dynamic_cast<CGuiControl*>(m_RightWindow->FindButton("tab_description")))
	{
		if (CGameState::GetInstance()->GetPlayerTag().IsValid())
			tab->Enable();
		else
			tab->Disable();
	}
	if (m_SelectedTab == TAB_COUNTRY)
		RefreshSelectedNation();
	else if (m_SelectedTab == TAB_DESCRIPTION)
		RefreshCountryDescription();
}

void CGameSetup::Reset()
{
	m_BookmarkName.clear();
	if (IsGameSetupMultiplayer())
		if (auto* players = dynamic_cast<CListBox*>(FindElementIn({"right_window", "multiplayer"}, "multiplayer_list")))
		{
			// The list's rows and m_PlayerEntries are emptied together, so that no entry is left
			// for a deleted row.
			players->DeleteAllItems();
			m_PlayerEntries.clear();
		}
	SyncOptionsFromGameState();
	if (auto* chat = dynamic_cast<CListBox*>(FindElementIn({"bottom_window"}, "chatlog")))
		chat->DeleteAllItems();
	m_ChatLines.clear();
	SetElementText(FindElementIn({"bottom_window"}, "scenario_description"), std::string());
	FillStartList();
	if (m_Root != nullptr)
	{
		m_Root->Hide();
		m_Root->SetScope(TOOLTIP_SCOPE);
	}
	// The previous game's save is dropped before the start date is restored and a bookmark is
	// posted for the new game.
	m_Transfer->Drop();
	ReturnToStartDate();
	const std::vector<CBookmark>& bookmarks = GetBookmarks().GetAll();
	// A client posts no bookmark of its own. For the others the first of the list becomes the
	// start, and an empty list posts nothing.
	if (!bookmarks.empty() && GetNetworkRole() != NETWORK_ROLE_CLIENT)
		Post(std::make_unique<CSelectBookmarkCommand>(bookmarks.front()));
}

void CGameSetup::KeepUp()
{
	m_Transfer->Step();
}

void CGameSetup::Frame()
{
	CGameState* state = CGameState::GetInstance();
	// Comparing with the last date seen catches a change from whatever source, so those who change
	// the date need not tell this screen.
	if (state->GetDate() != m_SelectedDate)
	{
		m_SelectedDate = state->GetDate();
		RefreshYearLabel();
	}
	// When the label is dirty the second test is skipped, so a change of players is asked about in
	// a later frame and refreshes the tab then.
	if (m_YearLabelDirty || state->TakePlayersChanged())
	{
		m_YearLabelDirty = false;
		RefreshDescriptionTab();
		if (!IsGameSetupMultiplayer())
			if (CGuiObject* edit = FindElementIn({"bottom_window"}, "lobby_chat_edit"))
				edit->Hide();
		if (m_Root != nullptr)
			m_Root->SetScope(TOOLTIP_SCOPE);
	}
	RefreshButtons();
	const float seconds = std::clamp(GetOwner().GetFrameSeconds(), 0.0f, MAX_SLIDE_SECONDS);
	// The fraction is dropped: at a speed of 500, a frame of 0.05 seconds gives a step of 25, and
	// one of 0.001 seconds gives 0 and moves nothing. The clamp above keeps a long frame from
	// making the windows jump.
	const int step = static_cast<int>(static_cast<float>(static_cast<int>(NFrontend::GUI_MOVE_SPEED)) * seconds);
	// Back is tested first, so it wins when a start has been requested too.
	if (m_BackRequested)
	{
		if (Slide(step, true))
			LeaveScreen();
	}
	else if (GetOwner().IsStartRequested() && CanStart())
	{
		// CanStart is asked again in each frame of the slide; if it turns false halfway, the
		// windows head home again and the launch waits.
		if (Slide(step, true))
			LaunchGame();
	}
	else
		Slide(step, false);
}

void CGameSetup::RefreshButtons()
{
	CFixedWindow* bottom = FindWindow({"bottom_window"});
	if (bottom == nullptr)
		return;
	const CSession* session = GetSession();
	const bool hosts = session != nullptr && session->IsHosting();
	if (auto* play = dynamic_cast<CGuiControl*>(bottom->FindButton("play_button")))
	{
		// Play needs both a game that can start and a session hosted here, so a guest's button
		// stays disabled.
		if (CanStart() && hosts)
			play->Enable();
		else
			play->Disable();
	}
	if (auto* option = dynamic_cast<CGuiControl*>(bottom->FindButton("option_button")))
	{
		option->SetText(Localise1("DIFF_OPTION", "OPT", m_Difficulty.GetText()), nullptr);
		// The options are open only to the host, and only for a game that was not loaded from a
		// save.
		if (!CGameState::GetInstance()->IsLoadedFromSave() && hosts)
			option->Enable();
		else
			option->Disable();
	}
}

bool CGameSetup::Slide(int step, bool out)
{
	// With nothing to slide, an outward slide counts as finished, so leaving or launching is not
	// held up on a screen without windows.
	if (m_Root == nullptr || step < 0)
		return out;
	bool done = true;
	for (std::size_t i = 0; i < m_HomePositions.size(); ++i)
	{
		CFixedWindow* window = m_Root->GetSubWindow(SLIDING_WINDOWS[i]);
		if (window == nullptr)
			continue;
		const SPoint home = m_HomePositions[i];
		const SPoint target = out ? SPoint{home.x + GAME_SETUP_SLIDE_OFFSETS[i].x, home.y + GAME_SETUP_SLIDE_OFFSETS[i].y} : home;
		SPoint at = window->GetPosition();
		if (at.x == target.x && at.y == target.y)
			continue;
		// A window that moves in this call counts as not done even if it arrives. From 25 away
		// with step 10 it moves in three calls, by 10, 10 and 5, and the fourth call returns true.
		done = false;
		at.x = MoveGameSetupCoordinate(at.x, target.x, step);
		at.y = MoveGameSetupCoordinate(at.y, target.y, step);
		window->SetPosition(at);
	}
	return done;
}

void CGameSetup::LeaveScreen()
{
	CFrontEndIdler& owner = GetOwner();
	owner.SkipFrameTime(1);
	// Listening stops first, so the teardown below does not come back to this screen as events.
	StopListening();
	PostLobbyLeave();
	m_Connected = false;
	// Posted while the session is still there; the Update below gives it a last turn with the
	// command before the disconnect.
	Post(std::make_unique<CAddPlayerCommand>(m_LocalPlayer.GetName(), m_LocalPlayer.GetMachineId(), false));
	// Rebuilt from name and machine id alone, which drops whatever else was set on the player for
	// this game.
	m_LocalPlayer = CPlayerInfo(m_LocalPlayer.GetName(), m_LocalPlayer.GetMachineId());
	// While the session still hosts: the chosen save's transfers end and the host stops listening for its guests.
	m_Transfer->Drop();
	m_Transfer->StopServing();
	if (CSession* session = GetSession())
	{
		session->Update();
		session->Disconnect(3000);
	}
	// The multiplayer session is finished, so the application gets a fresh local one before the
	// game is reset.
	if (IsGameSetupMultiplayer())
		ResetToInitialSession();
	owner.ResetGame(true, true);
	const bool lobby = owner.GetApplication().GetLobbySession() != nullptr;
	// Cleared before the switch; otherwise the next visit would slide straight out again instead
	// of in.
	m_BackRequested = false;
	// A lobby session still held by the application means the player came through the lobby, and
	// goes back there.
	owner.SwitchPanel(lobby ? CFrontEndIdler::PANEL_LOBBY : CFrontEndIdler::PANEL_MAIN_MENU);
}

void CGameSetup::LaunchGame()
{
	CFrontEndIdler& owner = GetOwner();
	StopListening();
	// The running game's chat may take over this buffer; its lines are not the setup's.
	m_ChatBuffer->SetSenderCheck(nullptr);
	// Every player holds the save by now: the host stops listening for its guests.
	m_Transfer->StopServing();
	if (CSession* session = GetSession())
		session->Disconnect(3000);
	// A game of one player goes on with a new local session in place of the setup's, which has
	// just been disconnected.
	if (!IsGameSetupMultiplayer())
		owner.GetApplication().SetSession(MakeGameSetupSession("Launch"));
	owner.SetMultiplayer(IsGameSetupMultiplayer());
	// RefreshButtons ran earlier in this frame and may have enabled the button, so it is disabled
	// here, after the slide.
	if (auto* play = dynamic_cast<CGuiControl*>(FindElementIn({"bottom_window"}, "play_button")))
		play->Disable();
	// This only sets a flag: the idler does the launch itself at its next frame, after this
	// panel's Frame has returned.
	owner.SetLaunchRequested();
}
