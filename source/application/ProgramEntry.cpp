#include "application/ProgramEntry.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "application/CommandLine.h"
#include "application/FrameScript.h"
#include "application/GameApplication.h"
#include "application/GameDatabases.h"
#include "application/HeadlessGame.h"
#include "application/LoadScreen.h"
#include "application/WindowGame.h"
#include "maprender/GameGraphics.h"
#include "script/GuiSettings.h"
#include "application/LogFiles.h"
#include "core/Exception.h"
#include "core/FileException.h"
#include "core/InterfaceClock.h"
#include "core/Log.h"
#include "core/MemoryMeter.h"
#include "core/StopRequest.h"
#include "core/SynchedRandom.h"
#include "core/SystemInterface.h"
#include "core/VirtualFileSystem.h"
#include "gamestate/GameCommands.h"
#include "gamestate/GameState.h"
#include "military/UnitCommands.h"
#include "network/CommandRegistry.h"
#include "network/LargeFileTransfer.h"
#include "platform/GlGraphicsProbe.h"
#include "platform/PosixStopSignals.h"
#include "platform/PosixSystemInterface.h"
#include "platform/SdlDisplay.h"
#include "rules/Defines.h"
#include "rules/DirectorySettings.h"
#include "rules/Settings.h"
#include "script/GraphicsSettings.h"
#include "script/IdRegistry.h"
#include "script/KeywordRegistry.h"
#include "script/LocalisationFiles.h"
#include "script/SystemSettings.h"
#include "script/TextDatabase.h"

#include <tbb/global_control.h>

namespace
{
const char* const DEFAULT_USER_NAME = "Talvora";
const char* const DATA_ARCHIVE = "vrn.7z";
const char* const SETTINGS_FILE = "settings.txt";
// Longer user names make paths that some tools and file systems refuse.
constexpr std::size_t MAX_USER_NAME = 64;
// The names a broken settings file is kept under, the first free one taken.
constexpr int KEPT_SETTINGS_NAMES = 10;
// More threads than this only crowd the machine.
constexpr int MAX_WORKER_THREADS = 1024;

// The time the run started, in seconds of the global clock.
float g_StartTime = 0.0f;

// Ends start-up early when the program is asked to end.
struct SStopRequested
{
};

// Ends start-up when the events file cannot be read, with the file, the line and the fault.
struct SBadEventsFile
{
	std::string error;
};

// Ends start-up on a screen where no graphics device can be made, with the message for the player.
struct SNoGraphicsDevice
{
	std::string message;
};

void CheckGraphicsDevice(const std::string& failure)
{
	if (!failure.empty())
		throw SNoGraphicsDevice{failure};
}

// A display that gave the graphics settings no device has no OpenGL 3.3 core context, which stands for pixel
// shaders of version 2.0: start-up ends with the message for the player.
void CheckPixelShaders(const CGraphicsSettings& graphics)
{
	if (graphics.GetDeviceFailure().empty())
		return;
	const std::string error = GetPixelShaderError(graphics.GetPixelShaderVersion());
	if (error.empty())
		CheckGraphicsDevice(graphics.GetDeviceFailure());
	CLog("main", __LINE__, LOG_KERNEL_RELEASE) << error << std::endl;
	throw SNoGraphicsDevice{"This game require PixelShader 2.0 or higher to run."};
}

void StopPoint()
{
	if (CStopRequest::IsRaised())
		throw SStopRequested();
}

// Reads the events file, when one is named, as the log files open: its waits for log lines see every line of the run.
// From then on, before any of the interface is made, the interface's clock counts the script's frames.
void LoadFrameScript(const std::string& eventsFile, CFrameScript& script)
{
	if (eventsFile.empty())
		return;
	std::string error;
	if (!script.Load(eventsFile, error))
		throw SBadEventsFile{error};
	CInterfaceClock::FollowFrames(SCRIPTED_FRAME_SECONDS);
}

// The map on the screen, then the main loop, driven by the events file when one is named, and the line of the frames
// played; a map that cannot be built is shown in a message box and ends the program with exit code 1, a script that
// fails too. With editor the map opens in the placement editor instead of the menus.
int ShowMapAndRun(CGameApplication& application, const std::string& eventsFile, CFrameScript& script, bool editor)
{
	if (const std::string failure = application.InitGraphicalMap(editor); !failure.empty())
	{
		CLog("main", __LINE__, LOG_KERNEL_RELEASE) << failure << std::endl;
		ShowErrorBox("ERROR", failure);
		return 1;
	}
	StopPoint();
	CLoadScreen::Close();
	CLog("main", __LINE__, LOG_KERNEL_RELEASE) << "Run Application..." << std::endl;
	PrintFramesPlayed(eventsFile.empty() ? application.Run() : RunScriptedFrames(application, script));
	return script.GetFailure().empty() ? 0 : 1;
}

void Warn(const std::string& text)
{
	std::cerr << "Warning: " << text << std::endl;
}

// The worker threads of the parallel passes, as "threads=" asks: a whole number from 1 up; anything else is
// named and the task scheduler keeps its own count, one thread a core. The game's results never depend on it.
std::unique_ptr<tbb::global_control> LimitWorkerThreads(const CCommandLine& commandLine)
{
	const std::string value = commandLine.GetValue("threads=");
	if (value.empty())
		return nullptr;
	const bool digits = value.size() <= 4 && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
	const int count = digits ? std::stoi(value) : 0;
	if (count < 1 || count > MAX_WORKER_THREADS)
	{
		Warn("threads=" + value + " is no number of threads from 1 to " + std::to_string(MAX_WORKER_THREADS) +
			", ignored");
		return nullptr;
	}
	return std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(count));
}

