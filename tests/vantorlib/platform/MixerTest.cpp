/*
 * Mixes short voices of known sample values into a buffer and compares exact output samples,
 * positions and active counts. The helpers build a mono format, its bytes and a stopped voice; a
 * test then sets the voice up, calls Play and pulls frames through Mix. Voices are mono while the
 * output is stereo, so frame n lies at out[2 * n] on the left and out[2 * n + 1] on the right.
 */
#include "platform/Mixer.h"
#include "platform/MixerVoice.h"

#include "core/SoundBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
	constexpr std::int32_t RATE = 8000;

	SWaveFormat MonoFormat(std::uint16_t bits = 16, std::uint32_t rate = RATE)
	{
		SWaveFormat format;
		format.m_FormatTag = 1;
		format.m_Channels = 1;
		format.m_SamplesPerSec = rate;
		format.m_BitsPerSample = bits;
		// With one channel a frame is one sample: 16 bits give 2 bytes, and 8000 frames a second
		// give 16000 bytes.
		format.m_BlockAlign = bits / 8;
		format.m_AvgBytesPerSec = rate * format.m_BlockAlign;
		return format;
	}

	// A constant 16-bit level over the given number of frames.
	std::vector<std::uint8_t> Constant(std::int16_t level, int frames)
	{
		std::vector<std::uint8_t> bytes;
		for (int i = 0; i < frames; ++i)
		{
			// Low byte first: 10000 is 0x2710 and is stored as 0x10, 0x27.
			bytes.push_back(static_cast<std::uint8_t>(level & 0xFF));
			bytes.push_back(static_cast<std::uint8_t>((level >> 8) & 0xFF));
		}
		return bytes;
	}

	// A stopped voice of 16-bit mono frames, all at one level.
	std::unique_ptr<CSoundBuffer> ConstantVoice(CMixer& mixer, std::int16_t level, int frames)
	{
		// These bytes are gone once the function returns, yet the voice is mixed later, so the
		// tests rely on CreateBuffer keeping its own copy.
		const auto data = Constant(level, frames);
		return mixer.CreateBuffer(MonoFormat(), data.data(), static_cast<std::uint32_t>(data.size()));
	}

	std::vector<std::int16_t> Mix(CMixer& mixer, int frames)
	{
		std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
		mixer.Mix(out.data(), frames);
		return out;
	}
}

TEST(Mixer, PlaysAtFullLevelAndStopsAtTheEnd)
{
	CMixer mixer(RATE);
	auto voice = ConstantVoice(mixer, 10000, 100);
	ASSERT_NE(voice, nullptr);
	voice->Play(false);
	const auto out = Mix(mixer, 150);
	EXPECT_EQ(out[0], 10000);
	EXPECT_EQ(out[1], 10000);
	// Frame 99 is the last of the 100; the rest of the 150 must be silence.
	EXPECT_EQ(out[2 * 99], 10000);
	EXPECT_EQ(out[2 * 100], 0);
	EXPECT_FALSE(voice->IsPlaying());
	EXPECT_EQ(voice->GetPosition(), 0u);
	EXPECT_EQ(mixer.GetActiveCount(), 0);
}

TEST(Mixer, LoopsUntilStopped)
{
	CMixer mixer(RATE);
	auto voice = ConstantVoice(mixer, 5000, 10);
	voice->Play(true);
	const auto out = Mix(mixer, 35);
	EXPECT_EQ(out[2 * 34], 5000);
	EXPECT_TRUE(voice->IsLooping());
	// 35 frames over a loop of 10 are three full rounds and 5 frames.
	EXPECT_EQ(voice->GetPosition(), 5u);
}

