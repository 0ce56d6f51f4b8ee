/*
 * Runs the multiplayer screens and the sessions behind them. Hosting stores the game's record in
 * the front end's network settings and goes to the setup panel, while the joins store theirs and
 * go through Connect. Connect puts a new session in place, and Frame polls it until FinishConnect
 * judges the answer; after a good one the session synchronizes, and OnSessionEvent ends the join.
 * Failing and giving up pass through SwitchBackFromJoin, which brings back the session that m_Join
 * replaced. A scan is also a session of the application, so it occupies the same place as a game's
 * session.
 */
#include "frontend/MultiplayerMenu.h"

#include "application/GameApplication.h"
#include "core/Mouse.h"
#include "core/StringUtils.h"
#include "dialogs/ViewContext.h"
#include "frontend/FrontEndIdler.h"
#include "frontend/GameHosting.h"
#include "frontend/LocalGameEntry.h"
#include "frontend/NetworkRole.h"
#include "frontend/SessionSwitch.h"
#include "gamestate/GameState.h"
#include "gamestate/PlayerInfo.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiEventHandler.h"
#include "gui/GuiKind.h"
#include "gui/ListBox.h"
#include "gui/TextBox.h"
#include "network/GamePorts.h"
#include "network/Server.h"
#include "network/Session.h"
#include "rules/Localise.h"
#include "rules/Settings.h"
#include "script/Version.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr int MULTIPLAYER_NORMAL_CURSOR = 0;
constexpr int MULTIPLAYER_BUSY_CURSOR = 1;

template<class T>
T* FindMultiplayerElement(const CWindowHandle* handle, EGuiKind kind, const char* name)
{
	// A missing handle, window or element gives null, and so does an element of another type than
	// T.
	CFixedWindow* window = handle != nullptr ? handle->GetWindow() : nullptr;
	return window != nullptr ? dynamic_cast<T*>(window->Find(kind, name)) : nullptr;
}

CGuiControl* FindMultiplayerButton(const CWindowHandle* handle, const char* name)
{
	CFixedWindow* window = handle != nullptr ? handle->GetWindow() : nullptr;
	return window != nullptr ? dynamic_cast<CGuiControl*>(window->FindButton(name)) : nullptr;
}

std::string MultiplayerEditText(CEditBox* box)
{
	return box != nullptr ? box->GetEditor().GetRawText() : std::string();
}

void SetMultiplayerEditText(CEditBox* box, const std::string& text)
{
	if (box == nullptr)
		return;
	box->GetEditor().SetText(text);
	box->RefreshText();
}

void SetMultiplayerButtonText(CGuiControl* button, const char* key)
{
	if (button != nullptr)
		button->SetText(Localise(key), button->GetFont());
}

void ShowMultiplayerHandle(const std::unique_ptr<CWindowHandle>& handle, bool shown)
{
	if (handle == nullptr)
		return;
	if (shown)
	{
		handle->Show();
		handle->BringToFront();
	}
	else
		handle->Hide();
}
}

CMultiplayerMenu::CMultiplayerMenu(CFrontEndIdler& owner)
	: CFrontEndPanel(owner)
{
	CGuiManager* gui = owner.GetGuiManager();
	// Without a GUI manager the window and control pointers all stay null, and the later methods
	// pass over them.
	if (gui == nullptr)
		return;
	CScene* scene = owner.GetContext() != nullptr ? owner.GetContext()->GetGuiParent() : nullptr;
	m_Menu = std::make_unique<CWindowHandle>(*gui, scene, MENU_WINDOW);
	m_Log = std::make_unique<CWindowHandle>(*gui, scene, LOG_WINDOW);
	m_Naming = std::make_unique<CWindowHandle>(*gui, scene, NAMING_WINDOW);
	m_Games = FindMultiplayerElement<CListBox>(m_Menu.get(), GUI_KIND_LISTBOX, "games");
	if (m_Games != nullptr)
		m_Games->GetChoice().SetSingleChoice(true);
	m_LogList = FindMultiplayerElement<CListBox>(m_Log.get(), GUI_KIND_LISTBOX, "info_list");
	m_PlayerName = FindMultiplayerElement<CEditBox>(m_Menu.get(), GUI_KIND_EDITBOX, "playername");
	m_NameEdit = FindMultiplayerElement<CEditBox>(m_Naming.get(), GUI_KIND_EDITBOX, "edit");
	// Hosting and joining go on only under a player's name.
	for (const auto& [control, action] : {std::pair{"host", &CMultiplayerMenu::OpenHostDialog},
			 std::pair{"join", &CMultiplayerMenu::JoinSelectedGame}, std::pair{"join_direct", &CMultiplayerMenu::OpenJoinDialog}})
		Bind(m_Menu->GetWindow(), control, [this, action = action] {
			// The member pointer is captured by copy, because the pairs of the list are gone after
			// the loop while the button runs this much later. A blank name stops the action here.
			if (AskForPlayerName())
				(this->*action)();
		});
	Bind(m_Menu->GetWindow(), "scan", [this] { ToggleScan(); });
	Bind(m_Menu->GetWindow(), "metaserver", [this] { GoToLobbyServer(); });
	Bind(m_Menu->GetWindow(), "back", [this] { Back(); });
	Bind(m_Log->GetWindow(), "back", [this] { BackFromLog(); });
	Bind(m_Naming->GetWindow(), "back_button", [this] { CloseNamingWindow(); });
	m_NamingButton = FindMultiplayerButton(m_Naming.get(), "ok_host_button");
	// Gives the button an action and a text from the start; each of the two dialogs rebinds it
	// when it opens.
	BindNamingButton(&CMultiplayerMenu::HostGame, "HOST_BUTTON");
	SetScanText("SCAN");
	m_Menu->Hide();
	m_Log->Hide();
	m_Naming->Hide();
}

