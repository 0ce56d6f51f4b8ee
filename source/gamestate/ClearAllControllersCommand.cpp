/*
 * Has the game state clear its controllers when executed; the command adds no members to the base
 * ones, so its keyword alone tells the receiving machine what to do.
 */
#include "gamestate/ClearAllControllersCommand.h"

#include "gamestate/GameState.h"
#include "script/Keywords.h"

CClearAllControllersCommand::CClearAllControllersCommand()
	: CCommand(KEYWORD_CLEAR_ALL_CONTROLLERS)
{
}

void CClearAllControllersCommand::Execute()
{
	CGameState::GetInstance()->ClearControllers();
}

CCommand* CClearAllControllersCommand::Clone(std::string sourceName) const
{
	CClearAllControllersCommand* clone = new CClearAllControllersCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CClearAllControllersCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->IsHostMachine(machine);
}
