/*
 * Takes the player from the login window into the lobby and back out, in steps driven by buttons,
 * frames and server answers. Login opens a session and Frame polls it until the server answers;
 * then a login handler is started, and its result arrives in OnLoginResult, which enters the lobby
 * or shows why not. The chat and game list handlers are made with the current session, so they are
 * dropped whenever it is replaced. The preview skips the network and reaches the same lobby with a
 * local session.
 */
#include "lobbyclient/MetaserverScreen.h"

#include "application/GameApplication.h"
#include "core/Clock.h"
#include "core/Exception.h"
#include "core/Log.h"
#include "core/Mouse.h"
#include "core/StringUtils.h"
#include "core/SystemInterface.h"
#include "frontend/FrontEndIdler.h"
#include "gui/EditBox.h"
#include "gui/GuiManager.h"
#include "gui/WindowHandle.h"
#include "lobbyclient/ChannelHandler.h"
#include "lobbyclient/ConnectionLostHandler.h"
#include "lobbyclient/GameListHandler.h"
#include "lobbyclient/HostGameHandler.h"
#include "lobbyclient/LobbyChatWindow.h"
#include "lobbyclient/LobbyControls.h"
#include "lobbyclient/LobbyLaunch.h"
#include "lobbyclient/MetaserverLoginHandler.h"
#include "metaserver/KeepAliveCommand.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/LogoutCommand.h"
#include "metaserver/MetaserverCommands.h"
#include "network/CommandRegistry.h"
#include "network/GamePorts.h"
#include "network/Server.h"
#include "network/Session.h"
#include "script/Keywords.h"
#include "rules/Localise.h"
#include "rules/Settings.h"
#include "script/Version.h"

#include <utility>

namespace
{
constexpr const char* LOBBY_CLIENT_SESSION = "METASERVER_CLIENTSESSION";
constexpr const char* OFFLINE_LOBBY_SESSION = "MetaDummy";
// The name and password the screen shows after an offline login.
constexpr const char* OFFLINE_LOBBY_USER = "LUMO";
// Indexed by the login result, 0 to 6; the blank first entry is not shown, and results 7 and 8 get
// sentences of their own.
constexpr const char* LOGIN_RESULT_TEXTS[] = {"", "Login Successfull", "Bad password!", "Bad username!",
	"Login Successfull", "You have been banned!", "User allready logged in."};

// The sentence for a login the server refused after too many failed ones.
std::string LoginSlowedText(int seconds)
{
	// One second or less takes the sentence without a number; a wait of 30 fills in "30" for
	// SECONDS.
	if (seconds <= 1)
		return Localise("MS_LOGIN_SLOWED_SECOND");
	return Localise1("MS_LOGIN_SLOWED", "SECONDS", std::to_string(seconds));
}

// The last player's name is kept for the next start; a settings file that cannot be written keeps
// the old one.
void SaveLobbySettings(CSettings& settings)
{
	try
	{
		settings.Save();
	}
	catch (const CException& exception)
	{
		CLog("metaserverscreen", __LINE__, LOG_VANTOR_ERROR) << exception.GetText() << std::endl;
	}
}
}

void CMetaserverScreen::Install()
{
	CFrontEndIdler::SetPanelMaker(CFrontEndIdler::PANEL_LOBBY, [](CFrontEndIdler& owner) -> std::unique_ptr<CFrontEndPanel> {
		// The constructor dereferences the GUI manager, so without one no panel is made.
		if (owner.GetGuiManager() == nullptr)
			return nullptr;
		// The login answer's prototype stands for the whole set: once it is known, making the
		// panel again does not register the commands a second time.
		if (FindCommandPrototype(KEYWORD_LOGINRESPONCE) == nullptr)
			RegisterMetaserverCommands();
		return std::make_unique<CMetaserverScreen>(owner);
	});
}

