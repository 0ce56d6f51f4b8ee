/*
 * Runs the lobby program on the standard streams, after the ids and the lobby's commands are
 * registered, and returns its result as exit code.
 */
#include "lobbyserver/LobbyProgram.h"
#include "metaserver/MetaserverCommands.h"
#include "platform/PosixStopSignals.h"
#include "script/IdRegistry.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
	CPosixStopSignals::Install();
	InitIds(0, 1);
	RegisterMetaserverCommands();
	CLobbyProgram program(std::cin, std::cout, std::cerr);
	const int code = program.Run(std::vector<std::string>(argv + 1, argv + argc));
	ShutdownIds();
	return code;
}
