/*
 * Opens a hosted game in two steps, the session first and the transfer server second, and undoes
 * the first when the second fails. The game's record is read from the front end's network
 * settings, so the caller stores it there before calling Host.
 */
#include "frontend/GameHosting.h"

#include "application/GameApplication.h"
#include "core/Log.h"
#include "core/LogChannels.h"
#include "frontend/FrontEndIdler.h"
#include "frontend/MultiplayerMenu.h"
#include "frontend/NetworkRole.h"
#include "frontend/SessionSwitch.h"
#include "network/GamePorts.h"
#include "network/Session.h"
#include "network/TcpLargeFileTransfer.h"
#include "script/Version.h"

#include <memory>
#include <string>
#include <utility>

CGameInfo CGameHosting::MakeRecord(const std::string& gameName, const CVersion& version)
{
	return CGameInfo(CMultiplayerMenu::SESSION_NAME, "localhost", GetSetupSessionPort(), gameName, 0,
		CMultiplayerMenu::HOSTED_GAME_TYPE, BASIC_TYPE_HOST, 1, version);
}

bool CGameHosting::Host(CFrontEndIdler& owner)
{
	CGameApplication& application = owner.GetApplication();
	const CGameInfo& record = owner.GetNetworkGameSettings().GetGameInfo();
	auto session = std::make_unique<CSession>(record);
	session->SetVersion(application.GetVersion());
	session->DisableHostMigration();
	if (!session->Connect(0))
		return Fail("session port " + std::to_string(record.GetPort()));
	// A failed Connect returns before this line: the local session is destroyed, and the
	// application's session and role have not been touched. From here on a failure has to go
	// through SwitchBack.
	CSessionSwitch hosted(application, std::move(session), NETWORK_ROLE_HOST);
	// The previous game's saved game and its transfers are put aside before the server opens.
	owner.ResetPanel(CFrontEndIdler::PANEL_GAME_SETUP);
	std::string error;
	if (OpenLargeFileServer(error))
		return true;
	hosted.SwitchBack(CMultiplayerMenu::DISCONNECT_WAIT);
	return Fail("transfer port " + std::to_string(GetLargeFilePort()) + ": " + error);
}

bool CGameHosting::Fail(const std::string& reason)
{
	CLog("gamehosting", __LINE__, LOG_MESSAGING_DEBUG) << "Cannot host a game: another program holds the " << reason << std::endl;
	return false;
}