CMultiplayerMenu::~CMultiplayerMenu()
{
	// The application holds the session, which can outlive this menu, so the listener pointer is
	// taken back.
	if (CSession* session = GetSession())
		session->RemoveListener(this);
	// The controls were given raw handler pointers. Members are destroyed in reverse order of
	// declaration, so m_Bound frees the handlers before the windows with those buttons go.
	for (auto& [control, handler] : m_Bound)
		control->Disconnect(handler.get());
	if (m_NamingButton != nullptr && m_NamingHandler)
		m_NamingButton->Disconnect(m_NamingHandler.get());
	if (m_Games != nullptr)
		m_Games->DeleteAllItems();
	if (m_LogList != nullptr)
		m_LogList->DeleteAllItems();
}

void CMultiplayerMenu::Bind(CFixedWindow* window, const char* control, std::function<void()> action)
{
	auto* button = window != nullptr ? dynamic_cast<CGuiControl*>(window->FindButton(control)) : nullptr;
	if (button == nullptr)
		return;
	auto handler = std::make_unique<CGuiEventHandler>(SGuiHandlers{.onActivate = std::move(action)});
	button->Connect(handler.get());
	m_Bound.emplace_back(button, std::move(handler));
}

void CMultiplayerMenu::BindNamingButton(void (CMultiplayerMenu::*action)(), const char* textKey)
{
	if (m_NamingButton == nullptr)
		return;
	// The assignment below frees the old handler, so the button must let go of it first. This also
	// keeps one action on the button: without it, a join could still trigger HostGame.
	if (m_NamingHandler)
		m_NamingButton->Disconnect(m_NamingHandler.get());
	m_NamingHandler = std::make_unique<CGuiEventHandler>(SGuiHandlers{.onActivate = [this, action] { (this->*action)(); }});
	m_NamingButton->Connect(m_NamingHandler.get());
	SetMultiplayerButtonText(m_NamingButton, textKey);
}

CFixedWindow* CMultiplayerMenu::GetMenuWindow() const
{
	return m_Menu != nullptr ? m_Menu->GetWindow() : nullptr;
}

CFixedWindow* CMultiplayerMenu::GetLogWindow() const
{
	return m_Log != nullptr ? m_Log->GetWindow() : nullptr;
}

CFixedWindow* CMultiplayerMenu::GetNamingWindow() const
{
	return m_Naming != nullptr ? m_Naming->GetWindow() : nullptr;
}

void CMultiplayerMenu::Open()
{
	ShowMenu(true);
	if (const std::string& last = CSettings::GetInstance()->GetLastPlayer(); !last.empty())
	{
		SetMultiplayerEditText(m_PlayerName, last);
		if (m_NameEdit != nullptr)
			m_NameEdit->RequestFocus();
	}
	// Connect comes last because it swaps the menu shown above for the log. It reads the game from
	// the network settings, which must be set before this panel opens with a lobby session.
	if (GetOwner().GetApplication().GetLobbySession() != nullptr)
		Connect();
}

