/*
 * Gathers the players of a multiplayer game before it starts, around one list of names still
 * awaited: BuildRows fills it from the game state, arrivals and removals shorten it, departures
 * lengthen it, and the start button follows it. Connections and losses are posted to the session
 * as commands that carry the lobby along, and PlayerArrived and PlayerLeft take the results. A
 * host connects in the constructor, while a client searches step by step from Update, which
 * therefore has to run each frame. The session passes from the lobby to the running game on the
 * way, and m_Session becomes null once the start is clicked.
 */
#include "dialogs/InGameLobby.h"

#include "application/EngineApplication.h"
#include "application/Idler.h"
#include "chat/ChatBuffer.h"
#include "chat/ChatMessageCommand.h"
#include "chat/StandardChatLine.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/StringUtils.h"
#include "core/SystemInterface.h"
#include "country/CountryTag.h"
#include "dialogs/InGameLobbyEntry.h"
#include "dialogs/ViewContext.h"
#include "gamestate/AITakeControlCommand.h"
#include "gamestate/AddPlayerCommand.h"
#include "gamestate/GameState.h"
#include "gamestate/PlayerConnectedCommand.h"
#include "gamestate/PlayerInfo.h"
#include "gamestate/StartGameCommand.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/TextBox.h"
#include "gui/TextEditor.h"
#include "network/GameInfo.h"
#include "network/GamePorts.h"
#include "network/Server.h"
#include "network/Session.h"
#include "rules/Localise.h"

#include <algorithm>
#include <sstream>

namespace
{
// The chat text leaves this much of the row's width free.
constexpr int LOBBY_CHAT_MARGIN = 10;
// Layout height for the editor that only wraps chat text; no row takes its own height from it.
constexpr int LOBBY_CHAT_LAYOUT_HEIGHT = 2000;

// Takes the caller's __LINE__, so that an entry names the place that wrote it and not this helper.
CLog LobbyLog(int line)
{
	return CLog("ingamelobby", line, LOG_GAME);
}

// Null when the row has no window or its window lacks the text box; callers check for both through
// the one result.
CTextBox* LobbyChatText(const CWindowHandle& row)
{
	return row.GetWindow() != nullptr ? dynamic_cast<CTextBox*>(row.GetWindow()->Find(GUI_KIND_TEXTBOX, "messagelogtext")) : nullptr;
}

// The country a player's shield shows: the rebels (-1) for none.
int LobbyShieldIndex(const CCountryTag& tag)
{
	// Two forms count as no country: index 0 and the text "XXX". A tag with index 12 and another
	// text gives 12.
	return tag.GetIndex() != 0 && tag.GetText() != "XXX" ? tag.GetIndex() : -1;
}
}