CMetaserverScreen::CMetaserverScreen(CFrontEndIdler& owner)
	: CFrontEndPanel(owner)
	, m_Gui(owner.GetGuiManager())
	, m_Clock(GetSystemInterface()->CreateClock())
	, m_Launch(std::make_unique<CLobbyLaunch>(owner))
{
	for (int window = 0; window < WINDOW_COUNT; ++window)
		m_Windows[window] = std::make_unique<CWindowHandle>(*m_Gui, &m_Gui->GetScene(), WINDOW_TYPES[window]);
	BindControls();
	// Passwords show as stars.
	for (const auto& [window, box] : {std::pair{WINDOW_LOGIN, "LoginPassEditbox"}, std::pair{WINDOW_CREATE_GAME, "HostPassEditBox"}})
	{
		if (CEditBox* password = FindLobbyEditBox(GetWindow(window), box))
			password->SetMask("*");
	}
	for (auto& window : m_Windows)
		window->Hide();
	ShowLoginWindow();
	if (CEditBox* name = FindLobbyEditBox(GetWindow(WINDOW_LOGIN), "LoginNameEditbox"))
		m_Gui->SetFocus(name);
	m_Clock->Start();
}

CMetaserverScreen::~CMetaserverScreen()
{
	// The order matters: bindings go before the windows they were made on, and handlers before the
	// session they were given. The session goes last through ReplaceLobbySession, which also
	// clears the application's pointer to it.
	m_Bindings.UnbindAll();
	for (auto& window : m_Windows)
		window.reset();
	m_HostGameHandler.reset();
	if (m_LoginHandler)
		m_LoginHandler->RemoveListener(this);
	m_LoginHandler.reset();
	m_ChannelHandler.reset();
	m_GameListHandler.reset();
	m_ConnectionHandler.reset();
	ReplaceLobbySession(nullptr);
}

void CMetaserverScreen::BindControls()
{
	m_Bindings.BindButton(GetWindow(WINDOW_MAIN_LOGIN), "BackButton", [this] { Leave(); });
	m_Bindings.BindButton(GetWindow(WINDOW_LOGIN), "LoginButton", [this] { Login(); });
	m_Bindings.BindButton(GetWindow(WINDOW_LOGIN), "BackButton", [this] { Leave(); });
	m_Bindings.BindButton(GetWindow(WINDOW_MAIN), "Backbutton", [this] { Leave(); });
	m_Bindings.BindButton(GetWindow(WINDOW_MAIN), "CreateGame", [this] { OpenCreateGame(); });
	m_Bindings.BindButton(GetWindow(WINDOW_CREATE_GAME), "StartGameButton", [this] { AnnounceGame(); });
	m_Bindings.BindButton(GetWindow(WINDOW_CREATE_GAME), "BackButton", [this] { CloseDialogs(); });
	m_Bindings.BindButton(GetWindow(WINDOW_JOIN_PASSWORD), "BackButton", [this] { CloseDialogs(); });
	m_Bindings.BindButton(GetWindow(WINDOW_JOIN_PASSWORD), "JoinGameButton", [this] { JoinWithPassword(); });
	m_Bindings.BindButton(GetWindow(WINDOW_CONNECTION_FAILED), "OK_Button",
		[this] { GetWindow(WINDOW_CONNECTION_FAILED).Hide(); });
	m_Bindings.BindButton(GetWindow(WINDOW_NETWORK_INFO), "OK_Button", [this] { Leave(); });
	m_Bindings.BindEnter(GetWindow(WINDOW_LOGIN), "LoginPassEditbox", [this] { Login(); });
}

void CMetaserverScreen::Open()
{
	HideAll();
	// Only a server login counts here: the offline preview ends in LOGIN_RESULT_OFFLINE, so
	// opening the panel again after it shows the login window.
	if (m_LobbySession && m_LoginHandler && m_LoginHandler->GetResult() == LOGIN_RESULT_OK)
	{
		ShowLobby();
		return;
	}
	ShowLoginWindow();
	SetLobbyEditText(GetWindow(WINDOW_LOGIN), "LoginNameEditbox", CSettings::GetInstance()->GetLastPlayer());
	SetResultText(std::string());
}

void CMetaserverScreen::ShowLoginWindow()
{
	GetWindow(WINDOW_MAIN_LOGIN).Show();
	GetWindow(WINDOW_LOGIN).Show();
	GetWindow(WINDOW_LOGIN).BringToFront();
}

// Puts the chat and the game list out of sight without destroying them, so ShowLobby can bring the
// same ones back. The network info window is not touched; Leave hides that one itself.
void CMetaserverScreen::HideAll()
{
	GetWindow(WINDOW_MAIN_LOGIN).Hide();
	GetWindow(WINDOW_LOGIN).Hide();
	GetWindow(WINDOW_MAIN).Hide();
	if (m_ChannelHandler)
		m_ChannelHandler->Deactivate();
	if (m_GameListHandler)
		m_GameListHandler->Hide();
	GetWindow(WINDOW_CREATE_GAME).Hide();
	GetWindow(WINDOW_CONNECTION_FAILED).Hide();
	GetWindow(WINDOW_JOIN_PASSWORD).Hide();
}

