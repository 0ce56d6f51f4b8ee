/*
 * Checks how a mod file redirects the game's content directories, using files laid out in a
 * mounted folder. A test writes its files through m_Program, calls Mount, takes the settings from
 * Settings and, where a mod is wanted, calls LoadMod with the mod's folder name. The modes, paths
 * and file lists it then asks for show whether the base path, the mod's path or both are used. The
 * settings are one shared instance, so TearDown destroys it between tests.
 */
#include "MountedFolder.h"

#include "core/ByteBuffer.h"
#include "core/VfsFile.h"
#include "rules/DirectorySettings.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
class DirectorySettingsTest : public CMountedFolderTest
{
protected:
	void TearDown() override
	{
		// Modes set by one test's mod would otherwise still hold in the next test, which may
		// expect DIRECTORY_BASE.
		CDirectorySettings::DestroyInstance();
		CMountedFolderTest::TearDown();
	}

	CDirectorySettings& Settings() { return *CDirectorySettings::CreateInstance(); }

	// Reads through the virtual file system, so the content shows which file a path given by the
	// settings leads to.
	static std::string ReadVfsFile(const std::string& path)
	{
		CVfsFile file(path, FILE_BINARY, false, "rb");
		CByteBuffer bytes;
		file.ReadAll(bytes);
		// The size is passed because the buffer holds raw bytes; the constructor taking only a
		// pointer would read on until it met a zero byte.
		return std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
	}
};
}

TEST_F(DirectorySettingsTest, WithoutAModEveryDirectoryIsItsBasePath)
{
	Mount();
	CDirectorySettings& settings = Settings();
	// The loop bound comes from CONTENT_DIRECTORY_COUNT and not from this array, so the array
	// needs one name for each index, in index order.
	const char* const names[] = {"common", "events", "gfx", "history", "interface", "localisation", "map", "sound",
		"decisions", "missions", "units"};
	for (int i = 0; i < CONTENT_DIRECTORY_COUNT; ++i)
	{
		EXPECT_EQ(settings.GetMode(i), DIRECTORY_BASE);
		EXPECT_EQ(settings.GetBasePath(i), names[i]);
		// Before a mod is loaded the mod path is empty. After LoadMod, a directory the mod does
		// not name gives its base path instead, as the next test checks for events.
		EXPECT_EQ(settings.GetModPath(i), "");
	}
	// The file name brings its own leading slash and is joined straight to the directory: "map"
	// and "/topology.bmp" give "map/topology.bmp".
	EXPECT_EQ(settings.GetFilePath(CONTENT_MAP, "/topology.bmp"), "map/topology.bmp");
	EXPECT_EQ(CDirectorySettings::GetInstance(), &settings);
}

TEST_F(DirectorySettingsTest, ReplaceAndExtendGiveTheModsPaths)
{
	// "Map" shows that directory names match in any case, and the author line shows that a key
	// which names no directory does not fail the load.
	m_Program.WriteFile("mod/mymod.mod",
		"name = \"My Mod\"\nreplace = common\nextend = Map\nextend = sound\nreplace = sound\nauthor = me\n");
	m_Program.WriteFile("mod/mymod/map/rivers.bmp", "mod rivers");
	m_Program.WriteFile("map/rivers.bmp", "base rivers");
	m_Program.WriteFile("map/terrain.bmp", "base terrain");
	Mount();
	CDirectorySettings& settings = Settings();
	ASSERT_TRUE(settings.LoadMod("mymod"));
	EXPECT_EQ(settings.GetModName(), "My Mod");
	EXPECT_EQ(settings.GetModFolderName(), "mymod");
	EXPECT_EQ(settings.GetMode(CONTENT_COMMON), DIRECTORY_REPLACE);
	EXPECT_EQ(settings.GetMode(CONTENT_MAP), DIRECTORY_EXTEND);
	// A later key for the same directory wins.
	EXPECT_EQ(settings.GetMode(CONTENT_SOUND), DIRECTORY_REPLACE);
	EXPECT_EQ(settings.GetMode(CONTENT_EVENTS), DIRECTORY_BASE);
	EXPECT_EQ(settings.GetModPath(CONTENT_COMMON), "mod/mymod/common");
	EXPECT_EQ(settings.GetModPath(CONTENT_MAP), "mod/mymod/map");
	EXPECT_EQ(settings.GetModPath(CONTENT_EVENTS), "events");

	// Replace takes the mod's path whether or not the file is there; extend only when it is.
	EXPECT_EQ(settings.GetFilePath(CONTENT_COMMON, "/topology.bmp"), "mod/mymod/common/topology.bmp");
	EXPECT_EQ(settings.GetFilePath(CONTENT_MAP, "/rivers.bmp"), "mod/mymod/map/rivers.bmp");
	EXPECT_EQ(settings.GetFilePath(CONTENT_MAP, "/terrain.bmp"), "map/terrain.bmp");
	EXPECT_EQ(settings.GetFilePath(CONTENT_EVENTS, "/a.txt"), "events/a.txt");
	EXPECT_EQ(ReadVfsFile(settings.GetFilePath(CONTENT_MAP, "/rivers.bmp")), "mod rivers");
	// The log line uses the folder name passed to LoadMod, not the "My Mod" given in the mod file.
	EXPECT_EQ(Logged("Loading mod"), std::vector<std::string>{"Loading mod mymod"});
}