// The order matters: the record gets its port and name before MakeSession copies it, and m_Session
// is set before BuildRows, which asks IsHost whether to offer the kick buttons.
CInGameLobby::CInGameLobby(CViewContext& context, CChatBuffer& chat, std::string localPlayer, CGameInfo& record, SOwner owner)
	: CId(LOBBY_ID)
	, m_Context(context)
	, m_Chat(chat)
	, m_LocalPlayer(std::move(localPlayer))
	, m_Record(record)
	, m_Owner(std::move(owner))
	, m_KickHandler(SGuiHandlers{.onClick = [this](CGuiObject* button) { OnKickClicked(button); }})
	, m_ChatHandler(SGuiHandlers{.onDeactivate = [this] { OnChatEntered(); }})
	, m_StartHandler(SGuiHandlers{.onActivate = [this] { OnStartClicked(); }})
	, m_BackHandler(SGuiHandlers{.onActivate = [this] { OnBackClicked(); }})
{
	m_Window = std::make_unique<CWindowHandle>(context.GetGui(), context.GetGuiParent(), WINDOW_TYPE);
	m_Window->Hide();
	if (CFixedWindow* window = m_Window->GetWindow())
	{
		m_PlayerList = dynamic_cast<CListBox*>(window->Find(GUI_KIND_LISTBOX, "multiplayer_list"));
		m_ChatList = dynamic_cast<CListBox*>(window->Find(GUI_KIND_LISTBOX, "chatlog"));
		m_ChatEdit = dynamic_cast<CEditBox*>(window->Find(GUI_KIND_EDITBOX, "lobby_chat_edit"));
		m_StartButton = dynamic_cast<CGuiButton*>(window->FindChild("start_button"));
		m_BackButton = dynamic_cast<CGuiButton*>(window->FindChild("back_button"));
	}
	m_Record.SetPort(GetInGameSessionPort());
	m_Record.SetSessionName(SESSION_NAME);
	m_OwnSession = MakeSession();
	m_Session = m_OwnSession.get();
	m_Chat.AddListener(this);
	m_ChatListening = true;
	BuildRows();
	m_Clock.reset(GetSystemInterface()->CreateClock());
	m_Clock->Start();
	if (m_ChatEdit != nullptr)
		m_ChatEdit->GetEditor().Connect(&m_ChatHandler);
	m_Session->AddListener(this);
	// Only a host connects here; a client's first attempt comes from Update. On failure the
	// session has not been handed over, so the running game keeps the one it had, and the buttons
	// stay unconnected.
	if (IsHost() && !m_Session->Connect(0))
	{
		LobbyLog(__LINE__) << "Cannot host the game: another program holds the port " << m_Record.GetPort() << std::endl;
		m_HostFailed = true;
		return;
	}
	if (IsHost())
	{
		// Moving the unique_ptr leaves the session at the same address, so m_Session stays valid
		// for the lines below.
		HandOverSession();
		// The host is in the awaited list like the others, so its own arrival has to be announced
		// too before the list can become empty.
		Post(new CPlayerConnectedCommand(m_LocalPlayer, m_Session->GetOwnMachineId(), true, this));
		LobbyLog(__LINE__) << "constr: " << DescribeLocal() << std::endl;
		if (m_StartButton != nullptr)
			m_StartButton->Connect(&m_StartHandler);
		WriteSystemLine("WAITING_FOR_PLAYERS");
	}
	else
		WriteSystemLine("CONNECTING");
	if (m_BackButton != nullptr)
		m_BackButton->Connect(&m_BackHandler);
}

CInGameLobby::~CInGameLobby()
{
	// The running game may own the session by now and keep it longer than the lobby, so the
	// listener has to be taken out. After a start m_Session is null and OnStartClicked has already
	// done it.
	if (m_Session != nullptr)
		m_Session->RemoveListener(this);
	if (m_ChatListening)
		m_Chat.RemoveListener(this);
	if (m_ChatEdit != nullptr)
		m_ChatEdit->GetEditor().Disconnect(&m_ChatHandler);
	for (auto& [button, handler] : {std::pair{m_StartButton, &m_StartHandler}, std::pair{m_BackButton, &m_BackHandler}})
	{
		if (button != nullptr)
			button->Disconnect(handler);
	}
	if (m_PlayerList != nullptr)
		m_PlayerList->DeleteAllItems();
	if (m_ChatList != nullptr)
		m_ChatList->DeleteAllItems();
}

// The session works on a copy of the record, so later changes to m_Record do not reach it. The
// version is set before any connection, as a client gives up on a host when the state is a version
// mismatch.
std::unique_ptr<CSession> CInGameLobby::MakeSession() const
{
	auto session = std::make_unique<CSession>(CGameInfo(m_Record));
	if (const CEngineApplication* application = GetApplication())
		session->SetVersion(application->GetVersion());
	return session;
}

// False as well while there is no session, so after the start the host's own actions, such as
// kicking, do nothing.
bool CInGameLobby::IsHost() const
{
	return m_Session != nullptr && m_Session->IsHosting();
}

std::string CInGameLobby::DescribeLocal() const
{
	return "Local player is " + CGameState::GetInstance()->GetLocalPlayer().GetName() + " session id is " +
		std::to_string(m_Session != nullptr ? m_Session->GetOwnMachineId() : 0);
}

