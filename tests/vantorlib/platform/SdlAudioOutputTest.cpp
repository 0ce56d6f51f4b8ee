#include "platform/SdlAudioOutput.h"

#include "platform/Mixer.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
	EXPECT_EQ(mixer.use_count(), 2);
}
