/*
 * An SDL output is opened over a shared mixer, first for its lifetime and then under load from two
 * threads. The output keeps a share of the mixer, and its device thread advances the voices that
 * the test thread creates and alters. A driver already set in the environment stays in force,
 * since setenv is told not to overwrite.
 */
#include "platform/SdlAudioOutput.h"

#include "core/SoundBuffer.h"
#include "core/SoundDevice.h"
#include "platform/Mixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

TEST(SdlAudioOutput, OpensTheDummyDeviceAndClosesIt)
{
	// No sound card on test machines: SDL's silent driver stands in.
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	auto mixer = std::make_shared<CMixer>(44100);
	{
		CSdlAudioOutput output(mixer);
		EXPECT_EQ(output.GetMixer(), mixer);
	}
	CSdlAudioOutput again(mixer);
	// One share is the local pointer and one belongs to the second output, so the first output has
	// let go of its own.
	EXPECT_EQ(mixer.use_count(), 2);
}

TEST(SdlAudioOutput, VoicesChangedWhileTheDeviceMixesEndCleanly)
{
	// SDL's audio thread pulls from the mixer while this thread plays, changes and drops voices.
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	auto mixer = std::make_shared<CMixer>(44100);
	CSdlAudioOutput output(mixer);
	SWaveFormat format{};
	format.m_FormatTag = 1;
	format.m_Channels = 1;
	format.m_SamplesPerSec = 22050;
	format.m_BitsPerSample = 16;
	// 400 mono samples of two bytes last about 18 ms at 22050 Hz.
	const std::vector<std::uint8_t> pcm(2 * 400, 0x10);
	std::unique_ptr<CSoundBuffer> looping = mixer->CreateBuffer(format, pcm.data(), static_cast<std::uint32_t>(pcm.size()));
	ASSERT_NE(looping, nullptr);
	looping->Play(true);
	const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
	for (int round = 0; std::chrono::steady_clock::now() < until; ++round)
	{
		// Each shot is destroyed about 2 ms into its 18 ms, so voices are dropped while the device
		// may be mixing them.
		std::unique_ptr<CSoundBuffer> shot = mixer->DuplicateBuffer(*looping);
		ASSERT_NE(shot, nullptr);
		// The minus applies before the remainder, so the volume runs from 0 down to at most -2999.
		shot->SetVolume(-round % 3000);
		shot->SetPan(round % 2 ? 500 : -500);
		shot->Play(false);
		looping->SetFrequency(22050 + round % 100);
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	EXPECT_TRUE(looping->IsPlaying());
	// A one-shot of 18 ms ends once the device has pulled it through.
	std::unique_ptr<CSoundBuffer> last = mixer->DuplicateBuffer(*looping);
	last->Play(false);
	// The deadline keeps a stalled device from hanging the test.
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
	while (last->IsPlaying() && std::chrono::steady_clock::now() < deadline)
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	EXPECT_FALSE(last->IsPlaying());
	looping->Stop();
	EXPECT_EQ(mixer->GetActiveCount(), 0);
}
