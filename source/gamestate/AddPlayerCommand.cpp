#include "gamestate/AddPlayerCommand.h"

#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/PlayerInfo.h"
#include "script/Keywords.h"

CAddPlayerCommand::CAddPlayerCommand()
	: CAddPlayerCommand(std::string(), CPlayerInfo::NO_MACHINE, false)
{
}

CAddPlayerCommand::CAddPlayerCommand(std::string name, int32_t machineId, bool add)
	: CPlayerCommand(KEYWORD_ADDPLAYER, std::move(name), machineId, add)
{
}

void CAddPlayerCommand::Execute()
{
	CGameState* state = CGameState::GetInstance();
	const CPlayerInfo player(GetPlayerName(), GetMachineId());
	if (GetValue())
	{
		// One record a machine: a machine that joins again keeps the record it has.
		if (state->FindPlayer(GetMachineId()) != nullptr)
			return;
		state->AddPlayer(player);
		state->GetIdler()->OnPlayerAdded(player);
	}
	else
	{
		state->RemovePlayer(player);
		state->GetIdler()->OnPlayerRemoved(player);
	}
}

CCommand* CAddPlayerCommand::Clone(std::string sourceName) const
{
	CAddPlayerCommand* clone = new CAddPlayerCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CAddPlayerCommand::IsValid() const
{
	return !GetPlayerName().empty() && !(GetValue() && GetMachineId() == CPlayerInfo::NO_MACHINE);
}
