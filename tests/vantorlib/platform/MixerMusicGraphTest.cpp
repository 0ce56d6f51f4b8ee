/*
 * Plays a real music track through a graph attached to a mixer and checks where the graph's voice
 * stands afterwards. Time passes by frames, not by the clock: the track moves on as the test calls
 * Mix, so 22050 frames at a rate of 22050 make one second. Each graph opens its file before Run
 * can succeed.
 */
#include "platform/MixerMusicGraph.h"

#include "platform/Mixer.h"
#include "platform/MixerVoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	const std::string TRACK = std::string(TALVORA_DATA_DIR) + "/music/main_theme.mp3";
}

TEST(MixerMusicGraph, StreamsTheTrackToItsEndOnce)
{
	auto mixer = std::make_shared<CMixer>(22050);
	CMixerMusicGraph graph(mixer);
	ASSERT_TRUE(graph.Open(TRACK));
	ASSERT_TRUE(graph.Run());
	std::vector<std::int16_t> out(2 * 22050);
	mixer->Mix(out.data(), 22050);
	EXPECT_EQ(graph.GetVoice()->GetPosition(), 22050u);
	EXPECT_FALSE(graph.TakeCompletionEvent());
	// The limit of 60 rounds makes a track that never ends fail the next check instead of hanging
	// the test.
	for (int second = 0; second < 60 && mixer->GetActiveCount() > 0; ++second)
	{
		mixer->Mix(out.data(), 22050);
	}
	EXPECT_EQ(mixer->GetActiveCount(), 0);
	EXPECT_TRUE(graph.TakeCompletionEvent());
	// Taking the event clears it, so one ending is reported once.
	EXPECT_FALSE(graph.TakeCompletionEvent());
	// After the end the track starts again from its beginning.
	ASSERT_TRUE(graph.Run());
	mixer->Mix(out.data(), 100);
	EXPECT_EQ(graph.GetVoice()->GetPosition(), 100u);
}

TEST(MixerMusicGraph, PauseKeepsThePlaceAndStopSeeksBack)
{
	auto mixer = std::make_shared<CMixer>(22050);
	CMixerMusicGraph graph(mixer);
	ASSERT_TRUE(graph.Open(TRACK));
	graph.SetVolume(-1591);
	graph.SetBalance(300);
	graph.Run();
	std::vector<std::int16_t> out(2 * 5000);
	mixer->Mix(out.data(), 5000);
	graph.Pause();
	// Mixed while paused: the position has to stay at 5000, not reach 10000.
	mixer->Mix(out.data(), 5000);
	EXPECT_EQ(graph.GetVoice()->GetPosition(), 5000u);
	EXPECT_EQ(graph.GetVoice()->GetVolume(), -1591);
	EXPECT_EQ(graph.GetVoice()->GetPan(), 300);
	graph.Stop();
	graph.SeekToStart();
	EXPECT_EQ(graph.GetVoice()->GetPosition(), 0u);
}

TEST(MixerMusicGraph, KeepsVolumeWithoutASource)
{
	auto mixer = std::make_shared<CMixer>(22050);
	CMixerMusicGraph graph(mixer);
	EXPECT_FALSE(graph.Open(std::string(TALVORA_DATA_DIR) + "/sound/click.wav"));
	EXPECT_FALSE(graph.Run());
	// Volume set with nothing open is kept and handed to the voice of the next successful Open.
	EXPECT_TRUE(graph.SetVolume(-2500));
	std::int32_t volume = 0;
	EXPECT_TRUE(graph.GetVolume(volume));
	EXPECT_EQ(volume, -2500);
	ASSERT_TRUE(graph.Open(TRACK));
	EXPECT_EQ(graph.GetVoice()->GetVolume(), -2500);
}