TEST_F(DirectorySettingsTest, ListsTheModsFilesFirstAndHidesTheBaseFilesTheyShadow)
{
	// There is no name line here, and LoadMod still succeeds.
	m_Program.WriteFile("mod/m.mod", "extend = common\nreplace = events\n");
	m_Program.WriteFile("mod/m/common/units/a.txt", "mod a");
	m_Program.WriteFile("mod/m/common/units/b.txt", "mod b");
	// Sits beside the wanted files to show that the ".txt" filter leaves other extensions out.
	m_Program.WriteFile("mod/m/common/units/notes.csv", "");
	m_Program.WriteFile("common/units/b.txt", "base b");
	m_Program.WriteFile("common/units/c.txt", "base c");
	m_Program.WriteFile("events/base.txt", "");
	m_Program.WriteFile("mod/m/events/mod.txt", "");
	Mount();
	CDirectorySettings& settings = Settings();
	ASSERT_TRUE(settings.LoadMod("m"));

	// GetFiles adds to the list it is given. One entry kept, two files of the mod and one
	// unshadowed base file make the 4 expected below.
	std::vector<std::string> files{"kept.txt"};
	settings.GetFiles(CONTENT_COMMON, "units", ".txt", files);
	ASSERT_EQ(files.size(), 4u);
	EXPECT_EQ(files[0], "kept.txt");
	// The mod's two files are compared as a set, so the test does not depend on the order in which
	// a folder is listed.
	EXPECT_EQ((std::set<std::string>{files[1], files[2]}),
		(std::set<std::string>{"mod/m/common/units/a.txt", "mod/m/common/units/b.txt"}));
	EXPECT_EQ(files[3], "common/units/c.txt");
	// Starts at 1 because "kept.txt" names no file that could be read.
	for (size_t i = 1; i < files.size(); ++i)
		EXPECT_NE(ReadVfsFile(files[i]), "base b");

	files.clear();
	// An empty subfolder lists the directory itself, without a doubled slash in the result.
	// Because events is replaced, events/base.txt must not appear.
	settings.GetFiles(CONTENT_EVENTS, "", ".txt", files);
	EXPECT_EQ(files, std::vector<std::string>{"mod/m/events/mod.txt"});
	files.clear();
	// No history folder was written, and the list simply stays empty.
	settings.GetFiles(CONTENT_HISTORY, "", ".txt", files);
	EXPECT_TRUE(files.empty());
}

TEST_F(DirectorySettingsTest, AnUnknownDirectoryFailsTheModButKeepsTheDirectoriesNamedRightly)
{
	m_Program.WriteFile("mod/bad.mod", "name = Bad\nextend = Map\nextend = maps\nreplace = events\n");
	Mount();
	CDirectorySettings& settings = Settings();
	EXPECT_FALSE(settings.LoadMod("bad"));
	EXPECT_EQ(Logged("Error in modfile"),
		std::vector<std::string>{"Error in modfile. Token \"maps\" is not recognised."});
	EXPECT_EQ(settings.GetLoadProblem(), "mod/bad.mod:3: the directory \"maps\" is not recognised");
	// The name line was read before the error, yet a failed load leaves both names empty.
	EXPECT_EQ(settings.GetModName(), "");
	EXPECT_EQ(settings.GetModFolderName(), "");
	EXPECT_EQ(settings.GetMode(CONTENT_MAP), DIRECTORY_EXTEND);
	EXPECT_EQ(settings.GetModPath(CONTENT_MAP), "mod/bad/map");
	EXPECT_EQ(settings.GetMode(CONTENT_EVENTS), DIRECTORY_REPLACE);
}

TEST_F(DirectorySettingsTest, AMissingModFileOrAnUnsafeNameLoadsNoMod)
{
	m_Program.WriteFile("mod/x.mod", "replace = common\n");
	// This file is what "../x" would reach from the mod folder. With it in place, a refusal must
	// come from the name itself and not from a missing file.
	m_Program.WriteFile("x.mod", "replace = common\n");
	Mount();
	CDirectorySettings& settings = Settings();
	EXPECT_FALSE(settings.LoadMod("absent"));
	EXPECT_EQ(Logged("Modfile"), std::vector<std::string>{"Modfile mod/absent.mod couldn't be opened."});
	EXPECT_EQ(settings.GetLoadProblem(), "mod/absent.mod couldn't be opened");
	for (const char* name : {"../x", "..", "sub/x", "sub\\x", ""})
	{
		EXPECT_FALSE(settings.LoadMod(name)) << name;
	}
	// One refusal for each of the five names above, the empty one included.
	EXPECT_EQ(Logged("is refused").size(), 5u);
	// Both x.mod files replace common, so a mode other than base would show that one of them had
	// been read.
	for (int i = 0; i < CONTENT_DIRECTORY_COUNT; ++i)
		EXPECT_EQ(settings.GetMode(i), DIRECTORY_BASE);
	EXPECT_EQ(settings.GetModFolderName(), "");
}

TEST_F(DirectorySettingsTest, AModFileTheReaderCannotFollowIsNotApplied)
{
	m_Program.WriteFile("mod/broken.mod", "replace = common\nname = { a }\n");
	Mount();
	CDirectorySettings& settings = Settings();
	EXPECT_FALSE(settings.LoadMod("broken"));
	EXPECT_EQ(settings.GetModFolderName(), "");
	EXPECT_EQ(settings.GetLoadProblem(), "mod/broken.mod:2: Malformed \"{\"");
}
