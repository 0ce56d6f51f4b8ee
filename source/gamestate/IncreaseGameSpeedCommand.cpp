/*
 * Raises the game's speed by one step when the command runs, and accepts it from the host's
 * machine only.
 */
#include "gamestate/IncreaseGameSpeedCommand.h"

#include "gamestate/GameState.h"
#include "script/Keywords.h"

CIncreaseGameSpeedCommand::CIncreaseGameSpeedCommand()
	: CCommand(KEYWORD_INCREASE_GAME_SPEED)
{
}

void CIncreaseGameSpeedCommand::Execute()
{
	CGameState* state = CGameState::GetInstance();
	state->SetSpeed(state->GetSpeed() + 1);
}

CCommand* CIncreaseGameSpeedCommand::Clone(std::string sourceName) const
{
	// The copy constructor carries everything over; only the source name is then replaced.
	CIncreaseGameSpeedCommand* clone = new CIncreaseGameSpeedCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CIncreaseGameSpeedCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->IsHostMachine(machine);
}
