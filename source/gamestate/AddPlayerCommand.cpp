/*
 * Adds a player to the game state or takes one out, as the command's value says. Execute finds the
 * record by machine id, changes the player list first and tells the main-loop state afterwards, so
 * the news is given when the list is already up to date.
 */
#include "gamestate/AddPlayerCommand.h"

#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/PlayerInfo.h"
#include "script/Keywords.h"

// Starts as a nameless leave, which IsValid refuses until a name is filled in.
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
	const CPlayerInfo* recorded = state->FindPlayer(GetMachineId());
	if (GetValue())
	{
		// One record a machine: a machine that joins again keeps the record it has.
		if (recorded != nullptr)
			return;
		const CPlayerInfo player(GetPlayerName(), GetMachineId());
		state->AddPlayer(player);
		state->GetIdler()->OnPlayerAdded(player);
	}
	else
	{
		// The news of a player leaving names the player as recorded, whatever name the command carries.
		const CPlayerInfo player = recorded != nullptr ? *recorded : CPlayerInfo(GetPlayerName(), GetMachineId());
		// The player is a copy because recorded points at the state's own record, which may be
		// gone by the time OnPlayerRemoved needs the name.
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
	if (!GetValue())
		return !GetPlayerName().empty();
	if (GetMachineId() == CPlayerInfo::NO_MACHINE || !CPlayerInfo::IsValidName(GetPlayerName()))
		return false;
	for (const CPlayerInfo& player : CGameState::GetInstance()->GetPlayers())
	{
		// The machine's own record is passed over, so a repeated join under the same name stays
		// valid and Execute then ignores it.
		if (player.GetMachineId() != GetMachineId() && CPlayerInfo::IsSameName(player.GetName(), GetPlayerName()))
			return false;
	}
	return true;
}

bool CAddPlayerCommand::IsAllowedFrom(int32_t machine) const
{
	return CPlayerCommand::IsAllowedFrom(machine) && CGameState::GetInstance()->GetIdler()->MayAnnouncePlayer(machine);
}
