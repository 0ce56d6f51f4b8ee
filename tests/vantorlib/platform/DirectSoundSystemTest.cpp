/*
 * Exercises the sound effects system on a software mixer that moves on only when a test calls Mix,
 * so voice positions can be checked to the exact frame. Each loaded sound has a slot with one or
 * more voices; Play starts a voice, and the tests look at that voice's volume, position and state.
 * Fades run on the time handed to Update, apart from the mixing. The last test needs neither mixer
 * nor files and feeds hand-built wave images to the parser.
 */
#include "core/DirectSoundSystem.h"

#include "core/LogChannels.h"
#include "core/Logger.h"
#include "core/SoundBuffer.h"
#include "core/VirtualFileSystem.h"
#include "platform/Mixer.h"
#include "platform/MixerVoice.h"

#include "LogRecorder.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <physfs.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
	// The game's sound files mounted as the program folder, mixed offline.
	class EffectsMixing : public testing::Test
	{
	protected:
		// The old folder is saved before it is changed, and both the working folder and
		// XDG_DATA_HOME are set before Init, so the file system starts up with them in place. A
		// failed Init skips the test body, but TearDown still runs, with m_System still null.
		void SetUp() override
		{
			m_PreviousFolder = std::filesystem::current_path();
			std::filesystem::current_path(TALVORA_DATA_DIR);
			setenv("XDG_DATA_HOME", m_Home.Str().c_str(), 1);
			ASSERT_TRUE(CVirtualFileSystem::Init(nullptr, "Probe"));
			CVirtualFileSystem::Mount(nullptr, 0, "Probe", true, true);
			m_Mixer = std::make_shared<CMixer>(22050);
			m_System = std::make_unique<CDirectSoundSystem>(m_Mixer);
		}

		void TearDown() override
		{
			// The sound system goes first, while the file system it loaded from is still up. The
			// mixer is shared and lives until the fixture itself is destroyed.
			m_System.reset();
			PHYSFS_deinit();
			std::filesystem::current_path(m_PreviousFolder);
		}

		void Mix(int frames)
		{
			// Two samples a frame, for left and right. The sound is thrown away; what the tests
			// want is that playing voices advance by that many frames.
			std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
			m_Mixer->Mix(out.data(), frames);
		}


		// Ask only for voices that exist: GetVoice returns null for one the slot does not have,
		// and this dereferences it.
		CSoundBuffer& Voice(std::int32_t slot, std::int32_t voice) const { return *m_System->GetVoice(slot, voice); }

		CTempDir m_Home;
		std::filesystem::path m_PreviousFolder;
		CLogRecorderGuard m_Log;
		std::shared_ptr<CMixer> m_Mixer;
		std::unique_ptr<CDirectSoundSystem> m_System;
	};
}

TEST_F(EffectsMixing, EffectsVolumeSetsTheStartingAttenuation)
{
	ASSERT_TRUE(m_System->LoadSound(0, "sound/march.wav", 1));
	ASSERT_TRUE(m_System->LoadSound(1, "sound/click.wav", 0));
	m_System->SetSoundVolume(100.0f, 0);
	m_System->SetSoundVolume(50.0f, 1);
	m_System->SetEffectsVolume(0.5f);
	m_System->Play(0);
	m_System->Play(1);
	// Volumes are attenuations from 0 down to -10000, which is silence. At half effects volume a
	// sound at 100 keeps 7500 of those 10000 units, and one at 50 keeps half of that, 3750, hence
	// -6250.
	EXPECT_EQ(Voice(0, 0).GetVolume(), -2500);
	EXPECT_EQ(Voice(1, 0).GetVolume(), -6250);
	// Stopping first lets the next Play take voice 0 again; with that voice still busy, the new
	// volume would land on voice 1.
	m_System->Stop(0);
	m_System->Stop(1);
	m_System->SetEffectsVolume(0.0f);
	m_System->Play(0);
	EXPECT_EQ(Voice(0, 0).GetVolume(), -10000);
}

TEST_F(EffectsMixing, FadeStepsDownOnceASecondAndStops)
{
	ASSERT_TRUE(m_System->LoadSound(0, "sound/march.wav", 0));
	m_System->Play(0, 1);
	m_System->FadeOut(0);
	EXPECT_TRUE(m_System->IsFading(0));
	// Each second takes off 3333, a third of the range rounded down. Three steps reach -9999, just
	// above silence, so the sound still counts as playing until the fourth step stops it.
	const std::int32_t expected[] = {-3333, -6666, -9999};
	for (int second = 1; second <= 3; ++second)
	{
		// The argument is a clock reading, not the length of a frame: 1, 2, 3 and then 4 give one
		// step each.
		m_System->Update(static_cast<float>(second));
		EXPECT_EQ(Voice(0, 0).GetVolume(), expected[second - 1]) << second;
		EXPECT_TRUE(m_System->IsPlaying(0)) << second;
	}
	m_System->Update(4.0f);
	EXPECT_FALSE(m_System->IsPlaying(0));
	// Playing a fading sound again starts it afresh at its normal level.
	m_System->FadeOut(0);
	m_System->Play(0);
	EXPECT_EQ(Voice(0, 0).GetVolume(), 0);
	// A fade left over from before the Play would show here as a step below 0.
	m_System->Update(5.0f);
	EXPECT_EQ(Voice(0, 0).GetVolume(), 0);
}

