/*
 * Tells the idler to start the game; the command adds no members to the base command, so what
 * starts is whatever the machine's own state holds by then.
 */
#include "gamestate/StartGameCommand.h"

#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "script/Keywords.h"

CStartGameCommand::CStartGameCommand()
	: CCommand(KEYWORD_STARTGAME)
{
}

void CStartGameCommand::Execute()
{
	CGameState::GetInstance()->GetIdler()->StartGame();
}

CCommand* CStartGameCommand::Clone(std::string sourceName) const
{
	CStartGameCommand* clone = new CStartGameCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CStartGameCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->IsHostMachine(machine);
}