void CMultiplayerMenu::Close()
{
	ShowMultiplayerHandle(m_Menu, false);
	ShowMultiplayerHandle(m_Log, false);
}

void CMultiplayerMenu::ShowMenu(bool menu)
{
	// Exactly one of the two is shown. The naming window is left as it is, so HostGame and
	// JoinByAddress hide it themselves.
	ShowMultiplayerHandle(m_Menu, menu);
	ShowMultiplayerHandle(m_Log, !menu);
}

void CMultiplayerMenu::OpenHostDialog()
{
	if (auto* title = FindMultiplayerElement<CTextBox>(m_Naming.get(), GUI_KIND_TEXTBOX, "Title"))
		title->SetText(Localise("HOST_TITLE"));
	BindNamingButton(&CMultiplayerMenu::HostGame, "HOST_BUTTON");
	if (m_NameEdit != nullptr)
		m_NameEdit->RequestFocus();
	ShowMultiplayerHandle(m_Naming, true);
	ShowMultiplayerHandle(m_Menu, false);
}

void CMultiplayerMenu::OpenJoinDialog()
{
	if (auto* title = FindMultiplayerElement<CTextBox>(m_Naming.get(), GUI_KIND_TEXTBOX, "Title"))
		title->SetText(Localise("JOIN_IP_TITLE"));
	BindNamingButton(&CMultiplayerMenu::JoinByAddress, "JOIN_BUTTON");
	// The box is shared with the host dialog, so the last host's address replaces whatever name
	// was typed there.
	SetMultiplayerEditText(m_NameEdit, CSettings::GetInstance()->GetLastHost());
	if (m_NameEdit != nullptr)
		m_NameEdit->RequestFocus();
	ShowMultiplayerHandle(m_Naming, true);
	ShowMultiplayerHandle(m_Menu, false);
}

void CMultiplayerMenu::CloseNamingWindow()
{
	ShowMultiplayerHandle(m_Naming, false);
	ShowMultiplayerHandle(m_Menu, true);
}

CGameInfo CMultiplayerMenu::MakeSessionRecord(const std::string& address, const std::string& gameName, int32_t type,
	int32_t basicType, bool withVersion) const
{
	// JoinByAddress asks for an empty version, since it knows nothing of the host's; Connect gives
	// the session the application's own version through SetVersion.
	return CGameInfo(SESSION_NAME, address, GetSetupSessionPort(), gameName, 0, type, basicType, 1,
		withVersion ? GetOwner().GetApplication().GetVersion() : CVersion(""));
}

std::string CMultiplayerMenu::GetPlayerName() const
{
	return CPlayerInfo::MakeValidName(MultiplayerEditText(m_PlayerName));
}

bool CMultiplayerMenu::AskForPlayerName()
{
	if (!GetPlayerName().empty())
		return true;
	if (m_PlayerName != nullptr)
		m_PlayerName->RequestFocus();
	return false;
}

void CMultiplayerMenu::HostGame()
{
	// A running scan occupies the application's session, so it is ended before hosting begins.
	StopScan();
	const CGameInfo record = CGameHosting::MakeRecord(MultiplayerEditText(m_NameEdit), GetOwner().GetApplication().GetVersion());
	CSettings::GetInstance()->SetLastPlayer(GetPlayerName());
	// The settings are stored before Host is called, as it is handed only the owner.
	GetOwner().SetNetworkGameSettings(CNetworkGameSettings(GetPlayerName(), record, true));
	ShowMultiplayerHandle(m_Naming, false);
	if (!CGameHosting::Host(GetOwner()))
	{
		// The naming window is already hidden, so the log is brought up to show the reason. With
		// no join under way, FailConnect just adds the line and restores the cursor.
		ShowMenu(false);
		FailConnect(CGameHosting::PORT_TAKEN_NOTICE);
		return;
	}
	GetOwner().SwitchPanel(CFrontEndIdler::PANEL_GAME_SETUP);
}

void CMultiplayerMenu::JoinByAddress()
{
	const std::string address = StringTrim(MultiplayerEditText(m_NameEdit));
	// The typed address also serves as the game's name, because the real name is not known before
	// the host answers.
	const CGameInfo record = MakeSessionRecord(address, address, JOINING_GAME_TYPE, BASIC_TYPE_CLIENT, false);
	ShowMultiplayerHandle(m_Naming, false);
	CSettings::GetInstance()->SetLastHost(address);
	CSettings::GetInstance()->SetLastPlayer(GetPlayerName());
	GetOwner().SetNetworkGameSettings(CNetworkGameSettings(GetPlayerName(), record, false));
	Connect();
}

