// The program entry: reads the command line, starts the engine and the game, and shuts them down.
#include "application/ProgramEntry.h"

int main(int argc, char** argv)
{
	return RunProgram(argc, argv);
}