void CMetaserverScreen::Frame()
{
	// By now the call that retired this handler has returned, so it can be destroyed.
	m_RetiredConnectionHandler.reset();
	// The server lets a connection that is not logged in go after a while; the refusal stays on screen.
	if (std::exchange(m_CloseRefusedSession, false))
		ReplaceLobbySession(nullptr);
	if (m_Connecting)
		StepConnect();
	if (m_Joining)
		StepJoin();
}

void CMetaserverScreen::KeepUp()
{
	if (m_Offline || !m_LoginHandler || !m_LobbySession)
		return;
	// Strictly more than 10 seconds: at 10.0 nothing is sent, at 10.1 a keep-alive goes out and
	// the count starts anew.
	if (m_Clock->GetSeconds() - m_LastKeepAlive > KEEP_ALIVE_SECONDS)
		SendKeepAlive();
}

bool CMetaserverScreen::LaunchHostedGame()
{
	return m_Launch->Launch();
}

void CMetaserverScreen::SendKeepAlive()
{
	const SLobbyUserRecord& user = m_LoginHandler->GetUser();
	m_LobbySession->PostCommand(new CKeepAliveCommand(user.name, user.password));
	m_LastKeepAlive = m_Clock->GetSeconds();
}

void CMetaserverScreen::SetCursor(int cursor)
{
	if (CMouse* mouse = GetOwner().GetApplication().GetMouse())
		mouse->SetCursor(cursor);
}

void CMetaserverScreen::SetResultText(const std::string& text)
{
	SetLobbyText(GetWindow(WINDOW_LOGIN), "LoginResultText", text);
}

// Swaps the session in a fixed order: the handlers using the old one go first, then this screen
// stops listening and the application's pointer is cleared, and only then does the move destroy
// the old session. Passing null just closes it. A running wait for the server is cancelled too.
void CMetaserverScreen::ReplaceLobbySession(std::unique_ptr<CSession> session, bool shared)
{
	m_Connecting = false;
	CGameApplication& application = GetOwner().GetApplication();
	// The lobby's handlers post through the session they were made with.
	DropLobbyHandlers();
	if (m_LobbySession)
	{
		m_LobbySession->RemoveListener(this);
		application.SetLobbySession(nullptr);
	}
	m_LobbySession = std::move(session);
	if (m_LobbySession && shared)
		application.SetLobbySession(m_LobbySession.get());
}

// Starts the login without waiting for the server. The preview is answered within this call;
// otherwise the wait begins here and StepConnect carries it on. The busy cursor stays until an
// outcome sets it back.
void CMetaserverScreen::Login()
{
	SetCursor(BUSY_CURSOR);
	CWindowHandle& login = GetWindow(WINDOW_LOGIN);
	m_TypedName = StringTrim(GetLobbyEditText(login, "LoginNameEditbox"));
	m_TypedPassword = StringTrim(GetLobbyEditText(login, "LoginPassEditbox"));
	CSettings* settings = CSettings::GetInstance();
	// Saved before the login is known to succeed, so the name is remembered after a failed try as
	// well.
	settings->SetLastPlayer(m_TypedName);
	SaveLobbySettings(*settings);
	if (CMetaserverLoginHandler::IsOfflinePreview(m_TypedName, m_TypedPassword))
	{
		m_LoginHandler.reset();
		StartLoginHandler();
		return;
	}
	CGameApplication& application = GetOwner().GetApplication();
	ReplaceLobbySession(nullptr);
	// The application updates the session only once it is connected: its updates would take the answers
	// that the wait for the server looks for.
	ReplaceLobbySession(std::make_unique<CSession>(LOBBY_CLIENT_SESSION, settings->GetServerAddress(), BASIC_TYPE_CLIENT,
		LOBBY_SERVER_PORT, 1, 0, 0, application.GetVersion()), false);
	m_ConnectionHandler.reset();
	m_ConnectionHandler = std::make_unique<CConnectionLostHandler>(*this);
	m_LobbySession->DisableHostMigration();
	m_LobbySession->BeginWaitForConnection(CONNECT_SECONDS);
	m_Connecting = true;
	m_ConnectStart = m_Clock->GetSeconds();
}

