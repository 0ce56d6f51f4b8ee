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
#include <string>
#include <vector>

namespace
{
	class ApplicationSoundTest : public testing::Test
	{
	protected:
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
	sound.Install(100.0f);
	EXPECT_NE(dynamic_cast<CNullSoundSystem*>(GetSoundSystem()), nullptr);
	EXPECT_TRUE(m_Log->Has(LOG_SETUP, "Failed to initialize sound. Sound card not installed."));
	setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(ApplicationSoundTest, VolumesPassOnlyWhenTheyChange)
{
	auto* effects = new CVolumeRecorder;
	auto* music = new CMusicVolumeRecorder;
	SetSoundSystem(effects);
	SetMusicPlayer(music);
	CApplicationSound sound;
	sound.PumpFrame(50.0f, 100.0f, 40.0f, 1.0f);
	sound.PumpFrame(50.0f, 100.0f, 40.0f, 1.5f);
	sound.PumpFrame(50.0f, 100.0f, 20.0f, 2.0f);
	EXPECT_EQ(effects->m_Effects, (std::vector<float>{0.5f}));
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
		const std::int32_t first = CSoundSystem::GetNextSoundIndex();
		EXPECT_EQ(sound.LoadSoundEffects(), "");
		auto* system = dynamic_cast<CDirectSoundSystem*>(GetSoundSystem());
		ASSERT_NE(system, nullptr);
		EXPECT_EQ(CSoundSystem::GetNextSoundIndex(), first + 17);
		for (const char* name : {"click", "coins", "invalid", "dominance_win", "march", "check", "uncheck", "over", "building"})
		{
			const std::int32_t index = system->GetSoundIndex(name, true);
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
