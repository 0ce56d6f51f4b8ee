/*
 * Checks which localisation files are chosen and what a load makes of them. The first test works
 * on lists of names alone. The others write files into a temporary program folder, mount it
 * through the virtual file system, load the text database and render keys from it. The mount must
 * come after the files' folder is made current, and the database is global, so the fixture takes
 * both down again.
 */
#include "CapturedLog.h"
#include "TempDir.h"

#include "core/LogChannels.h"
#include "core/VirtualFileSystem.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"
#include "script/TextObject.h"

#include <gtest/gtest.h>
#include <physfs.h>

#include <cstdlib>
#include <filesystem>

TEST(LocalisationFiles, ModFilesReplaceBaseFilesOfTheSameName)
{
	const std::vector<std::string> base = {"calendar.csv", "interface.csv"};
	const std::vector<std::string> mod = {"interface.csv", "extra.csv"};
	using Paths = std::vector<std::string>;
	EXPECT_EQ(ChooseLocalisationFiles("localisation", base, "mod/m/localisation/", mod, LOCALISATION_BASE),
		(Paths{"localisation/calendar.csv", "localisation/interface.csv"}));
	EXPECT_EQ(ChooseLocalisationFiles("localisation", base, "mod/m/localisation/", mod, LOCALISATION_MOD),
		(Paths{"mod/m/localisation/interface.csv", "mod/m/localisation/extra.csv"}));
	// Both folders hold interface.csv, so the base copy is left out. The remaining base files come
	// first, then the files of the mod.
	EXPECT_EQ(ChooseLocalisationFiles("localisation", base, "mod/m/localisation/", mod, LOCALISATION_BOTH),
		(Paths{"localisation/calendar.csv", "mod/m/localisation/interface.csv", "mod/m/localisation/extra.csv"}));
}

namespace
{
	// A program folder holding the given files, mounted as the program mounts its data.
	class LocalisationLoadTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			m_PreviousFolder = std::filesystem::current_path();
			std::filesystem::current_path(m_Program.Path());
			// Makes a temporary folder the place for user data, so that mounting does not use the
			// real home folder.
			setenv("XDG_DATA_HOME", m_Home.Str().c_str(), 1);
		}

		void TearDown() override
		{
			SetTextDatabase(nullptr);
			PHYSFS_deinit();
			// The old folder becomes current again before the temporary ones are destroyed with
			// the fixture.
			std::filesystem::current_path(m_PreviousFolder);
		}

		void Mount()
		{
			ASSERT_TRUE(CVirtualFileSystem::Init(nullptr, "Probe"));
			CVirtualFileSystem::Mount(nullptr, 0, "Probe", true, true);
		}

		static std::string Render(const std::string& key)
		{
			// Language 1 is the first text column. A key that is not in the database is rendered
			// as the key itself.
			return CTextObject(key).Render(CTextAttributes(1, 0, 0, 0));
		}

		CTempDir m_Home;
		CTempDir m_Program;
		std::filesystem::path m_PreviousFolder;
	};
}

TEST_F(LocalisationLoadTest, ReadsEachFileOnItsOwnAndLetsTheModReplaceFiles)
{
	// The last line has no line break. Were the files simply joined, it would run into the first
	// line of the next file.
	m_Program.WriteFile("localisation/a.csv", "A;from a;\nA_LAST;last of a;");
	m_Program.WriteFile("localisation/b.csv", "B;from b;\n");
	m_Program.WriteFile("localisation/notes.txt", "N;not read;\n");
	m_Program.WriteFile("mod/m/localisation/b.csv", "B;from the mod;\r\nM;mod only;\r\n");
	Mount();
	const CCapturedLog log;
	ASSERT_TRUE(LoadTextDatabase("localisation", "mod/m/localisation", LOCALISATION_BOTH, 1));
	EXPECT_EQ(Render("A_LAST"), "last of a");
	EXPECT_EQ(Render("B"), "from the mod");
	EXPECT_EQ(Render("M"), "mod only");
	EXPECT_EQ(Render("N"), "N");
	EXPECT_EQ(log.On(LOG_TEXT_WARNINGS).size(), 2u);
	EXPECT_EQ(log.On(LOG_KERNEL_RELEASE),
		(std::vector<std::string>{"Blobing files\n", "Init Text Database\n", "Create text database\n", "Text Database Done\n"}));

	// A second load replaces the database, so the text of the mod is gone.
	ASSERT_TRUE(LoadTextDatabase("localisation", "mod/m/localisation", LOCALISATION_BASE, 1));
	EXPECT_EQ(Render("B"), "from b");
}

TEST_F(LocalisationLoadTest, FailsWhenNoFileHoldsText)
{
	m_Program.WriteFile("localisation/empty.csv", "");
	m_Program.WriteFile("localisation/blank.csv", "\r\n\n");
	Mount();
	const CCapturedLog log;
	std::string problem;
	EXPECT_FALSE(LoadTextDatabase("localisation", "", LOCALISATION_BASE, 1, &problem));
	// The order in which a folder lists its files is not fixed, so both orders are accepted.
	EXPECT_TRUE(problem == "the localisation files hold no text: localisation/blank.csv, localisation/empty.csv" ||
		problem == "the localisation files hold no text: localisation/empty.csv, localisation/blank.csv") << problem;
	// A folder without any .csv file is reported differently from files that hold no text.
	EXPECT_FALSE(LoadTextDatabase("nowhere", "", LOCALISATION_BASE, 1, &problem));
	EXPECT_EQ(problem, "no localisation file (.csv) in nowhere");
}
