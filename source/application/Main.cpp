// The program entry: reads the command line, starts the engine and the game, and shuts them down.
#include "application/ProgramEntry.h"
#include "panels/InGamePanels.h"

int main(int argc, char** argv)
{
	CInGamePanels::Install();
	return RunProgram(argc, argv);
}
