// The program entry: reads the command line, starts the engine and the game, and shuts them down.
#include "application/ProgramEntry.h"
#include "dialogs/ConsoleHandlers.h"
#include "frontend/FrontEndIdler.h"
#include "warviews/InGameWarViews.h"

#include <algorithm>
#include <string_view>

int main(int argc, char** argv)
{
	CConsoleHandlers::SetDeveloperRun(std::find(argv + 1, argv + argc, std::string_view("-debug")) != argv + argc);
	CInGameWarViews::Install();
	CFrontEndIdler::Install();
	return RunProgram(argc, argv);
}