// Puts every player of the game state on the awaited list, the local one included: with three
// players, three arrivals are needed before the start button is enabled.
void CInGameLobby::BuildRows()
{
	const bool host = IsHost();
	for (const CPlayerInfo& player : CGameState::GetInstance()->GetPlayers())
	{
		m_Awaited.push_back(player.GetName());
		// On a client no row offers a kick; on the host each row does but the host's own.
		const bool kickHidden = !host || player.GetName() == m_LocalPlayer;
		auto* row = new CInGameLobbyEntry(m_Context.GetGui(), m_Context.GetGuiParent(), player.GetName(),
			LobbyShieldIndex(player.GetTag()), kickHidden, m_KickHandler);
		m_Rows.push_back(row);
		if (m_PlayerList != nullptr)
			m_PlayerList->AddItem(row, true);
		row->Show();
		LobbyLog(__LINE__) << "Adding player " << player.GetName() << " to list" << std::endl;
	}
}

void CInGameLobby::Show()
{
	m_Window->Show();
	for (CInGameLobbyEntry* row : m_Rows)
		row->Show();
	m_Window->BringToFront();
	if (m_ChatEdit != nullptr)
		m_ChatEdit->RequestFocus();
}

void CInGameLobby::Hide()
{
	m_Window->Hide();
}

// Clearing the flag keeps a second call, or the destructor, from removing the chat listener again.
// The window is not hidden here; whoever asks IsClosed does that.
void CInGameLobby::Close()
{
	m_Closed = true;
	if (m_ChatListening)
		m_Chat.RemoveListener(this);
	m_ChatListening = false;
}

void CInGameLobby::Update()
{
	// Started, the lobby has let go of the session: it waits for nothing more, only for the start to close it.
	if (m_Session == nullptr)
		return;
	// A client is either in a look, polled once a frame so that the screen does not stall, or
	// between looks, counting on the clock. Connected or banned, it does neither.
	if (m_Waiting)
	{
		const int answer = m_Session->StepWaitForConnection();
		if (answer != CServer::WAITING)
			FinishWaitForHost(answer);
	}
	else if (!m_Connected && !IsHost() && m_Clock->GetSeconds() > WAIT_SECONDS)
		StartWaitForHost();
	UpdateStartButton();
}

// Runs when more than 5 seconds have passed since the lobby opened or the last look ended; the
// look itself gets up to 5 seconds.
void CInGameLobby::StartWaitForHost()
{
	m_Clock->Reset();
	m_Session->BeginWaitForConnection(WAIT_SECONDS);
	m_Waiting = true;
	WriteSystemLine("LOOKING_FOR_HOST");
}

// Whatever the answer, the clock starts again from zero, so an unsuccessful look is followed by
// the next one after the same pause.
void CInGameLobby::FinishWaitForHost(int answer)
{
	m_Waiting = false;
	if (answer == HOSTED_GAME_TYPE && m_Session->GetState() != SESSION_STATE_VERSION_MISMATCH)
		ConnectToHost();
	m_Clock->Reset();
	m_Clock->Start();
}

void CInGameLobby::ConnectToHost()
{
	// The running game owns the session before it connects; the lobby goes on using it through
	// m_Session.
	HandOverSession();
	WriteSystemLine("CONNECTING");
	if (m_Session->Connect(0) && m_Session->GetState() != SESSION_STATE_BANNED)
	{
		m_Session->Synchronize();
		LobbyLog(__LINE__) << "ConSucsess: Session id is " << m_Session->GetOwnMachineId() << std::endl;
		Post(new CPlayerConnectedCommand(m_LocalPlayer, m_Session->GetOwnMachineId(), true, this));
		WriteSystemLine("CONNECTED");
		m_Connected = true;
	}
	else if (m_Session->GetState() == SESSION_STATE_BANNED)
	{
		// A ban also sets m_Connected, though nothing is joined: that flag is what stops Update
		// from looking for the host again.
		WriteSystemLine("BANNED");
		m_Connected = true;
	}
	else
		ReplaceFailedSession();
}

