/*
 * Checks which sound and music players the application installs, how frame volumes reach them, and
 * how the sound list is loaded. The players are global: Install or the setters put them in place,
 * tests read them back through GetSoundSystem and GetMusicPlayer, and the fixture removes them
 * afterwards. The choice depends on the master volume and on SDL_AUDIODRIVER, so that variable
 * must be set before Install. The last test scans source and interface text for sound names and
 * looks them up in the loaded list.
 */
#include "application/ApplicationSound.h"

#include "core/DirectSoundSystem.h"
#include "core/DxMusicPlayer.h"
#include "core/LogChannels.h"
#include "core/Logger.h"
#include "core/NullMusicPlayer.h"
#include "core/NullSoundSystem.h"

#include "LogRecorder.h"
#include "MountedFolder.h"
#include "VolumeRecorders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
	class ApplicationSoundTest : public testing::Test
	{
	protected:
		// Runs before m_Log is destroyed, so the recorder still stands while the players are taken
		// out. Without it the next test would start with this one's players.
		void TearDown() override
		{
			SetSoundSystem(nullptr);
			SetMusicPlayer(nullptr);
		}
		CLogRecorderGuard m_Log;
	};
}

TEST_F(ApplicationSoundTest, NegativeMasterVolumeInstallsSilentPlayers)
{
	CApplicationSound sound;
	sound.Install(-1.0f);
	EXPECT_NE(dynamic_cast<CNullSoundSystem*>(GetSoundSystem()), nullptr);
	EXPECT_NE(dynamic_cast<CNullMusicPlayer*>(GetMusicPlayer()), nullptr);
	EXPECT_TRUE(m_Log->Has(LOG_SETUP, "Sound..."));
	EXPECT_TRUE(m_Log->Has(LOG_SETUP, "Sound disabled (mastervolume is set to a negative value in settings.txt)."));
}

TEST_F(ApplicationSoundTest, SoundDeviceGivesTheMixingPlayers)
{
	setenv("SDL_AUDIODRIVER", "dummy", 1);
	{
		// The block destroys the application's sound object while the global players stay
		// installed, which the calls after it rely on.
		CApplicationSound sound;
		sound.Install(0.0f);
		EXPECT_NE(dynamic_cast<CDirectSoundSystem*>(GetSoundSystem()), nullptr);
		EXPECT_NE(dynamic_cast<CDxMusicPlayer*>(GetMusicPlayer()), nullptr);
	}
	// The players outlive the audio device without harm.
	GetSoundSystem()->Play(0);
	GetMusicPlayer()->Play();
}

