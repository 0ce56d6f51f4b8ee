/*
 * Reaches the bookmark through the main-loop state and not the game state itself, so the effect
 * depends on which state is running when the command executes; it adds no members of its own.
 */
#include "gamestate/ClearBookmarkCommand.h"

#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "script/Keywords.h"

CClearBookmarkCommand::CClearBookmarkCommand()
	: CCommand(KEYWORD_CLEARBOOKMARK)
{
}

void CClearBookmarkCommand::Execute()
{
	CGameState::GetInstance()->GetIdler()->ClearBookmark();
}

CCommand* CClearBookmarkCommand::Clone(std::string sourceName) const
{
	CClearBookmarkCommand* clone = new CClearBookmarkCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CClearBookmarkCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->IsHostMachine(machine);
}
