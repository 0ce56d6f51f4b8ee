/*
 * Steps the game speed down by one through CGameState::SetSpeed, whose clamp to MIN_SPEED leaves
 * the slowest speed as it is, so the subtraction needs no check of its own.
 */
#include "gamestate/DecreaseGameSpeedCommand.h"

#include "gamestate/GameState.h"
#include "script/Keywords.h"

CDecreaseGameSpeedCommand::CDecreaseGameSpeedCommand()
	: CCommand(KEYWORD_DECREASE_GAME_SPEED)
{
}

void CDecreaseGameSpeedCommand::Execute()
{
	CGameState* state = CGameState::GetInstance();
	state->SetSpeed(state->GetSpeed() - 1);
}

CCommand* CDecreaseGameSpeedCommand::Clone(std::string sourceName) const
{
	CDecreaseGameSpeedCommand* clone = new CDecreaseGameSpeedCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CDecreaseGameSpeedCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->IsHostMachine(machine);
}