TEST_F(ApplicationSoundTest, NoSoundDeviceGivesTheSilentSoundSystem)
{
	setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
	CApplicationSound sound;
	// The volume is not negative, so the silent system here can only come from the device failing
	// to open.
	sound.Install(100.0f);
	EXPECT_NE(dynamic_cast<CNullSoundSystem*>(GetSoundSystem()), nullptr);
	EXPECT_TRUE(m_Log->Has(LOG_SETUP, "Failed to initialize sound. Sound card not installed."));
	// The environment belongs to the whole process and would carry the bad driver name into later
	// tests.
	setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(ApplicationSoundTest, VolumesPassOnlyWhenTheyChange)
{
	auto* effects = new CVolumeRecorder;
	auto* music = new CMusicVolumeRecorder;
	SetSoundSystem(effects);
	SetMusicPlayer(music);
	CApplicationSound sound;
	// The first volume scales both of the others: effects get 50% of 100% = 0.5, music 50% of 40%
	// = 0.2. The second call changes only the time, so it adds an update but no volume; the third
	// lowers music alone to 0.1.
	sound.PumpFrame(50.0f, 100.0f, 40.0f, 1.0f);
	sound.PumpFrame(50.0f, 100.0f, 40.0f, 1.5f);
	sound.PumpFrame(50.0f, 100.0f, 20.0f, 2.0f);
	EXPECT_EQ(effects->m_Effects, (std::vector<float>{0.5f}));
	// Floats are compared exactly, so the expected values are spelled out as products; a rounded
	// 0.2f could differ in the last bit.
	EXPECT_EQ(music->m_Volumes, (std::vector<float>{40.0f * 0.01f * 0.5f, 20.0f * 0.01f * 0.5f}));
	EXPECT_EQ(effects->m_Updates, (std::vector<float>{1.0f, 1.5f, 2.0f}));
}

TEST_F(ApplicationSoundTest, GameSoundsLoadIntoTheMixingSystem)
{
	setenv("SDL_AUDIODRIVER", "dummy", 1);
	CMountedFolder data(TALVORA_DATA_DIR);
	ASSERT_TRUE(data.IsStarted());
	{
		CApplicationSound sound;
		sound.Install(100.0f);
		// The index counter is static and may have advanced in earlier tests, so the count is
		// taken as a difference. Adding a sound to the list changes the 18 below.
		const std::int32_t first = CSoundSystem::GetNextSoundIndex();
		EXPECT_EQ(sound.LoadSoundEffects(), "");
		auto* system = dynamic_cast<CDirectSoundSystem*>(GetSoundSystem());
		ASSERT_NE(system, nullptr);
		EXPECT_EQ(CSoundSystem::GetNextSoundIndex(), first + 18);
		for (const char* name : {"click", "coins", "invalid", "dominance_win", "march", "check", "uncheck", "over", "building"})
		{
			const std::int32_t index = system->GetSoundIndex(name, true);
			// A known name is not enough: its slot must also hold a first voice.
			EXPECT_NE(system->GetVoice(system->GetSlot(index), 0), nullptr) << name;
		}
		EXPECT_FALSE(m_Log->Has(LOG_VANTOR_ERROR, "Couldn't load file: sound/click.wav"));
		sound.PumpFrame(100.0f, 100.0f, 100.0f, 0.0f);
		system->PlayByName("cannon");
		EXPECT_TRUE(system->IsPlaying(system->GetSoundIndex("cannon", false)));
		SetSoundSystem(nullptr);
		SetMusicPlayer(nullptr);
	}
}

// The sound list is not needed to play: a missing or broken list says what is wrong, and start-up goes on.
TEST_F(ApplicationSoundTest, MissingOrBrokenSoundListSaysWhatIsWrong)
{
	CTempDir program;
	// The first line is well formed; on the second, "this" is read as a key and "is" stands where
	// the equals sign belongs.
	program.WriteFile("interface/sound.sfx", "click = { file = \"click.wav\" }\nthis is not a sound list\n");
	{
		CMountedFolder folder(program.Path());
		CApplicationSound sound;
		EXPECT_EQ(sound.LoadSoundEffects(), "interface/sound.sfx:2: Malformed \"is\"");
	}
	std::filesystem::remove(program.Path() / "interface/sound.sfx");
	CMountedFolder folder(program.Path());
	CApplicationSound sound;
	EXPECT_EQ(sound.LoadSoundEffects(), "Could not open file: interface/sound.sfx");
}

namespace
{
	// The sound names a file plays or names as a literal: the arguments of the calls that play or look up a sound
	// by name in code, and the sound keys of the interface data.
	void CollectSoundNames(const std::filesystem::path& root, const std::regex& pattern, std::set<std::string>& names)
	{
		for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
		{
			const std::string extension = entry.path().extension().string();
			if (!entry.is_regular_file() ||
				(extension != ".cpp" && extension != ".h" && extension != ".gfx" && extension != ".gui"))
				continue;
			std::ifstream file(entry.path(), std::ios::binary);
			const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
			// Leaving out the first letter matches both "Sound" and "sound", and spares other
			// files the slower regex.
			if (text.find("ound") == std::string::npos)
				continue;
			for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
				names.insert((*it)[1].str());
		}
	}
}

// A sound the program plays by name that the sound list lacks is silent and logs an error at every play.
TEST_F(ApplicationSoundTest, EverySoundPlayedByNameIsDefined)
{
	std::set<std::string> names;
	// Only a literal first argument is found, as in PlayByName("click"); names passed in variables
	// escape the scan.
	const std::regex calls(R"re((?:PlayByName|PlaySound|GetSoundIndex)\(\s*"([^"]+)")re");
	CollectSoundNames(std::filesystem::path(TALVORA_SOURCE_DIR) / "source", calls, names);
	CollectSoundNames(std::filesystem::path(TALVORA_SOURCE_DIR) / "vantorlib", calls, names);
	CollectSoundNames(std::filesystem::path(TALVORA_DATA_DIR) / "interface", std::regex(R"re(\b\w*sound\s*=\s*"([^"]+)")re"), names);
	// Guards against a pattern or path that finds nothing, which would let the loop below pass
	// without checking a name.
	ASSERT_TRUE(names.count("valid") && names.count("click") && names.count("diplomatic_notified")) << "the scan found too little";

	CMountedFolder data(TALVORA_DATA_DIR);
	ASSERT_TRUE(data.IsStarted());
	CApplicationSound sound;
	// Looking names up needs no audio device, so the silent system will do.
	sound.Install(-1.0f);
	EXPECT_EQ(sound.LoadSoundEffects(), "");
	for (const std::string& name : names)
		EXPECT_GE(GetSoundSystem()->GetSoundIndex(name, false), 0) << "the sound list does not define \"" << name << '"';
}
