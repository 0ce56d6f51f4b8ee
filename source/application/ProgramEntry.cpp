#include "application/ProgramEntry.h"

#include <iostream>
#include <memory>
#include <string>

#include "application/CommandLine.h"
#include "application/GameApplication.h"
#include "application/GameDatabases.h"
#include "application/LogFiles.h"
#include "core/Exception.h"
#include "core/Log.h"
#include "core/SynchedRandom.h"
#include "core/SystemInterface.h"
#include "core/VirtualFileSystem.h"
#include "gamestate/ClockCommands.h"
#include "gamestate/GameState.h"
#include "network/CommandRegistry.h"
#include "network/LargeFileTransfer.h"
#include "platform/PosixSystemInterface.h"
#include "platform/SdlDisplay.h"
#include "rules/Defines.h"
#include "rules/DirectorySettings.h"
#include "rules/Settings.h"
#include "script/IdRegistry.h"
#include "script/KeywordRegistry.h"
#include "script/LocalisationFiles.h"
#include "script/SystemSettings.h"
#include "script/TextDatabase.h"

namespace
{
const char* const DEFAULT_USER_NAME = "Talvora";
const char* const DATA_ARCHIVE = "vrn.7z";

// The time the run started, in seconds of the global clock.
float g_StartTime = 0.0f;

// The user-folder name from "user=", or the game's title; false with a message for a name that could leave its folder.
bool ReadUserName(const CCommandLine& commandLine, std::string& userName)
{
	userName = commandLine.GetValue("user=");
	if (userName.empty())
		userName = DEFAULT_USER_NAME;
	std::string path;
	std::string error;
	if (CVirtualFileSystem::MakeTreePath(userName, path, error))
		return true;
	std::cerr << "Invalid user folder name: " << error << std::endl;
	return false;
}

// Data is searched in the user folder, then the archive, then the program folder; writes go to the user folder.
void StartFileSystem(const std::string& userName)
{
	const char* archives[] = {DATA_ARCHIVE};
	CVirtualFileSystem::Init(nullptr, userName.c_str());
	CVirtualFileSystem::Mount(archives, 1, userName.c_str(), true, true);
}

void StartSystemInterface()
{
	SetSystemInterface(new CPosixSystemInterface());
	g_StartTime = static_cast<float>(GetSystemInterface()->GetTime());
}

// Binds the log channels to their files under "logs/" and writes the first line.
std::unique_ptr<CLogFiles> OpenLogFiles(const CCommandLine& commandLine)
{
	std::unique_ptr<CLogFiles> logFiles =
		std::make_unique<CLogFiles>(commandLine.GetValue("logpostfix="), commandLine.Contains("-debug"));
	CLog("main", __LINE__, LOG_MEMORY) << "Not compiled with _DEBUG. Memory usage info will be limited." << std::endl;
	return logFiles;
}

// New graphics settings start from the desktop's size, where there is a display.
void LoadEngineSettings()
{
	int width = 0;
	int height = 0;
	if (GetDesktopSize(width, height))
		CGraphicsSettings::SetDesktopSize(width, height);
	// The game's settings object, which also reads and writes the game's own keys of the file.
	CSettings::GetInstance()->Load("settings.txt");
}

// The data folders, switched to the folders of the mod that "-mod" names when it loads; the settings
// keep the name of the loaded mod.
void LoadDirectorySettings(const CCommandLine& commandLine)
{
	CDirectorySettings* settings = CDirectorySettings::CreateInstance();
	const std::string modName = commandLine.GetRestAfter("-mod ");
	if (modName.empty())
		return;
	if (settings->LoadMod(modName))
	{
		CLog("main", __LINE__, LOG_KERNEL_RELEASE) << "\tMod: " << modName << std::endl;
		GetSystemSettings()->SetModName(modName);
	}
	else
		CLog("main", __LINE__, LOG_KERNEL_RELEASE) << "\tFailed to load mod: " << modName << std::endl;
}

// The text table of the chosen language from the game's localisation folder and the mod's; false when
// the program was started outside its data folder.
bool InitTextDatabase(int language)
{
	const CDirectorySettings* settings = CDirectorySettings::GetInstance();
	if (LoadTextDatabase(settings->GetBasePath(CONTENT_LOCALISATION), settings->GetModPath(CONTENT_LOCALISATION),
			settings->GetMode(CONTENT_LOCALISATION), language))
		return true;
	std::cerr << "Error: The working directory doesn't seem to be correct." << std::endl;
	return false;
}
}

int RunProgram(int argc, char** argv)
{
	CCommandLine commandLine(argc, argv);
	std::string userName;
	if (!ReadUserName(commandLine, userName))
		return 1;
	StartFileSystem(userName);
	// The intro movies play here, before the system interface is installed.
	StartSystemInterface();
	std::unique_ptr<CLogFiles> logFiles;
	std::unique_ptr<CGameApplication> application;
	int exitCode = 0;
	try
	{
		logFiles = OpenLogFiles(commandLine);
		InitIds(0, 1);
		RegisterLargeFileCommands();
		RegisterClockCommands();
		if (commandLine.HasWord("randomlog"))
			EnableRandomLog();
		// Loading the engine settings writes the system report; a missing file is written with the defaults.
		LoadEngineSettings();
		LoadDirectorySettings(commandLine);
		if (!InitTextDatabase(GetSystemSettings()->GetGui().GetLanguage()))
			exitCode = 1;
		// The application opens the main window, takes its keyboard and mouse, starts the sound and the
		// cursors; then the defines, the game's databases and the sound definitions load, a new game is set up
		// on the map and the countries, the data is summed, and the main loop runs while there is a screen to
		// show it on.
		if (exitCode == 0)
		{
			application = std::make_unique<CGameApplication>(GetSystemInterface());
			application->CreateMainWindow();
			application->StartUp();
			application->AppInit();
			LoadDefines();
			LoadGameDatabases();
			application->LoadSoundEffects();
			InitGameState();
			application->CreateChecksum();
			if (application->HasDisplayWindow())
				application->Run();
		}
	}
	catch (const CException& exception)
	{
		std::cerr << exception.GetText() << std::endl;
		exitCode = 1;
	}
	// Shutdown: the application goes first, then the game state, the databases, the system interface, the
	// logger with its log files, the localisation table, the directory settings, the command prototypes,
	// the keywords the databases registered, and last the id registry.
	application.reset();
	CGameState::DestroyInstance();
	DestroyGameDatabases();
	DestroySystemInterface();
	logFiles.reset();
	SetTextDatabase(nullptr);
	CDirectorySettings::DestroyInstance();
	CommandRegistryDeleteAll();
	ResetKeywordRegistry();
	ShutdownIds();
	return exitCode;
}
