/*
 * Lets readers that expect an object factory create commands from the registry.
 */
#include "network/CommandFactory.h"

#include "network/Command.h"
#include "network/CommandRegistry.h"

CPersistent* CCommandFactory::Create(CScriptReader& reader, int keyword)
{
	return CommandFactoryCreate(reader, keyword);
}
