// For as long as it lives: a fresh registry of engine ids and the lobby's commands registered, so
// that commands read from the wire are lobby commands.
#pragma once

#include "metaserver/MetaserverCommands.h"
#include "network/CommandRegistry.h"
#include "script/IdRegistry.h"

struct SLobbyCommandsRegistered
{
	SLobbyCommandsRegistered()
	{
		ShutdownIds();
		InitIds(0, 1);
		CommandRegistryDeleteAll();
		RegisterMetaserverCommands();
	}
	~SLobbyCommandsRegistered()
	{
		CommandRegistryDeleteAll();
		ShutdownIds();
	}
	SLobbyCommandsRegistered(const SLobbyCommandsRegistered&) = delete;
	SLobbyCommandsRegistered& operator=(const SLobbyCommandsRegistered&) = delete;
};
