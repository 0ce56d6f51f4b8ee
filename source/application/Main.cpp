// The program entry: reads the command line, starts the engine and the game, and shuts them down.
#include "application/ProgramEntry.h"
#include "dialogs/EditorDialogs.h"
#include "frontend/FrontEndIdler.h"
#include "frontend/Tutorial.h"
#include "frontend/TutorialChapterScreen.h"
#include "warviews/InGameWarViews.h"

int main(int argc, char** argv)
{
	CInGameWarViews::Install();
	CFrontEndIdler::Install();
	CEditorDialogs::Install();
	CTutorial::Install();
	CTutorialChapterScreen::Install();
	return RunProgram(argc, argv);
}
