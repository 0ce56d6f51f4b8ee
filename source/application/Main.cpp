// The program entry: reads the command line, starts the engine and the game, and shuts them down.
#include "application/ProgramEntry.h"
#include "dialogs/ConsoleHandlers.h"
#include "dialogs/EditorDialogs.h"
#include "frontend/FrontEndIdler.h"
#include "frontend/InGameSettingsMenuWindow.h"
#include "frontend/Tutorial.h"
#include "frontend/TutorialChapterScreen.h"
#include "lobbyclient/MetaserverScreen.h"
#include "warviews/InGameWarViews.h"

#include <algorithm>
#include <string_view>

int main(int argc, char** argv)
{
	CConsoleHandlers::SetDeveloperRun(std::find(argv + 1, argv + argc, std::string_view("-debug")) != argv + argc);
	CInGameWarViews::Install();
	CFrontEndIdler::Install();
	CEditorDialogs::Install();
	CTutorial::Install();
	CTutorialChapterScreen::Install();
	CMetaserverScreen::Install();
	CInGameSettingsMenuWindow::Install();
	return RunProgram(argc, argv);
}
