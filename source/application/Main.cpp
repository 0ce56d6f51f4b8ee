// The program entry: reads the command line, starts the engine and the game, and shuts them down.
#include "application/ProgramEntry.h"
#include "frontend/FrontEndIdler.h"
#include "frontend/InGameSettingsMenuWindow.h"
#include "warviews/InGameWarViews.h"

int main(int argc, char** argv)
{
	CInGameWarViews::Install();
	CFrontEndIdler::Install();
	CInGameSettingsMenuWindow::Install();
	return RunProgram(argc, argv);
}