// Gives the running game a local placeholder in place of the session that failed, and makes the
// lobby a fresh one of its own for the next look.
void CInGameLobby::ReplaceFailedSession()
{
	m_Session->RemoveListener(this);
	m_Session->Disconnect(DISCONNECT_WAIT);
	// Cleared before the owner gets the placeholder, as taking it may destroy the old session that
	// m_Session points to.
	m_Session = nullptr;
	if (m_Owner.setSession)
		m_Owner.setSession(std::make_unique<CSession>("InitialSession", "NoAdress", BASIC_TYPE_LOCAL, 666, 32, 0, 0, CVersion("")));
	m_OwnSession = MakeSession();
	m_Session = m_OwnSession.get();
	m_Session->AddListener(this);
}

// Does nothing when the session has already been handed over; without a setSession callback the
// lobby keeps it.
void CInGameLobby::HandOverSession()
{
	if (m_OwnSession && m_Owner.setSession)
		m_Owner.setSession(std::move(m_OwnSession));
}

void CInGameLobby::UpdateStartButton()
{
	if (m_StartButton == nullptr)
		return;
	if (!IsHost())
		m_StartButton->Hide();
	// Enabling happens only from the disabled state, so any other state the button is in is not
	// overwritten each frame. A player who leaves puts the name back on the list, and the next
	// frame disables the button again.
	if (!m_Awaited.empty())
		m_StartButton->SetButtonState(START_DISABLED);
	else if (IsHost() && m_StartButton->GetButtonState() == START_DISABLED)
		m_StartButton->SetButtonState(START_ENABLED);
}

bool CInGameLobby::IsAwaitingPlayer(const std::string& name) const
{
	return std::find(m_Awaited.begin(), m_Awaited.end(), name) != m_Awaited.end();
}

CInGameLobbyEntry* CInGameLobby::FindRow(const std::string& name) const
{
	const auto row = std::find_if(m_Rows.begin(), m_Rows.end(), [&name](const CInGameLobbyEntry* entry) { return entry->GetName() == name; });
	return row != m_Rows.end() ? *row : nullptr;
}

void CInGameLobby::PlayerArrived(const std::string& name, int32_t machineId)
{
	LobbyLog(__LINE__) << "Player arrived " << name << " " << machineId << " arrived" << std::endl;
	LobbyLog(__LINE__) << "PlrArrived: " << DescribeLocal() << std::endl;
	CGameState* state = CGameState::GetInstance();
	// A name that has arrived is no longer awaited, so a second arrival under it is turned away
	// like an unknown one.
	if (!IsAwaitingPlayer(name))
	{
		LobbyLog(__LINE__) << "Not valid player " << name << " " << machineId << " arrived" << std::endl;
		// Only the host's session acts on these.
		if (IsHost())
		{
			m_Session->BanMachine(machineId);
			m_Session->DropMachine(machineId);
		}
	}
	else
	{
		for (CInGameLobbyEntry* row : m_Rows)
		{
			if (row->GetName() != name)
				continue;
			LobbyLog(__LINE__) << "Found " << name << std::endl;
			// Comes before SetMachineId: afterwards the id would already belong to the player who
			// has just arrived.
			state->MarkPlayerDisconnected(machineId);
			if (CPlayerInfo* player = state->FindPlayerByName(name))
			{
				player->SetMachineId(machineId);
				// Only the arrival of this very machine decides the local country; for other
				// players the local tag stays as it is.
				if (m_Session != nullptr && machineId == m_Session->GetOwnMachineId())
				{
					state->SetPlayerTag(player->GetTag());
					LobbyLog(__LINE__) << "PlrArrived2: Local player is " << player->GetTag().GetName() << std::endl;
				}
			}
			// Shortens m_Awaited, not the m_Rows being walked, so the loop can go on.
			m_Awaited.erase(std::remove(m_Awaited.begin(), m_Awaited.end(), name), m_Awaited.end());
			row->SetArrived(true);
		}
		if (m_Awaited.empty())
			WriteSystemLine("ALL_PLAYERS_HERE");
	}
	LobbyLog(__LINE__) << "PlrArrived3: " << DescribeLocal() << std::endl;
}