TEST_F(EffectsMixing, SixtyFifthPlayRestartsTheFirstVoice)
{
	ASSERT_TRUE(m_System->LoadSound(0, "sound/march.wav", 1));
	for (int play = 0; play < CDirectSoundSystem::VOICES; ++play)
	{
		m_System->Play(0);
	}
	EXPECT_EQ(m_Mixer->GetActiveCount(), CDirectSoundSystem::VOICES);
	// Moves all voices to frame 100, so that the one restarted next stands out by its position of
	// 0.
	Mix(100);
	m_System->Play(0);
	EXPECT_EQ(Voice(0, 0).GetPosition(), 0u);
	EXPECT_EQ(Voice(0, 1).GetPosition(), 100u);
	EXPECT_EQ(Voice(0, 63).GetPosition(), 100u);
	// The count stays the same because the extra play takes over voice 0 instead of adding a
	// voice.
	EXPECT_EQ(m_Mixer->GetActiveCount(), CDirectSoundSystem::VOICES);
}

TEST_F(EffectsMixing, PauseKeepsThePositionUntilResumed)
{
	ASSERT_TRUE(m_System->LoadSound(0, "sound/march.wav", 1));
	// Voice 0 loops and voice 1 plays once, so the test can see that both kinds come back from a
	// pause.
	m_System->Play(0, 1);
	m_System->Play(0);
	Mix(500);
	m_System->Pause(0);
	EXPECT_EQ(m_System->GetVoiceState(0, 0), CDirectSoundSystem::VOICE_PAUSED);
	// Pause marks just the voices that were playing. Voice 2 stays idle, and so Resume has no
	// reason to start it.
	EXPECT_EQ(m_System->GetVoiceState(0, 2), CDirectSoundSystem::VOICE_IDLE);
	EXPECT_FALSE(m_System->IsPlaying(0));
	Mix(500);
	// The 500 frames mixed during the pause leave the position alone; 100 more after Resume bring
	// it to 600.
	EXPECT_EQ(Voice(0, 0).GetPosition(), 500u);
	m_System->Resume(0);
	EXPECT_TRUE(Voice(0, 0).IsLooping());
	EXPECT_TRUE(Voice(0, 1).IsPlaying());
	EXPECT_FALSE(Voice(0, 2).IsPlaying());
	Mix(100);
	EXPECT_EQ(Voice(0, 0).GetPosition(), 600u);
}

TEST_F(EffectsMixing, FailedLoadKeepsIndexesOnTheirOwnSounds)
{
	ASSERT_TRUE(m_System->LoadSound(0, "sound/click.wav", 0));
	EXPECT_FALSE(m_System->LoadSound(1, "sound/missing.wav", 1));
	EXPECT_FALSE(m_System->LoadSound(2, "", 1));
	ASSERT_TRUE(m_System->LoadSound(3, "sound/coins.wav", 1));
	EXPECT_TRUE(m_Log->Has(LOG_VANTOR_ERROR, "Couldn't load file: sound/missing.wav"));
	EXPECT_TRUE(m_Log->Has(LOG_VANTOR_ERROR, "Couldn't load file: "));
	// Sounds keep the index they were loaded under. If slots were handed out only to loads that
	// worked, this one would be 1, and playing index 3 would reach the wrong sound.
	EXPECT_EQ(m_System->GetSlot(3), 3);
	m_System->SetPan(3, 2500);
	m_System->Play(3);
	// The cast is unchecked and relies on the system having been built on a CMixer, whose voices
	// are CMixerVoice.
	EXPECT_EQ(static_cast<CMixerVoice&>(Voice(3, 0)).GetPan(), 2500);
	EXPECT_TRUE(m_System->IsPlaying(3));
	m_System->Play(1);
	EXPECT_FALSE(m_System->IsPlaying(1));
	// Only sound 3 is active: playing the index whose load failed starts nothing.
	EXPECT_EQ(m_Mixer->GetActiveCount(), 1);
}

