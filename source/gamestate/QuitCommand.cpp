/*
 * Gives the quit command its keyword, copies it under a new source name and accepts it from the
 * host's machine only.
 */
#include "gamestate/QuitCommand.h"

#include "gamestate/GameState.h"
#include "script/Keywords.h"

CQuitCommand::CQuitCommand()
	: CCommand(KEYWORD_QUIT)
{
}

CCommand* CQuitCommand::Clone(std::string sourceName) const
{
	CQuitCommand* clone = new CQuitCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CQuitCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->IsHostMachine(machine);
}