// Unknown options and options without their value are named, followed by the usage text once.
void ReportCommandLine(const CCommandLine& commandLine)
{
	const std::vector<std::string> problems = commandLine.Check();
	for (const std::string& problem : problems)
		Warn(problem + ", ignored");
	if (!problems.empty())
		std::cerr << CCommandLine::GetUsage();
}

// What is wrong with a user name given on the command line; empty when it can name a user folder.
std::string CheckUserName(const std::string& userName)
{
	if (userName.size() > MAX_USER_NAME)
		return "it is longer than " + std::to_string(MAX_USER_NAME) + " characters";
	const auto control = std::find_if(userName.begin(), userName.end(),
		[](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; });
	if (control != userName.end())
		return "it holds a control character";
	std::string path;
	std::string error;
	if (!CVirtualFileSystem::MakeTreePath(userName, path, error))
		return error;
	return std::string();
}

// The user-folder name from "user=", or the game's title; false with a message for a name that is
// too long, holds control characters or could leave its folder.
bool ReadUserName(const CCommandLine& commandLine, std::string& userName)
{
	userName = commandLine.GetValue("user=");
	if (userName.empty())
		userName = DEFAULT_USER_NAME;
	const std::string problem = CheckUserName(userName);
	if (problem.empty())
		return true;
	std::string shown = userName.substr(0, MAX_USER_NAME);
	std::replace_if(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }, '?');
	std::cerr << "Error: the user name \"" << shown << (userName.size() > MAX_USER_NAME ? "..." : "")
			  << "\" cannot name a user folder: " << problem << std::endl;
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

// Moves a broken settings file out of the way under the first free name; empty when it could not be moved.
std::string KeepAside(const std::string& fileName)
{
	for (int i = 1; i <= KEPT_SETTINGS_NAMES; ++i)
	{
		std::string kept = fileName + ".broken";
		if (i > 1)
		{
			kept += '.';
			kept += std::to_string(i);
		}
		if (CVirtualFileSystem::FileExists(kept))
			continue;
		CVirtualFileSystem::Rename(fileName, kept);
		return CVirtualFileSystem::FileExists(kept) ? kept : std::string();
	}
	return std::string();
}

// New graphics settings start from the desktop's size, where there is a display. A settings file the
// reader cannot follow is kept aside, never overwritten, and the game starts from the defaults.
void LoadEngineSettings()
{
	int width = 0;
	int height = 0;
	if (GetDesktopSize(width, height))
		CGraphicsSettings::SetDesktopSize(width, height);
	CGraphicsSettings::SetProbe(ProbeGlGraphics);
	// The game's settings object, which also reads and writes the game's own keys of the file.
	CSettings* settings = CSettings::GetInstance();
	if (settings->Load(SETTINGS_FILE))
		return;
	const std::string problem = settings->GetLoadProblem();
	CLog("main", __LINE__, LOG_KERNEL_RELEASE) << problem << std::endl;
	const std::string kept = KeepAside(SETTINGS_FILE);
	SetSystemSettings(new CSettings());
	if (kept.empty())
	{
		Warn(problem + "; the default settings are used");
		CSettings::GetInstance()->LoadDefaults(SETTINGS_FILE);
		return;
	}
	Warn(problem + "; the default settings are used and the file is kept as " + kept);
	CSettings::GetInstance()->Load(SETTINGS_FILE);
}