TEST_F(EffectsMixing, SameFileSharesItsData)
{
	ASSERT_TRUE(m_System->LoadSound(0, "sound/click.wav", 0));
	ASSERT_TRUE(m_System->LoadSound(1, "sound/click.wav", 1));
	const auto& first = static_cast<CMixerVoice&>(Voice(0, 0)).GetData();
	EXPECT_EQ(static_cast<CMixerVoice&>(Voice(1, 0)).GetData(), first);
	EXPECT_EQ(static_cast<CMixerVoice&>(Voice(1, 63)).GetData(), first);
	// The last argument of LoadSound decides the number of voices: 0 gives a single one, so voice
	// 1 is null here, while slot 1, loaded with 1, has voices up to 63.
	EXPECT_EQ(m_System->GetVoice(0, 1), nullptr);
}

TEST_F(EffectsMixing, DisabledSystemStopsAndPlaysNothing)
{
	ASSERT_TRUE(m_System->LoadSound(0, "sound/march.wav", 1));
	// Looping, so the sound could not have ended by itself before SetEnabled stops it.
	m_System->Play(0, 1);
	m_System->SetEnabled(false);
	EXPECT_FALSE(m_System->IsPlaying(0));
	m_System->Play(0);
	EXPECT_FALSE(m_System->IsPlaying(0));
	m_System->SetEnabled(true);
	m_System->Play(0);
	EXPECT_TRUE(m_System->IsPlaying(0));
}

TEST_F(EffectsMixing, IndexesPastTheSlotTableAreRefused)
{
	// Valid indexes run from 0 to MAX_SOUNDS - 1. A refused load uses up no slot, and Play and
	// IsPlaying accept an index past the end without effect.
	EXPECT_FALSE(m_System->LoadSound(CDirectSoundSystem::MAX_SOUNDS, "sound/click.wav", 0));
	EXPECT_FALSE(m_System->LoadSound(-1, "sound/click.wav", 0));
	EXPECT_EQ(m_System->GetSlotsUsed(), 0);
	m_System->Play(CDirectSoundSystem::MAX_SOUNDS);
	EXPECT_FALSE(m_System->IsPlaying(CDirectSoundSystem::MAX_SOUNDS));
}

TEST(DirectSoundSystem, ParsesOnlyWholeWaveImages)
{
	// Builds a wave image whose sizes can disagree with its contents: the data chunk holds 4 bytes
	// whatever dataSize claims. The whole image has a RIFF size of 4 + 8 + 16 + 8 + 4 = 40, for
	// the WAVE tag, the format chunk's head and body, and the data chunk's head and samples.
	auto image = [](std::uint32_t riffSize, std::uint32_t formatSize, std::uint32_t dataSize, bool withData) {
		std::vector<std::uint8_t> bytes = {'R', 'I', 'F', 'F'};
		auto put = [&](std::uint32_t value) {
			for (int shift = 0; shift < 32; shift += 8)
			{
				bytes.push_back(static_cast<std::uint8_t>(value >> shift));
			}
		};
		put(riffSize);
		bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
		put(formatSize);
		// Filling the format with ones makes each 16-bit field 257. The parser still accepts such
		// images, so it checks the chunk's length and not these values.
		bytes.resize(bytes.size() + formatSize, 1);
		if (withData)
		{
			bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
			put(dataSize);
			bytes.resize(bytes.size() + 4, 7);
		}
		return bytes;
	};
	// The two oversized claims are treated differently: a RIFF size beyond the image is cut down,
	// but a data chunk claiming 4000 bytes with 4 present is refused.
	struct
	{
		std::vector<std::uint8_t> bytes;
		bool ok;
		const char* what;
	} cases[] = {
		{image(4 + 8 + 16 + 8 + 4, 16, 4, true), true, "whole image"},
		{image(4 + 8 + 13 + 1 + 8 + 4, 13, 4, true), false, "format chunk too short"},
		{image(4 + 8 + 16, 16, 4, false), false, "no data chunk"},
		{image(4 + 8 + 16 + 8 + 4, 16, 4000, true), false, "data chunk past the end"},
		{image(0xFFFFFFF0u, 16, 4, true), true, "RIFF size past the end is cut to the image"},
		{{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, "not RIFF"},
	};
	for (const auto& c : cases)
	{
		CDirectSoundSystem::SWaveData wave;
		EXPECT_EQ(CDirectSoundSystem::ParseWaveData(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size()), wave), c.ok) << c.what;
		// The result is looked at only after a successful parse. Format bytes are 1 and sample
		// bytes 7, so reading a 7 shows that m_Samples starts past the chunk heads.
		if (c.ok)
		{
			EXPECT_EQ(wave.m_SampleSize, 4u) << c.what;
			EXPECT_EQ(wave.m_Samples[0], 7) << c.what;
		}
	}
}
