/*
 * Creates the application's main window on the data folder and checks which interface records the
 * GUI manager then holds. One test writes a mod into the test's home folder and loads it before
 * the application exists; the other uses the game's files alone. Both keep the application in an
 * inner block, so that it is gone before the global settings and system interface are destroyed.
 */
#include <gtest/gtest.h>

#include "CapturedLog.h"
#include "MountedFolder.h"
#include "application/GameApplication.h"
#include "core/LogChannels.h"
#include "core/SystemInterface.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/TextBoxType.h"
#include "gui/WindowType.h"
#include "platform/PosixSystemInterface.h"
#include "rules/DirectorySettings.h"
#include "script/SystemSettings.h"

// Start-up makes the GUI manager and reads the ".gui" files into it, a mod's "core.gui" in place of the game's; the
// manager goes with the application.
TEST(GuiStart, StartUpReadsTheInterfaceFilesAModReplacingTheGames)
{
	CMountedFolder folder(TALVORA_DATA_DIR);
	ASSERT_TRUE(folder.IsStarted());
	const CTempDir& home = folder.GetHome();
	home.WriteFile("Kestrun/Probe/mod/guimod.mod", "name = \"Gui Mod\"\nextend = interface\n");
	home.WriteFile("Kestrun/Probe/mod/guimod/interface/core.gui",
		"guitypes = { windowType = { name = \"ModPanel\" size = { x = 64 y = 48 } orientation = CENTER } }\n");
	SetSystemInterface(new CPosixSystemInterface);
	ASSERT_TRUE(CDirectorySettings::CreateInstance()->LoadMod("guimod"));
	{
		CCapturedLog log;
		CGameApplication application(GetSystemInterface());
		application.CreateMainWindow();
		CGuiManager* manager = application.GetGuiManager();
		ASSERT_NE(manager, nullptr);
		EXPECT_EQ(GetGuiManager(), manager);
		// The record is written as "ModPanel" and looked up as "modpanel", so the lookup must not
		// depend on case.
		const auto* panel = dynamic_cast<const CWindowType*>(manager->FindType("modpanel"));
		ASSERT_NE(panel, nullptr);
		EXPECT_NE(panel->GetSourceFile().find("guimod/interface/core.gui"), std::string::npos) << panel->GetSourceFile();
		CFixedWindow* window = manager->CreateWindow("ModPanel");
		ASSERT_NE(window, nullptr);
		const SPoint screen = manager->GetScreenSize();
		// CENTER puts the window's position at half the screen, and its 64 by 48 size is not taken
		// off: a screen of 800 by 600 would give 400, 300.
		EXPECT_EQ(window->GetPosition(), (SPoint{screen.x / 2, screen.y / 2}));
		// Errors that don't mention textBoxType are let through here.
		for (const std::string& line : log.On(LOG_VANTOR_ERROR))
			EXPECT_EQ(line.find("textBoxType"), std::string::npos) << line;
	}
	// The application's end at the brace above must also clear the global pointer.
	EXPECT_EQ(GetGuiManager(), nullptr);
	CDirectorySettings::DestroyInstance();
	SetSystemSettings(nullptr);
	DestroySystemInterface();
}

// Without a mod the game's interface files are read without an error, the framework's default text box among them.
TEST(GuiStart, TheGamesInterfaceFilesAreRead)
{
	CMountedFolder folder(TALVORA_DATA_DIR);
	ASSERT_TRUE(folder.IsStarted());
	SetSystemInterface(new CPosixSystemInterface);
	CDirectorySettings::CreateInstance();
	{
		CCapturedLog log;
		CGameApplication application(GetSystemInterface());
		application.CreateMainWindow();
		ASSERT_NE(application.GetGuiManager(), nullptr);
		EXPECT_NE(dynamic_cast<const CTextBoxType*>(application.GetGuiManager()->FindType("defaultTextBox")), nullptr);
		// Errors from other sources don't fail this test; it judges just those logged under
		// "guimanager" and "guitype".
		for (const SLoggedLine& line : log.Lines())
			EXPECT_FALSE(line.channel == LOG_VANTOR_ERROR && (line.sourceFile == "guimanager" || line.sourceFile == "guitype")) << line.text;
	}
	CDirectorySettings::DestroyInstance();
	SetSystemSettings(nullptr);
	DestroySystemInterface();
}
