#include "metaserver/MetaserverCommands.h"

#include "metaserver/GameListCommand.h"
#include "metaserver/NotConnectedCommand.h"
#include "network/CommandRegistry.h"

void RegisterMetaserverCommands()
{
	RegisterCommandPrototype(new CGameListCommand());
	RegisterCommandPrototype(new CNotConnectedCommand());
}