// The data folders, switched to the folders of the mod that "-mod" names when it loads; the settings
// keep the name of the loaded mod.
void LoadDirectorySettings(const CCommandLine& commandLine)
{
	CDirectorySettings* settings = CDirectorySettings::CreateInstance();
	const std::string modName = commandLine.GetRestAfter("-mod ");
	CLog("main", __LINE__, LOG_KERNEL_RELEASE) << "Vrn Version " << __DATE__ << " : " << __TIME__ << std::endl;
	if (modName.empty())
		return;
	if (settings->LoadMod(modName))
	{
		CLog("main", __LINE__, LOG_KERNEL_RELEASE) << "\tMod: " << modName << std::endl;
		GetSystemSettings()->SetModName(modName);
	}
	else
	{
		CLog("main", __LINE__, LOG_KERNEL_RELEASE) << "\tFailed to load mod: " << modName << std::endl;
		Warn(settings->GetLoadProblem() + "; the game runs without the mod");
	}
}

// The text table of the chosen language from the game's localisation folder and the mod's; a program
// started outside its data folder, or localisation files without text, end start-up.
void InitTextDatabase(int language)
{
	const CDirectorySettings* settings = CDirectorySettings::GetInstance();
	const std::string baseFolder = settings->GetBasePath(CONTENT_LOCALISATION);
	std::string problem;
	if (LoadTextDatabase(baseFolder, settings->GetModPath(CONTENT_LOCALISATION), settings->GetMode(CONTENT_LOCALISATION),
			language, &problem))
		return;
	std::vector<std::string> files;
	CVirtualFileSystem::GetFiles(baseFolder.c_str(), files, ".csv", nullptr);
	if (files.empty())
		problem = "The working directory doesn't seem to be correct. There is " + problem;
	throw CFileException("main", __LINE__, problem);
}

// The localisation in the settings' language, with the time and the memory it took.
void LoadFirstTextDatabase()
{
	CMemoryMeter meter;
	meter.Start();
	const double start = CSystemInterface::GetTime();
	InitTextDatabase(GetSystemSettings()->GetGui().GetLanguage());
	CLog("main", __LINE__, LOG_TIMING) << "Loading text.csv took " << CSystemInterface::GetTime() - start << " seconds..." << std::endl;
	CLog("main", __LINE__, LOG_MEMORY) << "text.csv takes " << static_cast<int>(meter.GetGrowthKB()) << "KB memory." << std::endl;
}

// On a screen, too little video memory is logged and shown in a box; start-up goes on.
void WarnOnLowVideoMemory(const CGameApplication& application)
{
	if (!application.HasDisplayWindow())
		return;
	const std::string warning = GetVideoMemoryWarning(GetSystemSettings()->GetGraphics().GetVideoMemory());
	if (warning.empty())
		return;
	CLog("main", __LINE__, LOG_KERNEL_RELEASE) << warning << std::endl;
	Warn(warning);
	ShowErrorBox("Warning", "128MB of video memory is required to run this game!\n However the game will start but this may cause instability and reduced graphics preformance.");
}

// The first start on a screen asks for the language, then reads the localisation again in it and makes the
// interface's types anew, with the texts of the chosen language. Closing the window meanwhile ends the program
// before any game data is read. The events file, when there is one, drives the choice's frames too.
void ChooseLanguageOnFirstStart(CGameApplication& application, bool headless, CFrameScript* script)
{
	if (headless || !application.HasDisplayWindow() || GetSystemSettings()->GetGui().HasSetLanguage())
		return;
	if (!application.ChooseLanguage(script))
	{
		if (script != nullptr && !script->GetFailure().empty())
			std::cerr << "Error: " << script->GetFailure() << std::endl;
		throw SStopRequested();
	}
	if (CGameGraphics* graphics = GetGameGraphics())
		CLoadScreen::SetStatus(*graphics, "Reloading Localisation...", true);
	InitTextDatabase(GetSystemSettings()->GetGui().GetLanguage());
	application.LoadGuiFiles();
}

