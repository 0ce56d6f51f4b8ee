// The music player that plays nothing: installed before sound starts, and when sound is switched off.
#pragma once

#include "core/MusicPlayer.h"

class CNullMusicPlayer : public CMusicPlayer
{
public:
	bool PlayFile(const std::string&) override { return false; }
	bool Play() override { return false; }
	bool Stop() override { return false; }
	bool TogglePause() override { return false; }
	bool SetVolumeLevel(std::int32_t) override { return false; }
	bool SetVolume(float) override { return false; }
	std::int32_t GetVolumeLevel() override { return -10000; }
	bool SetBalance(std::int32_t) override { return false; }
	std::int32_t GetBalance() override { return 0; }
	bool HasTrackEnded() override { return false; }
	void PlayNext() override {}
	void PlayFirst() override {}
	bool IsPlaying() override { return false; }
};
