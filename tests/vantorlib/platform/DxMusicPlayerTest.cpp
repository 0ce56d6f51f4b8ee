/*
 * Runs the music player against real tracks packed into a 7z archive and mounted through the
 * virtual file system. PlayFile turns a game path into a copy in the user folder, the player hands
 * that copy to the mixer's music graph, and sound advances as the tests call Mix. The tests look
 * at both ends of that path: the player's own path, level and state, and the voice inside the
 * graph. The working folder, the data folder variable and the mounted file system belong to the
 * whole process, so SetUp and TearDown have to keep their order.
 */
#include "core/DxMusicPlayer.h"
#include "core/FileException.h"

#include "core/VirtualFileSystem.h"
#include "platform/Mixer.h"
#include "platform/MixerMusicGraph.h"
#include "platform/MixerVoice.h"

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
	const char* const TRACKS[] = {"main_theme.mp3", "frontier_march.mp3", "night_watch.ogg"};

	// The music tracks packed into the program folder's archive, played through an offline mixer.
	class MusicPlaying : public testing::Test
	{
	protected:
		void SetUp() override
		{
			CTempDir staging;
			for (const char* track : TRACKS)
			{
				std::filesystem::create_directories(staging.Path() / "music");
				std::filesystem::copy_file(std::string(TALVORA_DATA_DIR) + "/music/" + track, staging.Path() / "music" / track);
			}
			// Changing into the staging folder first makes the stored names relative, such as
			// music/main_theme.mp3, which is how the tests ask for them. The -y answers 7z's
			// questions, so the command cannot wait for input.
			const std::string pack = "cd '" + staging.Str() + "' && 7z a -bd -y '" + m_Program.Str() + "/vrn.7z' . > /dev/null";
			ASSERT_EQ(std::system(pack.c_str()), 0);
			m_PreviousFolder = std::filesystem::current_path();
			// The archive is mounted below by its bare name and lies in this folder. The previous
			// folder is kept for TearDown.
			std::filesystem::current_path(m_Program.Path());
			// This comes before Init, since m_UserFolder below expects the user folder to lie
			// under m_Home.
			setenv("XDG_DATA_HOME", m_Home.Str().c_str(), 1);
			const char* archives[] = {"vrn.7z"};
			ASSERT_TRUE(CVirtualFileSystem::Init(nullptr, "Probe"));
			CVirtualFileSystem::Mount(archives, 1, "Probe", true, true);
			m_UserFolder = m_Home.Str() + "/Kestrun/Probe";
			m_Mixer = std::make_shared<CMixer>(22050);
			auto graph = std::make_unique<CMixerMusicGraph>(m_Mixer);
			// The pointer is taken before the move gives the graph to the player, so it is valid
			// only as long as m_Player lives.
			m_Graph = graph.get();
			m_Player = std::make_unique<CDxMusicPlayer>(std::move(graph));
		}

		void TearDown() override
		{
			// The player goes while the file system is still up, and the process leaves the
			// program folder before the m_Program member is destroyed.
			m_Player.reset();
			PHYSFS_deinit();
			std::filesystem::current_path(m_PreviousFolder);
		}

		// Mixes until the music voice stops, at most a minute of sound.
		void MixToTheEnd()
		{
			// One second of sound: 22050 frames of two samples each.
			std::vector<std::int16_t> out(2 * 22050);
			for (int second = 0; second < 60 && m_Mixer->GetActiveCount() > 0; ++second)
			{
				m_Mixer->Mix(out.data(), 22050);
			}
		}

		CTempDir m_Home;
		CTempDir m_Program;
		std::string m_UserFolder;
		std::filesystem::path m_PreviousFolder;
		std::shared_ptr<CMixer> m_Mixer;
		CMixerMusicGraph* m_Graph = nullptr;
		std::unique_ptr<CDxMusicPlayer> m_Player;
	};
}

TEST_F(MusicPlaying, ArchivedTrackIsCopiedToTheUserFolderAndPlayedFromThere)
{
	const std::string copy = m_UserFolder + "/music/main_theme.mp3";
	ASSERT_TRUE(m_Player->PlayFile("music\\main_theme.mp3"));
	EXPECT_EQ(m_Player->GetCurrentPath(), copy);
	EXPECT_EQ(std::filesystem::file_size(copy), std::filesystem::file_size(std::string(TALVORA_DATA_DIR) + "/music/main_theme.mp3"));
	// The second time the copy is found first and played as it is.
	const auto written = std::filesystem::last_write_time(copy);
	ASSERT_TRUE(m_Player->PlayFile("music/main_theme.mp3"));
	EXPECT_EQ(m_Player->GetCurrentPath(), copy);
	// An unchanged write time shows that the second call, with a forward slash this time, did not
	// write the copy again.
	EXPECT_EQ(std::filesystem::last_write_time(copy), written);
	ASSERT_TRUE(m_Player->Play());
	EXPECT_TRUE(m_Player->IsPlaying());
	EXPECT_TRUE(m_Graph->GetVoice()->IsPlaying());
}