void LoadRequiredDefines()
{
	std::string problem;
	if (!LoadDefines(problem))
		throw CFileException("main", __LINE__, problem);
}

// One line on the console: how many errors the game's data files held and which logs list them. The
// logs counted lines before the data files were read too: those are left out.
void ReportDataErrors(const std::vector<CLogFiles::SErrorLog>& before, const std::vector<CLogFiles::SErrorLog>& after,
	const std::string& userName)
{
	std::string userFolder;
	CVirtualFileSystem::GetUserFolder(userName.c_str(), userFolder);
	int total = 0;
	std::vector<std::string> listing;
	for (std::size_t i = 0; i < after.size() && i < before.size(); ++i)
	{
		const int lines = after[i].lines - before[i].lines;
		total += lines;
		if (lines > 0)
			listing.push_back(userFolder + "/" + after[i].path);
	}
	if (total == 0)
		return;
	std::string logs = listing.front();
	for (std::size_t i = 1; i < listing.size(); ++i)
		logs += " and " + listing[i];
	std::cerr << total << (total == 1 ? " error was" : " errors were") << " found in the data files; " << logs
			  << (listing.size() == 1 ? " lists" : " list") << (total == 1 ? " it." : " them.") << std::endl;
}

// The settings of a game without a window; false with a message when a word's value is wrong. The words
// that only shape such a game are named when none asks for one.
bool ReadHeadlessSettings(const CCommandLine& commandLine, bool headless, CHeadlessGame::SSettings& settings)
{
	if (!headless)
	{
		for (const char* word : {"save=", "seed=", "ai="})
		{
			if (!commandLine.GetValue(word).empty())
				Warn(std::string("\"") + word + "\" only shapes a game without a window, which start=, load=, days= or until= asks for; ignored");
		}
		return true;
	}
	std::string error;
	if (CHeadlessGame::ReadSettings(commandLine, settings, error))
		return true;
	std::cerr << "Error: " << error << std::endl;
	return false;
}

// Plays the game without a window; the exit code: 0 when it was played and saved.
int PlayHeadless(const CHeadlessGame::SSettings& settings, const std::string& userName)
{
	CHeadlessGame game;
	std::string error;
	if (!game.Run(settings, error))
	{
		// A load the stop request ended is the request, not a fault of the save.
		if (!CStopRequest::IsRaised())
			std::cerr << "Error: " << error << std::endl;
		return 1;
	}
	std::string userFolder;
	CVirtualFileSystem::GetUserFolder(userName.c_str(), userFolder);
	std::cout << "Played " << game.GetDaysPlayed() << " days up to " << CGameState::GetInstance()->GetDate().ToString()
			  << "; the game is saved as " << userFolder << "/" << game.GetSavePath() << std::endl;
	return 0;
}
}

std::string GetVideoMemoryWarning(int megabytes)
{
	if (megabytes >= MIN_VIDEO_MEMORY_MB)
		return std::string();
	return "ERROR, 128MB of video memory is required, you have " + std::to_string(megabytes) + ".";
}

std::string GetPixelShaderError(int version)
{
	if (version >= MIN_PIXEL_SHADER_VERSION)
		return std::string();
	return "ERROR, this game require PixelShader 2.0 or higher to run.";
}

