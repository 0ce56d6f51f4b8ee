/*
 * Forwards a reset to the history reload, with both flags unchanged.
 */
#include "application/GameSetUpServices.h"

#include "application/GameDatabases.h"

void CGameSetUpServices::ResetGame(bool dropPlayers, bool resetDate)
{
	ReloadHistory(dropPlayers, resetDate);
}
