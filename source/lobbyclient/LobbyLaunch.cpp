/*
 * Asks the lobby server to launch the game this machine hosts and starts it when the confirmation
 * comes back. The request carries the current game state as saved bytes along with the lobby
 * login; Launch itself only posts it and does not start the game.
 */
#include "lobbyclient/LobbyLaunch.h"

#include "application/GameApplication.h"
#include "core/ByteBuffer.h"
#include "frontend/FrontEndIdler.h"
#include "frontend/GameSetup.h"
#include "gamestate/GameState.h"
#include "gamestate/SaveGameFiles.h"
#include "metaserver/LaunchCommand.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/MetaserverIds.h"
#include "network/Session.h"

CLobbyLaunch::CLobbyLaunch(CFrontEndIdler& owner)
	: CMetaserverHandler(GAME_LAUNCHED_HANDLER_ID)
	, m_Owner(owner)
{
}

bool CLobbyLaunch::Launch()
{
	CGameApplication& application = m_Owner.GetApplication();
	CSession* lobby = application.GetLobbySession();
	// A hosted record of another type casts to null and counts as no lobby game.
	const auto* game = lobby != nullptr ? dynamic_cast<const CLobbyGame*>(lobby->GetHostedGameRecord()) : nullptr;
	if (game == nullptr)
		return false;
	const CByteBuffer savedGame = CSaveGameFiles::WriteBytes(*CGameState::GetInstance());
	lobby->PostCommand(new CLaunchCommand(game->GetIdentity(), &savedGame, application.GetLobbyUserName(), application.GetLobbyPassword()));
	return true;
}

void CLobbyLaunch::StartLaunchedGame()
{
	if (CGameSetup* setup = m_Owner.GetGameSetup())
		setup->StartLaunchedGame();
}