int RunProgram(int argc, char** argv)
{
	CCommandLine commandLine(argc, argv);
	if (commandLine.WantsHelp())
	{
		std::cout << CCommandLine::GetUsage();
		return 0;
	}
	ReportCommandLine(commandLine);
	std::string userName;
	if (!ReadUserName(commandLine, userName))
		return 1;
	// "window" with a start date or a save plays that game in the window; the other words of such a game stay
	// headless, with a display or without.
	const bool windowGame = commandLine.HasWord("window") && !(commandLine.GetValue("start=").empty() && commandLine.GetValue("load=").empty());
	const bool headless = !windowGame && CHeadlessGame::IsAsked(commandLine);
	SWindowGameSettings windowSettings;
	windowSettings.country = commandLine.GetValue("country=");
	windowSettings.playerName = userName;
	windowSettings.eventsFile = commandLine.GetValue("events=");
	CHeadlessGame::SSettings& headlessSettings = windowSettings.game;
	headlessSettings.player = userName;
	if (!ReadHeadlessSettings(commandLine, headless || windowGame, headlessSettings))
		return 1;
	// From here an interrupt or terminate signal ends the program in order, start-up included.
	CPosixStopSignals::Install();
	StartFileSystem(userName);
	const std::unique_ptr<tbb::global_control> workerThreads = LimitWorkerThreads(commandLine);
	// The intro movies play here, before the system interface is installed.
	StartSystemInterface();
	std::unique_ptr<CLogFiles> logFiles;
	std::unique_ptr<CGameApplication> application;
	CFrameScript script;
	int exitCode = 0;
	try
	{
		logFiles = OpenLogFiles(commandLine);
		if (!headless)
			LoadFrameScript(windowSettings.eventsFile, script);
		InitIds(0, 1);
		RegisterLargeFileCommands();
		RegisterGameCommands();
		RegisterUnitCommands();
		if (commandLine.HasWord("randomlog"))
			EnableRandomLog();
		// Loading the engine settings writes the system report; a missing file is written with the defaults.
		LoadEngineSettings();
		CheckPixelShaders(GetSystemSettings()->GetGraphics());
		LoadDirectorySettings(commandLine);
		StopPoint();
		LoadFirstTextDatabase();
		StopPoint();
		// The application opens the main window, takes its keyboard and mouse, starts the sound and the
		// cursors and reads the sound definitions; then the defines and the game's databases load, a new game is set up
		// on the map and the countries, the data is summed, the map sets up its ports, sea distances and seasons, and the main loop runs while there
		// is a screen to show it on.
		CLog("main", __LINE__, LOG_KERNEL_RELEASE) << "Creating application..." << std::endl;
		application = std::make_unique<CGameApplication>(GetSystemInterface());
		application->SetStartTime(g_StartTime);
		application->CreateMainWindow();
		CheckGraphicsDevice(application->GetDeviceFailure());
		WarnOnLowVideoMemory(*application);
		CLog("main", __LINE__, LOG_KERNEL_RELEASE) << "Init Application..." << std::endl;
		application->StartUp();
		application->AppInit();
		// Before the language screen, whose buttons look their click sounds up when they are made.
		if (const std::string problem = application->LoadSoundEffects(); !problem.empty())
			Warn(problem + "; the game goes on without the sounds it could not read");
		ChooseLanguageOnFirstStart(*application, headless, windowSettings.eventsFile.empty() ? nullptr : &script);
		application->OpenLoadScreen();
		StopPoint();
		LoadRequiredDefines();
		StopPoint();
		const std::vector<CLogFiles::SErrorLog> errorsBefore = logFiles->GetErrorLogs();
		LoadGameDatabases();
		const std::vector<CLogFiles::SErrorLog> errorsAfter = logFiles->GetErrorLogs();
		StopPoint();
		InitGameState();
		application->CreateChecksum();
		application->InitMapData();
		application->SetDataLoadedVersion();
		ReportDataErrors(errorsBefore, errorsAfter, userName);
		StopPoint();
		if (headless)
			exitCode = PlayHeadless(headlessSettings, userName);
		else if (windowGame)
			exitCode = PlayInWindow(*application, windowSettings, script);
		else if (application->HasDisplayWindow())
			exitCode = ShowMapAndRun(*application, windowSettings.eventsFile, script, commandLine.HasWord("nudge"));
	}
	catch (const SStopRequested&)
	{
	}
	catch (const SBadEventsFile& bad)
	{
		std::cerr << "Error: " << bad.error << std::endl;
		exitCode = 1;
	}
	catch (const SNoGraphicsDevice& failure)
	{
		std::cerr << failure.message << std::endl;
		exitCode = 1;
	}
	catch (const CException& exception)
	{
		CLog("main", __LINE__, LOG_KERNEL_RELEASE) << exception.GetText() << std::endl;
		// A script stopped by the request fails too: that is the request, not a fault of the data.
		if (!CStopRequest::IsRaised())
		{
			std::cerr << "Error: " << exception.GetDescription() << std::endl;
			exitCode = 1;
		}
	}
	if (CStopRequest::IsRaised())
	{
		CLog("main", __LINE__, LOG_KERNEL_RELEASE) << "Stopped by signal " << CStopRequest::GetSignal() << std::endl;
		exitCode = 128 + CStopRequest::GetSignal();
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
	CGraphicsSettings::SetProbe(nullptr);
	CPosixStopSignals::Remove();
	CStopRequest::Clear();
	return exitCode;
}