TEST_F(MusicPlaying, VolumeFollowsTheFourthRootCurveAndPlayAppliesIt)
{
	// The level is (volume^(1/4) - 1) * 10000: the fourth root of 0.5 is 0.8409, which gives
	// -1591.
	struct
	{
		float volume;
		std::int32_t level;
	} cases[] = {{1.0f, 0}, {0.5f, -1591}, {0.0f, -10000}};
	for (const auto& c : cases)
	{
		EXPECT_TRUE(m_Player->SetVolume(c.volume));
		EXPECT_EQ(m_Player->GetStoredVolumeLevel(), c.level) << c.volume;
		EXPECT_EQ(m_Player->GetVolumeLevel(), c.level) << c.volume;
	}
	// The volume is set before the track is loaded, so the player has to remember the level until
	// Play hands it to the voice.
	m_Player->SetVolume(0.5f);
	ASSERT_TRUE(m_Player->PlayFile("music/night_watch.ogg"));
	ASSERT_TRUE(m_Player->Play());
	EXPECT_EQ(m_Graph->GetVoice()->GetVolume(), -1591);
}

TEST_F(MusicPlaying, TrackEndIsReportedOncePerTrack)
{
	ASSERT_TRUE(m_Player->PlayFile("music/night_watch.ogg"));
	ASSERT_TRUE(m_Player->Play());
	EXPECT_FALSE(m_Player->HasTrackEnded());
	MixToTheEnd();
	EXPECT_TRUE(m_Player->HasTrackEnded());
	// Asking takes the report away, so the second question about the same end answers false.
	EXPECT_FALSE(m_Player->HasTrackEnded());
	EXPECT_TRUE(m_Player->IsPlaying());
	// Play is not called again: the player still counts as playing, so PlayFile alone has to start
	// the track and make its end reportable once more.
	ASSERT_TRUE(m_Player->PlayFile("music/night_watch.ogg"));
	MixToTheEnd();
	EXPECT_TRUE(m_Player->HasTrackEnded());
	EXPECT_FALSE(m_Player->HasTrackEnded());
}

TEST_F(MusicPlaying, PauseStopAndToggle)
{
	ASSERT_TRUE(m_Player->PlayFile("music/main_theme.mp3"));
	m_Player->Play();
	std::vector<std::int16_t> out(2 * 1000);
	m_Mixer->Mix(out.data(), 1000);
	EXPECT_TRUE(m_Player->TogglePause());
	EXPECT_EQ(CMusicPlayer::GetState(), CMusicPlayer::STATE_PAUSED);
	m_Mixer->Mix(out.data(), 1000);
	// The 1000 frames mixed before the pause count, the 1000 after it do not. Stop, unlike the
	// pause, goes back to 0.
	EXPECT_EQ(m_Graph->GetVoice()->GetPosition(), 1000u);
	EXPECT_FALSE(m_Player->HasTrackEnded());
	EXPECT_TRUE(m_Player->Stop());
	EXPECT_EQ(m_Graph->GetVoice()->GetPosition(), 0u);
	// From stopped, toggling starts the music from where it stands.
	EXPECT_TRUE(m_Player->TogglePause());
	EXPECT_TRUE(m_Player->IsPlaying());
	EXPECT_TRUE(m_Graph->GetVoice()->IsPlaying());
}

TEST_F(MusicPlaying, PlayNextCyclesThroughTheList)
{
	m_Player->SetMusicFileList({"main_theme.mp3", "frontier_march.mp3", "night_watch.ogg"}, "music/");
	const char* expected[] = {"frontier_march.mp3", "night_watch.ogg", "main_theme.mp3", "frontier_march.mp3"};
	for (const char* track : expected)
	{
		m_Player->PlayNext();
		EXPECT_EQ(m_Player->GetCurrentPath(), m_UserFolder + "/music/" + track);
	}
	m_Player->PlayFirst();
	EXPECT_EQ(m_Player->GetCurrentPath(), m_UserFolder + "/music/main_theme.mp3");
	// The entry reads 1 while the list's first file is current, so it is not that file's index
	// from zero.
	EXPECT_EQ(CMusicPlayer::GetCurrentEntry(), 1);
}

TEST_F(MusicPlaying, FileThatIsNoMusicReportsFailureAndAMissingOneThrows)
{
	// This file lies loose in the program folder, outside the archive. It is found but cannot be
	// played, which answers false, while a file that is not found throws.
	m_Program.WriteFile("music/notes.mp3", "these are not notes");
	EXPECT_FALSE(m_Player->PlayFile("music/notes.mp3"));
	EXPECT_FALSE(m_Player->IsPlaying());
	EXPECT_THROW(m_Player->PlayFile("music/missing.mp3"), CFileException);
	// A name that leaves its folder is refused before anything is read or copied.
	for (const char* name : {"../music/main_theme.mp3", "music/../../main_theme.mp3", "music\\..\\..\\main_theme.mp3",
			 "/music/main_theme.mp3"})
	{
		EXPECT_THROW(m_Player->PlayFile(name), CFileException) << name;
	}
	// Taken from the user folder, music/../../main_theme.mp3 would end up in Kestrun, so these
	// places are searched for stray copies.
	EXPECT_FALSE(std::filesystem::exists(m_Home.Path() / "main_theme.mp3"));
	EXPECT_FALSE(std::filesystem::exists(m_Home.Path() / "Kestrun" / "main_theme.mp3"));
	EXPECT_FALSE(std::filesystem::exists(m_UserFolder + "/main_theme.mp3"));
}
