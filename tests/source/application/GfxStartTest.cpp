#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "CapturedLog.h"
#include "EnvironmentValue.h"
#include "MountedFolder.h"
#include "XvfbServer.h"
#include "application/GameApplication.h"
#include "application/GameDatabases.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "core/LogChannels.h"
#include "core/SystemInterface.h"
#include "graphics/AnimationManager.h"
#include "graphics/GfxTypeFactory.h"
#include "graphics/Graphics.h"
#include "graphics/ObjectType.h"
#include "graphics/ZelMeshType.h"
#include "platform/PosixSystemInterface.h"
#include "rules/Defines.h"
#include "rules/DirectorySettings.h"
#include "rules/Settings.h"
#include "script/Keywords.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

namespace
{
	// An object type that stands in for the mesh types of the regiments.
	class CStartUnitType : public CObjectType
	{
	public:
		void Load(CGraphics*) override {}
		void Unload(CGraphics*) override {}
	};

	CGfxType* MakeStartUnitType(CGraphics&)
	{
		return new CStartUnitType();
	}

	std::string ReadSampleDataText(const std::string& relative)
	{
		std::ifstream in(std::string(TALVORA_DATA_DIR) + "/" + relative, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}

	// Runs the program in the data folder with the environment words before it; its output goes to output.txt of the home.
	int RunTalvoraWith(const CTempDir& home, const std::string& environment)
	{
		const std::string command = std::string("cd '") + TALVORA_DATA_DIR + "' && XDG_DATA_HOME='" + home.Str() + "' " + environment +
			" timeout 120 " + TALVORA_EXE + " user=Probe > '" + home.Str() + "/output.txt' 2>&1";
		const int status = std::system(command.c_str());
		return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	}
}

// The mod's "core.gfx" is read instead of the game's; a country finds the unit types of its tag among the object types read.
TEST(GfxStart, AModsGfxFileReplacesTheGamesAndCountriesFindTheirUnitTypes)
{
	CMountedFolder folder(TALVORA_DATA_DIR);
	ASSERT_TRUE(folder.IsStarted());
	const CTempDir& home = folder.GetHome();
	home.WriteFile("Kestrun/Probe/mod/gfxmod.mod", "name = \"Gfx Mod\"\nextend = interface\nextend = common\n");
	home.WriteFile("Kestrun/Probe/mod/gfxmod/interface/core.gfx",
		"objectTypes = { meshType = { name = \"ABC_infantry\" } }\nlightTypes = { lightType = { name = \"ModLight\" } }\n");
	home.WriteFile("Kestrun/Probe/mod/gfxmod/common/countries.txt",
		ReadSampleDataText("common/countries.txt") + "ABC = \"countries/Frankmark.txt\"\n");
	const CGfxTypeFactory::Maker meshMaker = CGfxTypeFactory::Register(KEYWORD_MESHTYPE, MakeStartUnitType);
	SetSystemInterface(new CPosixSystemInterface);
	ASSERT_TRUE(CDirectorySettings::CreateInstance()->LoadMod("gfxmod"));
	CSettings::GetInstance()->GetGui().SetLanguage(1);
	LoadTextDatabase("localisation", "", 0, 1);
	{
		CGameApplication application(GetSystemInterface());
		application.CreateMainWindow();
		EXPECT_EQ(application.GetDeviceFailure(), "");
		ASSERT_NE(GetGraphics(), nullptr);
		EXPECT_NE(GetGraphics()->GetLightType("ModLight"), nullptr);
		EXPECT_EQ(GetGraphics()->GetLightType("MapSetLight"), nullptr);
		LoadDefines();
		LoadGameDatabases();
		CountryDatabase* countries = CountryDatabase::GetInstance();
		CCountry* abc = countries->GetCountry(countries->FindTag("ABC"));
		ASSERT_NE(abc, nullptr);
		for (int type = 0; type < CUnitGraphics::FIRST_NAVAL_TYPE; ++type)
			EXPECT_EQ(abc->GetUnitGraphics().GetEntityType(0, type, 0), "ABC_infantry") << type;
		// Without types of its tag, FRA takes those of its graphical culture, which the sample models give.
		EXPECT_EQ(countries->GetCountry(countries->FindTag("FRA"))->GetUnitGraphics().GetEntityType(0, 0, 0), "westerngfx_infantry");
		DestroyGameDatabases();
	}
	SetTextDatabase(nullptr);
	CGfxTypeFactory::Register(KEYWORD_MESHTYPE, meshMaker);
	CDirectorySettings::DestroyInstance();
	SetSystemSettings(nullptr);
	DestroySystemInterface();
}

// Start-up reads the sample animation lists and the sample models' types without an error line, and installs the
// animation manager while the application lives.
TEST(GfxStart, StartUpReadsTheAnimationListsAndTheModels)
{
	CMountedFolder folder(TALVORA_DATA_DIR);
	ASSERT_TRUE(folder.IsStarted());
	SetSystemInterface(new CPosixSystemInterface);
	{
		CCapturedLog log;
		CGameApplication application(GetSystemInterface());
		application.CreateMainWindow();
		ASSERT_NE(application.GetAnimationManager(), nullptr);
		EXPECT_EQ(GetAnimationManager(), application.GetAnimationManager());
		EXPECT_NE(application.GetAnimationManager()->FindAnimation("soldier_walk"), nullptr);
		EXPECT_NE(application.GetAnimationManager()->FindAnimation("soldier_idle"), nullptr);
		ASSERT_NE(GetGraphics(), nullptr);
		const auto* soldier = dynamic_cast<const CZelMeshType*>(GetGraphics()->GetObjectType("soldier"));
		ASSERT_NE(soldier, nullptr);
		EXPECT_EQ(soldier->GetAnimations().size(), 2u);
		const std::set<std::string> modelSources = {"zelasset", "zelassetutil", "effecthandler", "texturehandler", "script"};
		for (const SLoggedLine& line : log.Lines())
			EXPECT_FALSE(line.channel == LOG_VANTOR_ERROR && modelSources.count(line.sourceFile) != 0) << line.sourceFile << ": " << line.text;
		application.PumpFrame();
		application.PumpFrame();
		EXPECT_GE(application.GetSmoothedFrameTime(), 0.0);
	}
	EXPECT_EQ(GetAnimationManager(), nullptr);
	CDirectorySettings::DestroyInstance();
	SetSystemSettings(nullptr);
	DestroySystemInterface();
}

// On a screen whose OpenGL gives no 3.3 core context the program says it needs pixel shaders 2.0, logs it and ends
// with exit code 1.
TEST(GfxStart, AScreenWithoutUsableDeviceEndsTheStartUp)
{
	CXvfbServer server(640, 480);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTempDir home;
	// OpenGL 3.0 at most: no 3.3 core context can be made.
	const std::string environment = "DISPLAY=" + server.GetDisplay() + " SDL_VIDEODRIVER=x11 MESA_GL_VERSION_OVERRIDE=3.0";
	EXPECT_EQ(RunTalvoraWith(home, environment), 1);
	const std::string output = home.ReadFile("output.txt");
	EXPECT_NE(output.find("This game require PixelShader 2.0 or higher to run.\n"), std::string::npos) << output;
	const std::string system = home.ReadFile("Kestrun/Probe/logs/system.log");
	EXPECT_NE(system.find("]: ERROR, this game require PixelShader 2.0 or higher to run.\r\n"), std::string::npos) << system;
}

namespace
{
	// Whether the screen shows neither black nor the server's white at every point: the map or its sky.
	bool ShowsTheMap(const CXvfbServer& server, std::initializer_list<std::pair<int, int>> points)
	{
		for (const auto& [x, y] : points)
		{
			uint32_t rgb = 0;
			if (!server.ReadPixel(x, y, rgb) || rgb == 0 || (rgb & 0xFFFFFF) == 0xFFFFFF)
				return false;
		}
		return true;
	}