void CMultiplayerMenu::JoinSelectedGame()
{
	// Only the first selected row counts, and the list was set to single choice in the
	// constructor. The row keeps its own copy of the game, so joining works after the scan has
	// stopped too.
	const std::vector<CWindowHandle*> selection = m_Games != nullptr ? m_Games->GetChoice().GetSelection() : std::vector<CWindowHandle*>();
	auto* entry = selection.empty() ? nullptr : dynamic_cast<CLocalGameEntry*>(selection.front());
	if (entry == nullptr)
		return;
	CSettings::GetInstance()->SetLastPlayer(GetPlayerName());
	GetOwner().SetNetworkGameSettings(CNetworkGameSettings(GetPlayerName(), entry->GetGame(), false));
	Connect();
}

void CMultiplayerMenu::SetScanText(const char* key)
{
	SetMultiplayerButtonText(FindMultiplayerButton(m_Menu.get(), "scan"), key);
}

void CMultiplayerMenu::StopScan()
{
	CSession* session = GetSession();
	// Does nothing unless a scan is running, so callers need not check, and a session of another
	// kind is left alone.
	if (session == nullptr || !session->IsSearching())
		return;
	SetScanText("SCAN");
	session->GetLocalGames();
	// The rows already found stay in the list and can still be joined; Frame just stops refreshing
	// them.
	UseSession(MakeInitialSession());
}

void CMultiplayerMenu::ToggleScan()
{
	CSession* session = GetSession();
	if (session != nullptr && session->IsSearching())
	{
		StopScan();
		return;
	}
	if (m_Games != nullptr)
		m_Games->DeleteAllItems();
	// The old session is taken from the application before the scan's session is made and starts
	// its search.
	UseSession(nullptr);
	// The scan's own record has the joining type 7, while the search looks for games of the hosted
	// type 6.
	auto scan = std::make_unique<CSession>(MakeSessionRecord(" ", "scaning_session", JOINING_GAME_TYPE, BASIC_TYPE_CLIENT, true));
	scan->StartLocalGameSearch(HOSTED_GAME_TYPE);
	m_FoundGames.clear();
	UseSession(std::move(scan));
	SetScanText("STOP_SCAN");
}

void CMultiplayerMenu::Back()
{
	StopScan();
	GetOwner().SwitchPanel(CFrontEndIdler::PANEL_MAIN_MENU);
}

void CMultiplayerMenu::GoToLobbyServer()
{
	StopScan();
	GetOwner().SwitchPanel(CFrontEndIdler::PANEL_LOBBY);
}

void CMultiplayerMenu::BackFromLog()
{
	// Cleared first, so that Frame does not go on stepping an attempt that has been given up.
	m_Connecting = false;
	SwitchBackFromJoin();
	// A player who came from the lobby returns there, and the players and the session are not
	// reset on that path.
	if (GetOwner().GetApplication().GetLobbySession() != nullptr)
	{
		GetOwner().SwitchPanel(CFrontEndIdler::PANEL_LOBBY);
		return;
	}
	ShowMenu(true);
	CGameState::GetInstance()->ClearPlayers();
	ResetSession();
	SetCursor(MULTIPLAYER_NORMAL_CURSOR);
}

void CMultiplayerMenu::Frame()
{
	CSession* session = GetSession();
	// A connection attempt takes precedence over a scan. The step is taken once a frame, and the
	// first answer other than WAITING goes to FinishConnect, which clears the flag so that an
	// attempt is finished once.
	if (m_Connecting && session != nullptr)
	{
		const int answer = session->StepWaitForConnection();
		if (answer != CServer::WAITING)
			FinishConnect(answer);
	}
	else if (session != nullptr && session->IsSearching())
		UpdateFoundGames();
	if (auto* join = FindMultiplayerButton(m_Menu.get(), "join"))
	{
		if (m_Games != nullptr && !m_Games->GetChoice().GetSelection().empty())
			join->Enable();
		else
			join->Disable();
	}
}

