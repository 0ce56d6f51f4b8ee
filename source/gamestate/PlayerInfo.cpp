#include "gamestate/PlayerInfo.h"

CPlayerInfo::CPlayerInfo(std::string name, int32_t machineId)
	: m_Name(std::move(name))
	, m_MachineId(machineId)
{
}