// Game type 4 means the lobby server answered, and WAITING with less than 5 seconds gone means
// asking again next frame. Anything else, another game type included, ends the attempt: a session
// still waiting at 3 seconds goes on, at 5.0 it is given up.
void CMetaserverScreen::StepConnect()
{
	const int type = m_LobbySession->StepWaitForConnection();
	if (type == LOBBY_SERVER_GAME_TYPE)
	{
		m_Connecting = false;
		FinishConnect();
		return;
	}
	if (type == CServer::WAITING && m_Clock->GetSeconds() - m_ConnectStart < CONNECT_SECONDS)
		return;
	SetResultText(Localise("MS_CONNECTION_FAILED"));
	SetCursor(NORMAL_CURSOR);
	ReplaceLobbySession(nullptr);
}

void CMetaserverScreen::FinishConnect()
{
	const bool connected = m_LobbySession->Connect(0);
	m_LobbySession->AddListener(this);
	GetOwner().GetApplication().SetLobbySession(m_LobbySession.get());
	// Even a connected session is refused when the versions differ; the text then shows the host's
	// version and below it this one's in brackets.
	if (!connected || m_LobbySession->GetState() == SESSION_STATE_VERSION_MISMATCH)
	{
		if (m_LobbySession->GetState() == SESSION_STATE_VERSION_MISMATCH)
			SetResultText(Localise("MS_BAD_VERSION") + "\n" + m_LobbySession->GetHostVersion().GetText() + "\n(" +
				m_LobbySession->GetVersion().GetText() + ")");
		else
			SetResultText(Localise("MS_CONNECTION_FAILED"));
		SetCursor(NORMAL_CURSOR);
		return;
	}
	StartLoginHandler();
}

void CMetaserverScreen::StartLoginHandler()
{
	// The old handler is destroyed before its successor is built; the assignment alone would build
	// the new one first.
	m_LoginHandler.reset();
	m_LoginHandler = std::make_unique<CMetaserverLoginHandler>(m_LobbySession.get());
	m_LoginHandler->AddListener(this);
	// The handler must be stored and listened to before this call, since the preview calls
	// OnLoginResult from inside it.
	m_LoginHandler->Login(m_TypedName, m_TypedPassword);
}

void CMetaserverScreen::OnLoginResult()
{
	const int result = m_LoginHandler->GetResult();
	if (result == LOGIN_RESULT_OK)
		LoggedIn();
	else if (result == LOGIN_RESULT_OFFLINE)
		LoggedInOffline();
	// Results 1 to 6 have a text in the table; 2, for example, shows "Bad password!".
	if (result >= LOGIN_RESULT_OK && result <= LOGIN_RESULT_LOGGED_IN)
		SetResultText(Localise(LOGIN_RESULT_TEXTS[result]));
	else if (result == LOGIN_RESULT_SLOWED)
		SetResultText(LoginSlowedText(m_LoginHandler->GetRetrySeconds()));
	else if (result == LOGIN_RESULT_CROWDED)
		SetResultText(Localise("MS_LOGIN_CROWDED"));
	else if (result == LOGIN_RESULT_NONE)
		SetResultText(Localise("MS_LOGIN_FAILED"));
	// A refusal only marks the session for Frame to close, because the login handler is still
	// telling its listeners at this point.
	m_CloseRefusedSession = result != LOGIN_RESULT_OK && result != LOGIN_RESULT_OFFLINE;
	SetCursor(NORMAL_CURSOR);
}

void CMetaserverScreen::EnterLobby()
{
	GetWindow(WINDOW_LOGIN).Hide();
	GetWindow(WINDOW_MAIN_LOGIN).Hide();
	GetWindow(WINDOW_MAIN).Show();
	ShowLobby();
}

void CMetaserverScreen::LoggedIn()
{
	m_Offline = false;
	// ShowLobby reuses handlers that exist, and those of an earlier login would still carry the
	// old user.
	DropLobbyHandlers();
	EnterLobby();
	const SLobbyUserRecord& user = m_LoginHandler->GetUser();
	m_UserName = user.name;
	m_Password = user.password;
	CSettings::GetInstance()->SetLastPlayer(m_UserName);
	m_HostGameHandler.reset();
	m_HostGameHandler = std::make_unique<CHostGameHandler>(*this, false);
	// The first keep-alive is counted from the login.
	m_LastKeepAlive = m_Clock->GetSeconds();
	CGameApplication& application = GetOwner().GetApplication();
	application.SetLobbyPassword(m_Password);
	application.SetLobbyUserName(m_UserName);
}