void CMultiplayerMenu::UpdateFoundGames()
{
	// Called only while the current session is searching, so GetSession is not null here. Example:
	// with A and B listed and B, C, C reported, A's row is deleted, B's row stays and loses its
	// report, and C gets one new row.
	m_FoundGames = GetSession()->GetLocalGameList();
	if (m_Games == nullptr)
		return;
	// A copy of the row list is walked, since rows are removed from the list inside the loop.
	const std::vector<CWindowHandle*> rows = m_Games->GetRows();
	for (CWindowHandle* row : rows)
	{
		const auto* entry = dynamic_cast<CLocalGameEntry*>(row);
		// A listed game stays, and no report of it is listed again.
		const auto reported = std::remove_if(m_FoundGames.begin(), m_FoundGames.end(),
			[entry](const CGameInfo& game) { return entry != nullptr && entry->GetGame().IsSameGame(game); });
		if (reported != m_FoundGames.end())
		{
			// Kept rows are not rebuilt, so a selection on them is not lost with each frame's
			// refresh.
			m_FoundGames.erase(reported, m_FoundGames.end());
			continue;
		}
		row->Hide();
		// The row is taken out of the list before it is deleted, so the list is not left with a
		// dangling pointer.
		m_Games->RemoveItem(row, false);
		delete row;
	}
	// A game the scan reports twice is listed once.
	std::vector<CGameInfo> added;
	CScene* scene = GetOwner().GetContext() != nullptr ? GetOwner().GetContext()->GetGuiParent() : nullptr;
	for (const CGameInfo& game : m_FoundGames)
	{
		if (std::any_of(added.begin(), added.end(), [&game](const CGameInfo& other) { return other.IsSameGame(game); }))
			continue;
		added.push_back(game);
		m_Games->AddItem(new CLocalGameEntry(*GetOwner().GetGuiManager(), scene, game), false);
	}
	m_Games->Refresh();
}

std::vector<CGameInfo> CMultiplayerMenu::GetListedGames() const
{
	std::vector<CGameInfo> games;
	if (m_Games == nullptr)
		return games;
	for (const CWindowHandle* row : m_Games->GetRows())
	{
		if (const auto* entry = dynamic_cast<const CLocalGameEntry*>(row))
			games.push_back(entry->GetGame());
	}
	return games;
}

void CMultiplayerMenu::Connect()
{
	ShowMenu(false);
	// An earlier join may still be held, for example after a taken name. It is undone first, so
	// that the new switch starts from the session before that join and not from the failed one.
	SwitchBackFromJoin();
	auto session = std::make_unique<CSession>(GetOwner().GetNetworkGameSettings().GetGameInfo());
	session->SetVersion(GetOwner().GetApplication().GetVersion());
	// Only starts the wait of 5 seconds; the polling is done by Frame once m_Connecting is set
	// below.
	session->BeginWaitForConnection(CONNECT_WAIT_SECONDS);
	// A join that ends without the game gives back the session and the role it began from.
	m_Join = std::make_unique<CSessionSwitch>(GetOwner().GetApplication(), std::move(session), NETWORK_ROLE_CLIENT);
	AddLogLine("CONNECTING");
	SetCursor(MULTIPLAYER_BUSY_CURSOR);
	m_Connecting = true;
}

void CMultiplayerMenu::FinishConnect(int answer)
{
	m_Connecting = false;
	CSession* session = GetSession();
	// The answer is the game type the host reported. Any value but 6 means that no hosted game was
	// found there. Frame has already checked that the session is not null.
	if (answer != HOSTED_GAME_TYPE)
	{
		FailConnect("GAME_NOT_FOUND");
		return;
	}
	if (session->GetState() == SESSION_STATE_VERSION_MISMATCH)
	{
		FailConnect("BAD_VERSION");
		return;
	}
	GetOwner().ResetPanel(CFrontEndIdler::PANEL_GAME_SETUP);
	// The listener is added before connecting, so that the event which ends the join cannot be
	// missed.
	session->AddListener(this);
	// A ban is looked for even when Connect succeeds. On this path m_Join and the busy cursor stay
	// as they are until OnSessionEvent settles the outcome.
	if (session->Connect(0) && session->GetState() != SESSION_STATE_BANNED)
	{
		// The outcome comes as the session's event once the game state has arrived.
		session->Synchronize();
		return;
	}
	FailConnect(session->GetState() == SESSION_STATE_BANNED ? "BANNED" : "CONNECTION_FAILED");
}

void CMultiplayerMenu::FailConnect(const char* key)
{
	// The log window stays open with the reason, until the player leaves it through BackFromLog.
	AddLogLine(key);
	SwitchBackFromJoin();
	SetCursor(MULTIPLAYER_NORMAL_CURSOR);
}

