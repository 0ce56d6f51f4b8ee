// What a command session is made from: its name, the game's information and the session type. The front end
// and the lobby client fill one when they start a session, and the session is made from it.
#pragma once

#include "network/GameInfo.h"

#include <memory>
#include <string>

class CSession;

class CSessionSetup
{
public:
	CSessionSetup(std::string name, const CGameInfo& gameInfo, int32_t sessionType);

	// A session of that name and type for the game.
	std::unique_ptr<CSession> MakeSession() const;

	const std::string& GetName() const { return m_Name; }
	const CGameInfo& GetGameInfo() const { return m_GameInfo; }
	int32_t GetSessionType() const { return m_SessionType; }

private:
	std::string m_Name;
	CGameInfo m_GameInfo;
	int32_t m_SessionType;
};
