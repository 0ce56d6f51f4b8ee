#include "core/MusicPlayer.h"
#include "core/NullMusicPlayer.h"

#include <gtest/gtest.h>

TEST(MusicPlayer, SilentPlayerIsInstalledOnFirstUse)
{
	// Empties the slot, so that GetMusicPlayer has to install a CNullMusicPlayer itself.
	SetMusicPlayer(nullptr);
	CMusicPlayer* player = GetMusicPlayer();
	ASSERT_NE(dynamic_cast<CNullMusicPlayer*>(player), nullptr);
	EXPECT_FALSE(player->PlayFile("music/main_theme.mp3"));
	EXPECT_FALSE(player->Play());
	EXPECT_FALSE(player->IsPlaying());
	EXPECT_FALSE(player->HasTrackEnded());
	EXPECT_EQ(player->GetVolumeLevel(), -10000);
	EXPECT_EQ(player->GetBalance(), 0);
	SetMusicPlayer(nullptr);
}

TEST(MusicPlayer, ListJoinsFolderAndFile)
{
	CNullMusicPlayer player;
	player.SetMusicFileList({"a.mp3", "b.ogg"}, "music/");
	EXPECT_EQ(CMusicPlayer::GetMusicFile(0), "music/a.mp3");
	EXPECT_EQ(CMusicPlayer::GetMusicFile(1), "music/b.ogg");
	// An index past the list yields an empty name.
	EXPECT_EQ(CMusicPlayer::GetMusicFile(2), "");
	EXPECT_EQ(CMusicPlayer::GetCurrentEntry(), 0);
}
