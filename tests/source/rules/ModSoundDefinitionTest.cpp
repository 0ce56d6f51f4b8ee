/*
 * Checks which file each sound in the game's list is loaded from, with and without a mod.
 * CModSoundDefinition::ReadSounds passes each path it has chosen to the current sound system,
 * where CFileRecorder notes it instead of loading anything. The path depends on the directory
 * settings, so each test creates them, and loads its mod, before it reads the list.
 */
#include "MountedFolder.h"

#include "core/NullSoundSystem.h"
#include "rules/DirectorySettings.h"
#include "rules/ModSoundDefinition.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Keeps the file each sound was loaded from.
class CFileRecorder : public CNullSoundSystem
{
public:
	// Reports success without opening the file, so the lists used here may name sounds that were
	// never written.
	bool LoadSound(std::int32_t index, std::string file, int) override
	{
		m_Files[index] = file;
		return true;
	}
	std::map<std::int32_t, std::string> m_Files;
};

class ModSoundDefinitionTest : public CMountedFolderTest
{
protected:
	void SetUp() override
	{
		CMountedFolderTest::SetUp();
		m_System = new CFileRecorder;
		SetSoundSystem(m_System);
	}
	void TearDown() override
	{
		// Takes the recorder out of use, so that nothing run later reports to it.
		SetSoundSystem(nullptr);
		CDirectorySettings::DestroyInstance();
		CMountedFolderTest::TearDown();
	}

	// Reads the game's sound list and gives the file of each sound by name (the list's three sounds, in order).
	std::map<std::string, std::string> LoadList()
	{
		// Without this, files from an earlier load in the same test could take the first three
		// places below.
		m_System->m_Files.clear();
		CScriptReader reader(new CTextLexer("interface/sound.sfx"), "interface/sound.sfx", true);
		CModSoundDefinition::ReadSounds(reader);
		std::map<std::string, std::string> files;
		const char* const names[] = {"click", "coins", "drum"};
		int i = 0;
		// The map walks by rising index and names are given by position, so this relies on sounds
		// getting rising indexes in list order: click, coins, drum. Sounds after the third are
		// left out.
		for (const auto& [index, file] : m_System->m_Files)
		{
			if (i < 3)
				files[names[i++]] = file;
		}
		return files;
	}

	CFileRecorder* m_System = nullptr;
};

const char* const SOUND_LIST = "click = { file = \"click.wav\" volume = 80 }\n"
							   "coins = { file = \"coins.wav\" voicetype = single }\n"
							   "drum = { file = \"drum.wav\" pan = 100 }\n";
}

TEST_F(ModSoundDefinitionTest, WithoutAModSoundsComeFromTheGamesSoundFolder)
{
	m_Program.WriteFile("interface/sound.sfx", SOUND_LIST);
	Mount();
	CDirectorySettings::CreateInstance();
	const auto files = LoadList();
	// The list names a bare "click.wav"; the folder in front comes from the sound directory.
	EXPECT_EQ(files.at("click"), "sound/click.wav");
	EXPECT_EQ(files.at("coins"), "sound/coins.wav");
	EXPECT_EQ(files.at("drum"), "sound/drum.wav");
	EXPECT_EQ(m_System->m_Files.size(), 3u);
}

TEST_F(ModSoundDefinitionTest, AModThatExtendsTheSoundsGivesTheFilesItHas)
{
	m_Program.WriteFile("interface/sound.sfx", SOUND_LIST);
	// This mod extends the sounds but has coins.wav alone, so click must fall back to the game's
	// folder.
	m_Program.WriteFile("mod/loud.mod", "extend = sound\n");
	m_Program.WriteFile("mod/loud/sound/coins.wav", "RIFF");
	m_Program.WriteFile("mod/quiet.mod", "replace = sound\n");
	Mount();
	ASSERT_TRUE(CDirectorySettings::CreateInstance()->LoadMod("loud"));
	auto files = LoadList();
	EXPECT_EQ(files.at("click"), "sound/click.wav");
	EXPECT_EQ(files.at("coins"), "mod/loud/sound/coins.wav");

	// No sound file was written for this mod, yet its paths are given, because replace does not
	// look whether a file is there.
	ASSERT_TRUE(CDirectorySettings::CreateInstance()->LoadMod("quiet"));
	files = LoadList();
	EXPECT_EQ(files.at("click"), "mod/quiet/sound/click.wav");
	EXPECT_EQ(files.at("drum"), "mod/quiet/sound/drum.wav");
}

TEST_F(ModSoundDefinitionTest, TheGamesSoundListNamesFilesThatExist)
{
	// Mounts the game's own data, so this test fails when the list and the sound folder no longer
	// agree.
	Mount(TALVORA_DATA_DIR);
	CDirectorySettings::CreateInstance();
	CScriptReader reader(new CTextLexer("interface/sound.sfx"), "interface/sound.sfx", true);
	CModSoundDefinition::ReadSounds(reader);
	// Must be changed together with the number of sounds in the list. It also stops the test if
	// nothing was loaded, when the loop below would pass without checking a file.
	ASSERT_EQ(m_System->m_Files.size(), 18u);
	for (const auto& [index, file] : m_System->m_Files)
		EXPECT_TRUE(CVirtualFileSystem::FileExists(file)) << file;
	EXPECT_EQ(Logged("Error"), std::vector<std::string>{});
}
