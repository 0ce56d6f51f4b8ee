// The lobby client's game dialogs: announcing a game and hosting it once the server lists it, and
// joining a listed game, with its password when it has one.
#include "lobbyclient/MetaserverScreen.h"

#include "application/GameApplication.h"
#include "application/SessionSetup.h"
#include "core/Log.h"
#include "core/Mouse.h"
#include "frontend/FrontEndIdler.h"
#include "frontend/GameHosting.h"
#include "frontend/MultiplayerMenu.h"
#include "frontend/NetworkGameSettings.h"
#include "frontend/NetworkRole.h"
#include "gui/FixedWindow.h"
#include "gui/WindowHandle.h"
#include "lobbyclient/ChannelHandler.h"
#include "lobbyclient/GameListHandler.h"
#include "lobbyclient/LobbyControls.h"
#include "metaserver/AnnounceCommand.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/MD5.h"
#include "metaserver/RemoveGameCommand.h"
#include "network/GameInfo.h"
#include "network/GamePorts.h"
#include "network/Server.h"
#include "network/Session.h"
#include "rules/Localise.h"

namespace
{
// The type an announced game carries.
constexpr int32_t LOBBY_ANNOUNCED_GAME_TYPE = 2;
// The line of the dialog that creates a game where the server's answer shows.
constexpr const char* CREATE_GAME_RESULT_TEXT = "CreateGameResultText";

// The digest a game's password travels as; none for no password.
std::string LobbyPasswordDigest(const std::string& password)
{
	// An empty password stays an empty string: the MD5 digest of no bytes is itself a full digest
	// and would look like a password that was set.
	return password.empty() ? std::string() : MD5HexDigest(password);
}
}

void CMetaserverScreen::OpenCreateGame()
{
	HideAll();
	CWindowHandle& dialog = GetWindow(WINDOW_CREATE_GAME);
	SetLobbyEditText(dialog, "HostEditBox", m_UserName + "'s Game");
	// Cleared on each opening, or the server's answer or the port notice of an earlier attempt
	// would still show.
	SetLobbyText(dialog, CREATE_GAME_RESULT_TEXT, std::string());
	dialog.Show();
}

// A line that comes while the dialog is hidden is dropped, not kept for its next opening.
void CMetaserverScreen::OnServerLine(const std::string& text)
{
	CWindowHandle& dialog = GetWindow(WINDOW_CREATE_GAME);
	if (dialog.IsShown())
		SetLobbyText(dialog, CREATE_GAME_RESULT_TEXT, text);
}

void CMetaserverScreen::CloseDialogs()
{
	GetWindow(WINDOW_CREATE_GAME).Hide();
	GetWindow(WINDOW_JOIN_PASSWORD).Hide();
	GetWindow(WINDOW_MAIN).Show();
	if (m_ChannelHandler)
		m_ChannelHandler->Activate();
	if (m_GameListHandler)
		m_GameListHandler->Show();
}

// Posts the announcement and stops there: the game is not hosted until HostAnnouncedGame() is
// called. What that method needs later stays behind in m_AnnouncedPasswordDigest and in the
// dialog's edit box.
void CMetaserverScreen::AnnounceGame()
{
	CWindowHandle& dialog = GetWindow(WINDOW_CREATE_GAME);
	if (m_Offline || !m_LobbySession)
	{
		dialog.Hide();
		return;
	}
	// Text left in the password box counts for nothing while the check box is off.
	const std::string password =
		IsLobbyBoxChecked(dialog, "UsePasswordCheckBox") ? GetLobbyEditText(dialog, "HostPassEditBox") : std::string();
	m_AnnouncedPasswordDigest = LobbyPasswordDigest(password);
	auto game = std::make_unique<CLobbyGame>(LOBBY_ANNOUNCED_GAME_TYPE, m_LobbySession->GetAddress(), m_LobbySession->GetPort(),
		GetLobbyEditText(dialog, "HostEditBox"), m_UserName, false, password, CDateTimeFields{});
	m_LobbySession->PostCommand(new CAnnounceCommand(*game, true, m_UserName, m_Password));
	// release() leaves the local pointer null, so this has to follow the command, which is built
	// from the game it points to.
	m_LobbySession->SetHostedGameRecord(game.release());
}