// Puts a local session in place of the present one and shows the lobby on it. The screen then goes
// by the fixed name, and unlike LoggedIn this leaves the application's lobby name and password
// unset.
void CMetaserverScreen::LoggedInOffline()
{
	CGameApplication& application = GetOwner().GetApplication();
	ReplaceLobbySession(nullptr);
	CGameInfo record(OFFLINE_LOBBY_SESSION, "", 0, "", 0, 0, BASIC_TYPE_LOCAL, 1, application.GetVersion());
	ReplaceLobbySession(std::make_unique<CSession>(record));
	m_LobbySession->DisableHostMigration();
	// Must be set before EnterLobby, as ShowLobby passes it to the handlers it makes; it also
	// holds back the keep-alive and the logout.
	m_Offline = true;
	SetResultText(Localise(LOGIN_RESULT_TEXTS[LOGIN_RESULT_OFFLINE]));
	EnterLobby();
	m_UserName = OFFLINE_LOBBY_USER;
	m_Password = OFFLINE_LOBBY_USER;
	m_HostGameHandler.reset();
	m_HostGameHandler = std::make_unique<CHostGameHandler>(*this, true);
}

void CMetaserverScreen::ShowLobby()
{
	HideAll();
	GetWindow(WINDOW_MAIN).Show();
	const SLobbyUserRecord user = m_LoginHandler ? m_LoginHandler->GetUser() : SLobbyUserRecord{};
	// Existing handlers are kept, so coming back from another panel shows the same list and chat;
	// after a session change they are missing and made afresh.
	if (!m_GameListHandler)
		m_GameListHandler = std::make_unique<CGameListHandler>(*this, m_LobbySession.get(), *m_Gui, user, m_Offline);
	if (!m_ChannelHandler)
	{
		m_ChannelHandler = std::make_unique<CChannelHandler>(m_LobbySession.get(), *m_Gui, user, GetOwner(), m_Offline);
		m_ChannelHandler->GetChatWindow().SetServerLineListener([this](const std::string& text) { OnServerLine(text); });
	}
	m_ChannelHandler->Activate();
	m_GameListHandler->Show();
}

void CMetaserverScreen::Leave()
{
	HideAll();
	m_Joining.reset();
	if (m_LobbySession && m_LoginHandler && !m_Offline)
	{
		const SLobbyUserRecord& user = m_LoginHandler->GetUser();
		m_LobbySession->PostCommand(new CLogoutCommand(user.name, user.password));
	}
	if (m_LobbySession)
	{
		// One more update after the logout was posted gives it the chance to go out before the
		// session is destroyed.
		m_LobbySession->Update();
		ReplaceLobbySession(nullptr);
		GetOwner().GetApplication().ForgetLobbyLogin();
	}
	GetWindow(WINDOW_NETWORK_INFO).Hide();
	GetOwner().SwitchPanel(CFrontEndIdler::PANEL_MULTIPLAYER);
	// Needed when there was no session, since ReplaceLobbySession did not run and drop them.
	DropLobbyHandlers();
	m_ConnectionHandler.reset();
}

void CMetaserverScreen::DropLobbyHandlers()
{
	m_ChannelHandler.reset();
	m_GameListHandler.reset();
}

void CMetaserverScreen::OnConnectionLost()
{
	HideAll();
	DropLobbyHandlers();
	if (m_ConnectionHandler)
	{
		// The handler may be the caller, so it is unregistered and set aside instead of destroyed;
		// Frame lets go of it later.
		m_ConnectionHandler->Unregister();
		m_RetiredConnectionHandler = std::move(m_ConnectionHandler);
	}
	ShowLostConnection();
}

void CMetaserverScreen::OnSessionEvent(int event)
{
	if (event != SESSION_EVENT_HOST_LOST)
		return;
	HideAll();
	DropLobbyHandlers();
	m_ConnectionHandler.reset();
	ShowLostConnection();
}

void CMetaserverScreen::ShowLostConnection()
{
	ShowLoginWindow();
	SetResultText(Localise("MS_CONNECTION_LOST"));
}
