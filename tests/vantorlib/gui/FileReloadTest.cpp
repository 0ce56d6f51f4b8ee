#include <gtest/gtest.h>

#include <physfs.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "TempDir.h"
#include "core/VirtualFileSystem.h"
#include "gui/FileReloadListener.h"
#include "gui/WindowType.h"

namespace
{
	// Notes its name in a journal when told of a reload and answers as it is set.
	class CProbeReloadListener : public CFileReloadListener
	{
	public:
		CProbeReloadListener(const std::string& fileName, std::string name, std::vector<std::string>& journal, bool answer = true)
			: CFileReloadListener(fileName), m_Name(std::move(name)), m_Journal(journal), m_Answer(answer)
		{
		}
		bool OnReload() override
		{
			m_Journal.push_back(m_Name);
			return m_Answer;
		}

	private:
		std::string m_Name;
		std::vector<std::string>& m_Journal;
		bool m_Answer;
	};
}

// A program folder of the file tree with "interface/menubar.gui", mounted as the game mounts its data.
class FileReloadTest : public CGuiFixture
{
protected:
	void SetUp() override
	{
		CGuiFixture::SetUp();
		m_Program.WriteFile("interface/menubar.gui", MenuBar(100));
		m_Previous = std::filesystem::current_path();
		std::filesystem::current_path(m_Program.Path());
		setenv("XDG_DATA_HOME", m_Home.Str().c_str(), 1);
		ASSERT_TRUE(CVirtualFileSystem::Init(nullptr, "ReloadProbe"));
		CVirtualFileSystem::Mount(nullptr, 0, "ReloadProbe", true, true);
		ASSERT_TRUE(m_Manager->ReadFile("interface/menubar.gui"));
		m_Manager->ResolveTypes();
	}

	void TearDown() override
	{
		PHYSFS_deinit();
		std::filesystem::current_path(m_Previous);
		CGuiFixture::TearDown();
	}

	static std::string MenuBar(int width)
	{
		return "guitypes = { windowType = { name = \"MenuBar\" size = { x = " + std::to_string(width) + " y = 20 } } }\n";
	}

	int MenuBarWidth() const
	{
		return dynamic_cast<const CWindowType*>(m_Manager->FindType("MenuBar"))->GetSize().x;
	}

	CTempDir m_Program;
	CTempDir m_Home;
	std::filesystem::path m_Previous;
};

// A bare ".gui" name is read under "interface/" and calls the listeners of that name only.
TEST_F(FileReloadTest, ABareNameReloadsTheInterfaceFileAndItsListeners)
{
	CProbeReloadListener full("interface/menubar.gui", "full", m_Journal);
	CProbeReloadListener bare("menubar.gui", "bare", m_Journal);
	const CGuiType* before = m_Manager->FindType("MenuBar");
	m_Program.WriteFile("interface/menubar.gui", MenuBar(300));
	EXPECT_TRUE(ReloadFile("menubar.gui"));
	EXPECT_EQ(MenuBarWidth(), 300);
	EXPECT_NE(m_Manager->FindType("MenuBar"), before);
	EXPECT_EQ(before->GetName(), "MenuBar");
	EXPECT_EQ(m_Journal, (std::vector<std::string>{"full"}));
}

// Listeners are called in registration order, twice when registered twice; one false answer makes the reload fail
// but the others are still called.
TEST_F(FileReloadTest, EveryListenerIsCalledAndAnyFailureFailsTheReload)
{
	CProbeReloadListener first("interface/menubar.gui", "first", m_Journal);
	CProbeReloadListener failing("interface/menubar.gui", "failing", m_Journal, false);
	{
		CProbeReloadListener twice("interface/menubar.gui", "twice", m_Journal);
		CProbeReloadListener again("interface/menubar.gui", "again", m_Journal);
		EXPECT_FALSE(ReloadFile("interface/menubar.gui"));
		EXPECT_EQ(m_Journal, (std::vector<std::string>{"first", "failing", "twice", "again"}));
	}
	m_Journal.clear();
	EXPECT_FALSE(ReloadFile("interface/menubar.gui"));
	EXPECT_EQ(m_Journal, (std::vector<std::string>{"first", "failing"}));
}

TEST_F(FileReloadTest, AFileWithoutListenersReloadsAndAnswersTrue)
{
	EXPECT_TRUE(ReloadFile("interface/menubar.gui"));
	CProbeReloadListener script("script/console.lua", "script", m_Journal);
	EXPECT_TRUE(ReloadFile("console.lua"));
	EXPECT_EQ(m_Journal, (std::vector<std::string>{"script"}));
}

// Names that could leave the file tree, or that are no interface or script file in its folder, are refused and logged;
// their listeners are not called.
TEST_F(FileReloadTest, NamesOutsideTheInterfaceAndScriptFoldersAreRefused)
{
	m_Program.WriteFile("common/defines.lua", "NDefines = {}\n");
	const char* refused[] = {"/etc/menubar.gui", "../menubar.gui", "interface/../../menubar.gui", "C:/menubar.gui", "common/defines.lua",
		"settings.txt", "menubar.gui.txt", "interface/menubar.gfx", "script/../interface/menubar.gui"};
	for (const char* name : refused)
	{
		CProbeReloadListener listener(name, "called", m_Journal);
		CCapturedLog log;
		EXPECT_FALSE(ReloadFile(name)) << name;
		ASSERT_EQ(log.CountOn(LOG_VANTOR_ERROR), 1u) << name;
		EXPECT_EQ(log.On(LOG_VANTOR_ERROR)[0].rfind(std::string("Refused to reload ") + name, 0), 0u) << name;
	}
	EXPECT_TRUE(m_Journal.empty());
	EXPECT_EQ(MenuBarWidth(), 100);
}
