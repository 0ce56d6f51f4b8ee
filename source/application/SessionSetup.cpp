/*
 * Keeps its own copy of the game's information; MakeSession puts name and type on a further copy,
 * leaving the stored one unchanged.
 */
#include "application/SessionSetup.h"

#include "network/Session.h"

CSessionSetup::CSessionSetup(std::string name, const CGameInfo& gameInfo, int32_t sessionType)
	: m_Name(std::move(name))
	, m_GameInfo(gameInfo)
	, m_SessionType(sessionType)
{
}

std::unique_ptr<CSession> CSessionSetup::MakeSession() const
{
	CGameInfo record(m_GameInfo);
	record.SetSessionName(m_Name);
	record.SetBasicType(m_SessionType);
	return std::make_unique<CSession>(record);
}