TEST(Mixer, AttenuationInHundredthsOfADecibelAndPan)
{
	CMixer mixer(RATE);
	auto voice = ConstantVoice(mixer, 20000, 10);
	voice->SetVolume(-600);
	voice->SetPan(2000);
	voice->Play(false);
	const auto out = Mix(mixer, 1);
	// -6 dB is half the amplitude; pan 2000 takes a further 20 dB off the left.
	EXPECT_NEAR(out[0], 20000 * std::pow(10.0, -0.3) * 0.1, 2);
	EXPECT_NEAR(out[1], 20000 * std::pow(10.0, -0.3), 2);
	// At -100 dB a level of 20000 comes to 0.2, less than one output step. The voice still has
	// frames left, so the zero comes from the volume.
	voice->SetVolume(-10000);
	EXPECT_EQ(Mix(mixer, 1)[1], 0);
	voice->SetVolume(5);
	EXPECT_EQ(voice->GetVolume(), 0);
}

TEST(Mixer, ResamplesToTheVoiceFrequency)
{
	CMixer mixer(RATE);
	auto voice = ConstantVoice(mixer, 1000, 100);
	voice->SetFrequency(RATE * 2);
	voice->Play(false);
	Mix(mixer, 20);
	// At twice the mixer's rate each output frame uses two source frames: 20 * 2 = 40.
	EXPECT_EQ(voice->GetPosition(), 40u);
	voice->SetFrequency(RATE / 4);
	Mix(mixer, 20);
	// A quarter of the rate adds 20 / 4 = 5 to the 40 already played.
	EXPECT_EQ(voice->GetPosition(), 45u);
}

TEST(Mixer, StopKeepsThePositionAndPlayGoesOn)
{
	CMixer mixer(RATE);
	auto voice = ConstantVoice(mixer, 1000, 100);
	voice->Play(false);
	Mix(mixer, 30);
	voice->Stop();
	EXPECT_EQ(Mix(mixer, 10)[0], 0);
	EXPECT_EQ(voice->GetPosition(), 30u);
	voice->Play(false);
	Mix(mixer, 10);
	EXPECT_EQ(voice->GetPosition(), 40u);
}

TEST(Mixer, DuplicatesShareDataAndSumTogether)
{
	CMixer mixer(RATE);
	auto first = ConstantVoice(mixer, 1000, 100);
	// Set before duplicating, so that the check below shows the duplicate takes over the frequency
	// too.
	first->SetFrequency(11025);
	auto second = mixer.DuplicateBuffer(*first);
	ASSERT_NE(second, nullptr);
	EXPECT_EQ(static_cast<CMixerVoice&>(*first).GetData(), static_cast<CMixerVoice&>(*second).GetData());
	EXPECT_EQ(static_cast<CMixerVoice&>(*second).GetFrequency(), 11025);
	first->Play(false);
	second->Play(false);
	EXPECT_EQ(Mix(mixer, 1)[0], 2000);
	// Destroying a voice that is still playing takes it out of the mix and leaves the other one
	// active.
	second.reset();
	EXPECT_EQ(mixer.GetActiveCount(), 1);
}

TEST(Mixer, RefusesFormatsItCannotPlay)
{
	CMixer mixer(RATE);
	const auto data = Constant(1000, 10);
	SWaveFormat compressed = MonoFormat();
	compressed.m_FormatTag = 2;
	EXPECT_EQ(mixer.CreateBuffer(compressed, data.data(), 20), nullptr);
	EXPECT_EQ(mixer.CreateBuffer(MonoFormat(24), data.data(), 20), nullptr);
	const std::vector<std::uint8_t> eightBit = {128, 255, 0};
	auto voice = mixer.CreateBuffer(MonoFormat(8), eightBit.data(), 3);
	ASSERT_NE(voice, nullptr);
	voice->Play(false);
	const auto out = Mix(mixer, 3);
	EXPECT_EQ(out[0], 0);
	// 8-bit samples are unsigned around 128: 255 becomes (255 - 128) * 256 = 32512 and 0 becomes
	// -32768.
	EXPECT_EQ(out[2], 127 * 256);
	EXPECT_EQ(out[4], -128 * 256);
}