void CMultiplayerMenu::SwitchBackFromJoin()
{
	if (m_Join == nullptr)
		return;
	// GetSession still returns the joined session here, so the listener must be removed before the
	// switch back puts another in its place. With m_Join null the method has already returned,
	// which lets it be called repeatedly.
	if (CSession* session = GetSession())
		session->RemoveListener(this);
	m_Join->SwitchBack(DISCONNECT_WAIT);
	m_Join.reset();
}

void CMultiplayerMenu::OnSessionEvent(int event)
{
	if (event != SESSION_EVENT_CONNECTED)
		return;
	const std::string& name = GetOwner().GetNetworkGameSettings().GetPlayerName();
	bool taken = false;
	// The comparison goes through IsSameName rather than plain equality, against the players that
	// came with the host's game state.
	for (const CPlayerInfo& player : CGameState::GetInstance()->GetPlayers())
		taken = taken || CPlayerInfo::IsSameName(player.GetName(), name);
	if (taken)
	{
		AddLogLine("NAME_TAKEN");
		if (CSession* session = GetSession())
		{
			// The host is left at once, but m_Join is kept: the earlier session comes back when
			// the player leaves the log or begins another join. The listener is removed first, so
			// this menu gets no events from the disconnecting session.
			session->RemoveListener(this);
			session->Disconnect(DISCONNECT_WAIT);
			session->Update();
		}
	}
	else
	{
		// Joined, the session from before the join is let go.
		m_Join.reset();
		GetOwner().SwitchPanel(CFrontEndIdler::PANEL_GAME_SETUP);
	}
	SetCursor(MULTIPLAYER_NORMAL_CURSOR);
}

void CMultiplayerMenu::ResetSession()
{
	CSession* session = GetSession();
	// The fresh local session is recognised by its name alone. It has no host to leave, so it is
	// kept as it is.
	if (session == nullptr || session->GetSessionName() == INITIAL_SESSION_NAME)
		return;
	session->RemoveListener(this);
	session->Disconnect(DISCONNECT_WAIT);
	UseSession(MakeInitialSession());
}

std::unique_ptr<CSession> CMultiplayerMenu::MakeInitialSession()
{
	// The name must stay INITIAL_SESSION_NAME, since ResetSession compares against it and would
	// otherwise replace a fresh session each time.
	return std::make_unique<CSession>(INITIAL_SESSION_NAME, "NoAdress", BASIC_TYPE_LOCAL, 666, 32, 0, 0, CVersion(""));
}

void CMultiplayerMenu::AddLogLine(const char* key)
{
	CGuiManager* gui = GetOwner().GetGuiManager();
	if (gui == nullptr || m_LogList == nullptr)
		return;
	CScene* scene = GetOwner().GetContext() != nullptr ? GetOwner().GetContext()->GetGuiParent() : nullptr;
	// The list takes over the new row, and the destructor deletes it through DeleteAllItems.
	// Nothing here clears the log between attempts, so a new "CONNECTING" follows the lines of
	// earlier ones.
	auto* line = new CWindowHandle(*gui, scene, LOG_LINE_WINDOW);
	if (auto* text = FindMultiplayerElement<CTextBox>(line, GUI_KIND_TEXTBOX, "text"))
		text->SetText(Localise(key));
	m_LogList->AddItem(line, true);
}

std::vector<std::string> CMultiplayerMenu::GetLogLines() const
{
	std::vector<std::string> lines;
	if (m_LogList == nullptr)
		return lines;
	for (const CWindowHandle* row : m_LogList->GetRows())
	{
		const auto* text = FindMultiplayerElement<CTextBox>(row, GUI_KIND_TEXTBOX, "text");
		// A row without a text box still adds an empty string, so the result keeps one entry for
		// each row.
		lines.push_back(text != nullptr ? text->GetText() : std::string());
	}
	return lines;
}

void CMultiplayerMenu::UseSession(std::unique_ptr<CSession> session)
{
	// Ownership passes to the application, so pointers obtained from GetSession before this call
	// must not be used after it.
	GetOwner().GetApplication().SetSession(std::move(session));
}

CSession* CMultiplayerMenu::GetSession() const
{
	return GetOwner().GetApplication().GetSession();
}

void CMultiplayerMenu::SetCursor(int index)
{
	if (CMouse* mouse = GetOwner().GetApplication().GetMouse())
		mouse->SetCursor(index);
}
