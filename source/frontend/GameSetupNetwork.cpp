// The game-setup screen as the lobby of a multiplayer game: its player announced to the session, and what the
// session reports (players lost, this machine removed, the host lost).
#include "frontend/GameSetup.h"

#include "application/GameApplication.h"
#include "chat/ChatMessageCommand.h"
#include "chat/SystemChatLine.h"
#include "core/InlineCodes.h"
#include "core/Log.h"
#include "core/LogChannels.h"
#include "dialogs/ViewContext.h"
#include "frontend/FrontEndIdler.h"
#include "frontend/NetworkRole.h"
#include "frontend/RemovedFromGameDialog.h"
#include "frontend/SetupChatGuard.h"
#include "gamestate/AddPlayerCommand.h"
#include "gamestate/GameState.h"
#include "metaserver/JoinGameCommand.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/RemoveGameCommand.h"
#include "network/Session.h"
#include "rules/Localise.h"
#include "rules/Settings.h"
#include "script/IdRegistry.h"

void CGameSetup::AnnounceLocalPlayer()
{
	StopListening();
	if (CSession* session = GetSession())
	{
		session->AddListener(this);
		m_ListenedSession = session;
	}
	Post(std::make_unique<CAddPlayerCommand>(m_LocalPlayer.GetName(), m_LocalPlayer.GetMachineId(), true));
	m_LocalPlayer = CPlayerInfo(m_LocalPlayer.GetName(), m_LocalPlayer.GetMachineId());
	CSession* session = GetSession();
	if (session != nullptr && !session->IsHosting())
		PostLobbyJoin(true);
	AddChatLine(Localise("CONNECTED"), false);
	m_Connected = true;
	// The dynamic ids this machine makes from now on carry its machine id, apart from every other machine's.
	const int32_t machine = m_LocalPlayer.GetMachineId();
	if (machine > 0 && machine <= 0xFFFF && machine != GetOwnMachineId())
		InitIds(1, static_cast<uint16_t>(machine));
	RememberMultiplayerNames();
}

void CGameSetup::RememberMultiplayerNames()
{
	if (GetNetworkRole() == NETWORK_ROLE_SINGLE)
		return;
	CSettings* settings = CSettings::GetInstance();
	if (settings->GetLastPlayer() != m_LocalPlayer.GetName())
		settings->SetLastPlayer(m_LocalPlayer.GetName());
	const std::string& host = GetOwner().GetNetworkGameSettings().GetGameInfo().GetAddressText();
	if (GetNetworkRole() == NETWORK_ROLE_CLIENT && settings->GetLastHost() != host)
		settings->SetLastHost(host);
	// A settings file that cannot be written keeps the names for this run only.
	settings->TrySave();
}

void CGameSetup::StopListening()
{
	// The session may have been replaced meanwhile; only the one still in use can be left.
	if (m_ListenedSession != nullptr && m_ListenedSession == GetSession())
		m_ListenedSession->RemoveListener(this);
	m_ListenedSession = nullptr;
}

void CGameSetup::OnSessionEvent(int event)
{
	CSession* session = GetSession();
	// A newly admitted guest announces its own player; a lost host was already told as the lost server that
	// comes before it.
	if (event == SESSION_EVENT_CONNECTED || event == SESSION_EVENT_SYNCHRONIZING || event == SESSION_EVENT_CLIENT_ADMITTED ||
		event == SESSION_EVENT_HOST_LOST || session == nullptr)
		return;
	if (event == SESSION_EVENT_SERVER_LOST)
	{
		if (!m_Connected)
			return;
		AddChatLine(Localise("SERVER_LOST"), false);
		m_Connected = false;
		PostLobbyJoin(false);
	}
	else if (event == SESSION_EVENT_CLIENT_LOST)
	{
		// Once the game starts, guests leave this session for the game's own: that loses no player.
		if (!GetOwner().IsStartRequested())
			OnPlayersLost(*session);
	}
	else if (event == SESSION_EVENT_DROPPED)
		OnRemovedFromGame(*session);
	else
		CLog("gamesetup", __LINE__, LOG_ERROR) << "Unhandled network notification " << event << std::endl;
}

void CGameSetup::OnPlayersLost(CSession& session)
{
	const CGameState* state = CGameState::GetInstance();
	for (int32_t machine : session.TakeDroppedMachines())
	{
		m_ChatGuard->Forget(machine);
		const CPlayerInfo player = state->GetPlayer(machine);
		if (player.GetMachineId() == CPlayerInfo::NO_MACHINE)
			continue;
		Post(std::make_unique<CAddPlayerCommand>(player.GetName(), player.GetMachineId(), false));
		SendSystemLine(Localise("LOST_PLR") + " " + CInlineCodes::Strip(player.GetName()));
	}
}

bool CGameSetup::MayAnnouncePlayer(int32_t machine)
{
	return !m_ChatGuard->IsRateLimited(machine);
}

void CGameSetup::OnRemovedFromGame(CSession& session)
{
	AddChatLine(Localise("YOUKICKED"), false);
	m_Connected = false;
	if (CViewContext* context = GetContext())
	{
		const char* reason = session.GetState() == SESSION_STATE_BANNED ? "BANNED" : "YOUKICKED";
		context->AddPopup(std::make_unique<CRemovedFromGameDialog>(*context, Localise(reason), [this] { RequestBack(); }));
	}
	PostLobbyJoin(false);
}

void CGameSetup::PostLobbyLeave()
{
	CGameApplication& application = GetOwner().GetApplication();
	CSession* lobby = application.GetLobbySession();
	if (lobby == nullptr)
		return;
	// The host's listed game goes from the lobby's list with it; a guest only leaves the game's players.
	if (GetNetworkRole() == NETWORK_ROLE_HOST)
	{
		const std::string& user = application.GetLobbyUserName();
		lobby->PostCommand(new CRemoveGameCommand(user, user, application.GetLobbyPassword()));
	}
	else
		PostLobbyJoin(false);
}

void CGameSetup::PostLobbyJoin(bool join)
{
	CGameApplication& application = GetOwner().GetApplication();
	CSession* lobby = application.GetLobbySession();
	CSession* session = GetSession();
	if (lobby == nullptr || session == nullptr)
		return;
	const auto* game = dynamic_cast<const CLobbyGame*>(lobby->GetHostedGameRecord());
	// The lobby server keys its listed games by their creators' names.
	lobby->PostCommand(new CJoinGameCommand(game != nullptr ? game->GetCreator() : std::string(),
		game != nullptr ? game->GetPassword() : std::string(), join, application.GetLobbyUserName(),
		application.GetLobbyPassword()));
}