// The listed game gives the name and address; the port is the one this client's own setup names.
// The join password is left unset, and JoinWithPassword() adds it for a game that has one.
CGameInfo CMetaserverScreen::MakeJoinedGameInfo(const CLobbyGame& game) const
{
	return CGameInfo(CMultiplayerMenu::SESSION_NAME, "", GetSetupSessionPort(), game.GetName(), game.GetAddress(),
		CMultiplayerMenu::JOINING_GAME_TYPE, BASIC_TYPE_CLIENT, 1, GetOwner().GetApplication().GetVersion());
}

void CMetaserverScreen::HostAnnouncedGame(const CLobbyGame& game)
{
	SetCursor(BUSY_CURSOR);
	HideAll();
	CFrontEndIdler& owner = GetOwner();
	// Hiding the dialog does not stop its edit box from being read, so the host's record takes its
	// name from there and not from the game passed in.
	CGameInfo record = CGameHosting::MakeRecord(GetLobbyEditText(GetWindow(WINDOW_CREATE_GAME), "HostEditBox"),
		owner.GetApplication().GetVersion());
	// JoinWithPassword() makes its digest with the same function, so the same password gives the
	// same string on both sides.
	record.SetJoinPassword(m_AnnouncedPasswordDigest);
	// Host() is handed nothing but the owner, so the settings must be stored there before the
	// call. The last argument is true for the hosting player; HandOverJoinedGame() passes false.
	owner.SetNetworkGameSettings(CNetworkGameSettings(m_UserName, record, true));
	if (!CGameHosting::Host(owner))
	{
		CWindowHandle& dialog = GetWindow(WINDOW_CREATE_GAME);
		SetLobbyText(dialog, CREATE_GAME_RESULT_TEXT, Localise(CGameHosting::PORT_TAKEN_NOTICE));
		// No one can join a game this machine cannot host: the lobby server unlists it again.
		if (m_LobbySession)
		{
			m_LobbySession->PostCommand(new CRemoveGameCommand(m_UserName, m_UserName, m_Password));
			// Drops the record that AnnounceGame() stored, as the game is no longer hosted here.
			m_LobbySession->SetHostedGameRecord(nullptr);
		}
		dialog.Show();
		SetCursor(NORMAL_CURSOR);
		return;
	}
	// The listed game takes the place of the record stored at the announcement. It is copied, as
	// the parameter is just a reference to the caller's game.
	if (m_LobbySession)
		m_LobbySession->SetHostedGameRecord(new CLobbyGame(game));
	owner.SwitchPanel(CFrontEndIdler::PANEL_GAME_SETUP);
	if (m_LobbySession)
		m_LobbySession->Update();
	SetCursor(NORMAL_CURSOR);
}

// A game without a password is joined at once through JoinListedGame(). For one with a password
// this opens the dialog, and the join goes on in JoinWithPassword().
void CMetaserverScreen::ChooseGame(const CLobbyGame* game)
{
	CWindowHandle& dialog = GetWindow(WINDOW_JOIN_PASSWORD);
	if (!m_Offline && game != nullptr && !game->HasPassword())
	{
		JoinListedGame(*game);
		return;
	}
	// Kept as a copy, because the choice must last while the password is typed and while
	// StepJoin() waits for the host, whatever becomes of the caller's game.
	if (!m_Offline && game != nullptr)
		m_ChosenGame = std::make_unique<CLobbyGame>(*game);
	SetLobbyEditText(dialog, "HostEditBox", std::string());
	dialog.Show();
	dialog.BringToFront();
}

