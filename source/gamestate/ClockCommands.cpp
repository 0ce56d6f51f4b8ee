/*
 * Hands one default-built object of each clock command to the command registry and keeps no
 * pointer to them; a new clock command needs its own line here before other machines' copies of it
 * can be read.
 */
#include "gamestate/ClockCommands.h"

#include "gamestate/ClientPingCommand.h"
#include "gamestate/DailyTickCommand.h"
#include "gamestate/DecreaseGameSpeedCommand.h"
#include "gamestate/IncreaseGameSpeedCommand.h"
#include "gamestate/PauseGameCommand.h"
#include "network/CommandRegistry.h"

void RegisterClockCommands()
{
	RegisterCommandPrototype(new CDailyTickCommand());
	RegisterCommandPrototype(new CIncreaseGameSpeedCommand());
	RegisterCommandPrototype(new CDecreaseGameSpeedCommand());
	RegisterCommandPrototype(new CPauseGameCommand());
	RegisterCommandPrototype(new CClientPingCommand());
}