void CInGameLobby::PlayerLeft(const std::string& name, int32_t machineId)
{
	LobbyLog(__LINE__) << "Player left " << name << " " << machineId << std::endl;
	LobbyLog(__LINE__) << "PlrLeft:" << DescribeLocal() << std::endl;
	// A player with a row is expected back: the name is awaited again, entered once only, and the
	// row shows the absence. A kicked player has no row any more and falls through to the check
	// below.
	if (CInGameLobbyEntry* row = FindRow(name))
	{
		LobbyLog(__LINE__) << "Found player " << name << std::endl;
		if (!IsAwaitingPlayer(name))
			m_Awaited.push_back(name);
		row->SetArrived(false);
		return;
	}
	if (m_Awaited.empty())
		WriteSystemLine("ALL_PLAYERS_HERE");
	LobbyLog(__LINE__) << "PlrLeft:" << DescribeLocal() << std::endl;
}

void CInGameLobby::RemovePlayer(std::string name)
{
	// Kicks and bans are the host's.
	if (!IsHost())
		return;
	const CPlayerInfo* record = CGameState::GetInstance()->FindPlayerByName(name);
	// Read out before anything is posted, since the commands below need them. A name without a
	// record gives NO_MACHINE and a default tag.
	const int32_t machineId = record != nullptr ? record->GetMachineId() : CPlayerInfo::NO_MACHINE;
	const CCountryTag tag = record != nullptr ? record->GetTag() : CCountryTag();
	LobbyLog(__LINE__) << "Player removed " << name << " " << machineId << std::endl;
	LobbyLog(__LINE__) << "RemPlr: " << DescribeLocal() << std::endl;
	m_Awaited.erase(std::remove(m_Awaited.begin(), m_Awaited.end(), name), m_Awaited.end());
	if (m_Awaited.empty())
		WriteSystemLine("ALL_PLAYERS_HERE");
	if (CInGameLobbyEntry* row = FindRow(name))
	{
		LobbyLog(__LINE__) << "Player " << name << " found" << std::endl;
		// Taken out of m_Rows before the delete, so that FindRow and the other walks do not meet a
		// freed row.
		m_Rows.erase(std::find(m_Rows.begin(), m_Rows.end(), row));
		if (m_PlayerList != nullptr)
			m_PlayerList->RemoveItem(row, true);
		row->Hide();
		delete row;
		// A player who has not connected has no machine to ban or drop, but still leaves the game
		// and gives up the country through the commands below.
		if (machineId != CPlayerInfo::NO_MACHINE)
		{
			m_Session->BanMachine(machineId);
			m_Session->DropMachine(machineId);
		}
		Post(new CAddPlayerCommand(name, machineId, false));
		Post(new CAITakeControlCommand(tag));
	}
	LobbyLog(__LINE__) << "RemPlr2: " << DescribeLocal() << std::endl;
}

void CInGameLobby::OnSessionEvent(int event)
{
	if (event == SESSION_EVENT_CLIENT_LOST)
		OnPlayersLost();
	else if (event == SESSION_EVENT_SERVER_LOST)
	{
		WriteSystemLine("SERVER_LOST");
		m_Awaited.clear();
	}
	else if (event == SESSION_EVENT_DROPPED)
	{
		WriteSystemLine("BANNED");
		m_Session->Disconnect(DISCONNECT_WAIT);
	}
}

// Treats a lost machine as a departure, not a removal: the row stays and the name becomes awaited
// again through PlayerLeft, while the computer takes the country meanwhile.
void CInGameLobby::OnPlayersLost()
{
	const CGameState* state = CGameState::GetInstance();
	for (int32_t machine : m_Session->TakeDroppedMachines())
	{
		const CPlayerInfo player = state->GetPlayer(machine);
		// No player is known for this machine, so there is nobody to report.
		if (player.GetMachineId() == CPlayerInfo::NO_MACHINE)
			continue;
		WriteSystemLine("LOST_PLAYER");
		Post(new CPlayerConnectedCommand(player.GetName(), machine, false, this));
		Post(new CAITakeControlCommand(player.GetTag()));
	}
}

void CInGameLobby::OnChatLine(const CChatLine& line)
{
	AddChatLine(line.GetText());
}