// Starts a join that StepJoin() finishes over later calls. A set m_Joining means that an attempt
// is still under way, so a second request meanwhile is ignored.
void CMetaserverScreen::JoinWithPassword()
{
	if (m_Offline || !m_ChosenGame || m_Joining)
		return;
	CWindowHandle& dialog = GetWindow(WINDOW_JOIN_PASSWORD);
	// The record is a member because StepJoin() and FinishJoin() use it again after this method
	// has returned.
	m_JoiningRecord = MakeJoinedGameInfo(*m_ChosenGame);
	m_JoiningRecord.SetJoinPassword(LobbyPasswordDigest(GetLobbyEditText(dialog, "HostEditBox")));
	// The game's host checks the password: ask it before leaving the lobby, once it answers at all.
	SetCursor(BUSY_CURSOR);
	m_Joining = CSessionSetup(CMultiplayerMenu::SESSION_NAME, m_JoiningRecord, BASIC_TYPE_CLIENT).MakeSession();
	m_Joining->SetVersion(GetOwner().GetApplication().GetVersion());
	m_Joining->BeginWaitForConnection(CMultiplayerMenu::CONNECT_WAIT_SECONDS);
}

// Needs m_Joining to be set, as it is used without a test. Each call asks once for the host's
// answer and returns while there is none, so it has to be called repeatedly.
void CMetaserverScreen::StepJoin()
{
	const int answer = m_Joining->StepWaitForConnection();
	if (answer == CServer::WAITING)
		return;
	// Taking the session out first leaves m_Joining empty on both ways out. After a failure the
	// session is destroyed on return, and JoinWithPassword() can start a new attempt.
	std::unique_ptr<CSession> session = std::move(m_Joining);
	SetCursor(NORMAL_CURSOR);
	const char* reason = nullptr;
	// The tests run from the outside in, and the first to fail names the reason. With a hosted
	// game found and matching versions, for example, Connect(0) is tried; if it fails in the
	// bad-password state, the text is "BAD PASSWORD".
	if (answer != CMultiplayerMenu::HOSTED_GAME_TYPE)
		reason = "GAME_NOT_FOUND";
	else if (session->GetState() == SESSION_STATE_VERSION_MISMATCH)
		reason = "BAD_VERSION";
	else if (!session->Connect(0))
		reason = session->GetState() == SESSION_STATE_BAD_PASSWORD ? "BAD PASSWORD" : "CONNECTION_FAILED";
	if (reason == nullptr && m_ChosenGame)
	{
		FinishJoin(std::move(session));
		return;
	}
	// A null reason here means that the connection succeeded but m_ChosenGame is gone, which is
	// told as a failed connection.
	const std::string text = Localise(reason != nullptr ? reason : "CONNECTION_FAILED");
	CLog("metaserverscreen", __LINE__, LOG_GAME) << "Joining " << m_JoiningRecord.GetGameName() << " failed: " << text << std::endl;
	SetLobbyEditText(GetWindow(WINDOW_JOIN_PASSWORD), "HostEditBox", text);
}

// Expects m_ChosenGame to be set, which StepJoin() has tested. The settings, the network role and
// the session are all in place before the setup panel is switched to; the application takes over
// the session.
void CMetaserverScreen::FinishJoin(std::unique_ptr<CSession> session)
{
	// The host's game state follows; the game-setup screen shows it once it has arrived.
	session->Synchronize();
	HandOverJoinedGame(*m_ChosenGame, m_JoiningRecord);
	SetNetworkRole(NETWORK_ROLE_CLIENT);
	CFrontEndIdler& owner = GetOwner();
	owner.GetApplication().SetSession(std::move(session));
	owner.ResetPanel(CFrontEndIdler::PANEL_GAME_SETUP);
	owner.SwitchPanel(CFrontEndIdler::PANEL_GAME_SETUP);
}

// Makes no connection itself: it stores the record and moves to the multiplayer panel. A join by
// password instead reaches the setup panel with a session already connected.
void CMetaserverScreen::JoinListedGame(const CLobbyGame& game)
{
	SetCursor(BUSY_CURSOR);
	HandOverJoinedGame(game, MakeJoinedGameInfo(game));
	GetOwner().SwitchPanel(CFrontEndIdler::PANEL_MULTIPLAYER);
	SetCursor(NORMAL_CURSOR);
}

void CMetaserverScreen::HandOverJoinedGame(const CLobbyGame& game, const CGameInfo& record)
{
	HideAll();
	if (m_LobbySession)
		m_LobbySession->SetHostedGameRecord(new CLobbyGame(game));
	GetOwner().SetNetworkGameSettings(CNetworkGameSettings(m_UserName, record, false));
}