	bool ShowsWhite(const CXvfbServer& server, std::initializer_list<std::pair<int, int>> points)
	{
		for (const auto& [x, y] : points)
		{
			uint32_t rgb = 0;
			if (!server.ReadPixel(x, y, rgb) || (rgb & 0xFFFFFF) != 0xFFFFFF)
				return false;
		}
		return true;
	}
}

// The windowed program on an X server shows the map in its window, from (30, 30) to (1053, 749) on the white
// screen; a terminate signal ends it in order.
TEST(GfxStart, TheWindowShowsTheMapOnTheScreen)
{
	CXvfbServer server(1280, 1024);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTempDir home;
	// The language was chosen at an earlier start.
	home.WriteFile(
		"Kestrun/Probe/settings.txt", "gui = { language = l_english has_set_language = yes } graphics = { size = { x = 1024 y = 720 } fullScreen = no }\n");
	const std::string command = std::string("cd '") + TALVORA_DATA_DIR + "' && exec env XDG_DATA_HOME='" + home.Str() + "' DISPLAY=" +
		server.GetDisplay() + " SDL_VIDEODRIVER=x11 LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=0 " + TALVORA_EXE + " user=Probe > '" +
		home.Str() + "/output.txt' 2>&1";
	const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
	pid_t program = -1;
	ASSERT_EQ(posix_spawn(&program, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
	bool shown = false;
	for (int attempt = 0; attempt < 600 && !shown; ++attempt)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(100));
		shown = ShowsTheMap(server, {{30, 30}, {540, 390}, {540, 700}, {1053, 749}});
	}
	EXPECT_TRUE(shown) << home.ReadFile("output.txt");
	EXPECT_TRUE(ShowsWhite(server, {{2, 2}, {3, 2}, {2, 3}, {3, 3}, {1200, 1000}, {1201, 1000}}));
	kill(program, SIGTERM);
	int status = 0;
	waitpid(program, &status, 0);
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}