// Wraps the text in an editor set to the row's font and width, then adds one list row for each
// resulting line. With a box 300 wide the text wraps at 290. An empty text adds no row.
void CInGameLobby::AddChatLine(const std::string& text)
{
	LobbyLog(__LINE__) << "Onchat:" << DescribeLocal() << std::endl;
	if (m_ChatList == nullptr)
		return;
	CGuiManager& gui = m_Context.GetGui();
	std::string laidOut = text;
	{
		// A throwaway row, made only to read the font and width; the inner block destroys it
		// before the real rows are made. Without a text box the text keeps only its own line
		// breaks.
		const CWindowHandle measure(gui, m_Context.GetGuiParent(), CHAT_ROW_TYPE);
		if (const CTextBox* box = LobbyChatText(measure))
		{
			auto* font = dynamic_cast<CFont*>(gui.GetGraphics().GetFont(box->GetFontName()));
			CTextEditor editor(nullptr, font);
			editor.SetUncapped(true);
			editor.SetMultiLine(true);
			editor.SetSize(box->GetMaxWidth() - LOBBY_CHAT_MARGIN, LOBBY_CHAT_LAYOUT_HEIGHT);
			editor.SetText(text);
			laidOut = editor.GetText();
		}
	}
	std::istringstream pieces(laidOut);
	for (std::string piece; std::getline(pieces, piece);)
	{
		auto* row = new CWindowHandle(gui, m_Context.GetGuiParent(), CHAT_ROW_TYPE);
		if (CTextBox* box = LobbyChatText(*row))
			box->SetText(piece);
		m_ChatList->AddItem(row, true);
	}
	m_ChatList->ScrollToEnd();
}

std::vector<std::string> CInGameLobby::GetChatTexts() const
{
	std::vector<std::string> texts;
	if (m_ChatList == nullptr)
		return texts;
	for (const CWindowHandle* row : m_ChatList->GetRows())
	{
		const CTextBox* box = LobbyChatText(*row);
		// A row without a text box still gives an empty entry, so positions here match those in
		// the list.
		texts.push_back(box != nullptr ? box->GetText() : std::string());
	}
	return texts;
}

void CInGameLobby::WriteSystemLine(const char* key)
{
	AddChatLine(Localise(key));
}

// All rows share one kick handler, so the row is found by comparing button pointers. The null
// check keeps a null button from matching a row that has none.
void CInGameLobby::OnKickClicked(CGuiObject* button)
{
	const auto row = std::find_if(m_Rows.begin(), m_Rows.end(), [button](const CInGameLobbyEntry* entry) {
		return entry->GetKickButton() != nullptr && entry->GetKickButton() == button;
	});
	if (row != m_Rows.end())
		RemovePlayer((*row)->GetName());
}

void CInGameLobby::OnChatEntered()
{
	if (m_ChatEdit == nullptr)
		return;
	const std::string text = m_ChatEdit->GetEditor().GetRawText();
	// Leaving the field fires this too, so blank text is not sent. The trim serves only the test;
	// what is sent keeps its spaces.
	if (StringTrim(text).empty())
		return;
	// Goes to the running game's session, not to m_Session: until a client's session is handed
	// over, the two differ. The line is not added to the list here; it shows when the chat buffer
	// reports it to OnChatLine.
	if (CSession* session = m_Context.GetState().GetSession())
		session->PostCommand(new CChatMessageCommand(std::make_unique<CStandardChatLine>(text, m_LocalPlayer), &m_Chat));
	m_ChatEdit->GetEditor().SetText(std::string());
	m_ChatEdit->RefreshText();
}

void CInGameLobby::OnStartClicked()
{
	// Posted before m_Session is cleared, as Post deletes a command when there is no session. From
	// here on Update returns at once.
	Post(new CStartGameCommand());
	m_Session->RemoveListener(this);
	m_Session = nullptr;
}

void CInGameLobby::OnBackClicked()
{
	if (m_Owner.endGame)
		m_Owner.endGame();
}

// Takes ownership of the command: callers pass a new one and must not use it afterwards. Without a
// session it is deleted here, so it does not leak.
void CInGameLobby::Post(CCommand* command)
{
	if (m_Session != nullptr)
		m_Session->PostCommand(command);
	else
		delete command;
}
