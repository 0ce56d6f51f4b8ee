// The music player that really plays: a file of the data tree streamed through the music output, with play, pause, stop, volume and the end of each track.
#pragma once

#include "core/MusicPlayer.h"

#include <memory>

class CMusicGraph;

class CDxMusicPlayer : public CMusicPlayer
{
public:
	// Without an output the player plays nothing and reports failure.
	explicit CDxMusicPlayer(std::unique_ptr<CMusicGraph> graph);
	~CDxMusicPlayer() override;

	// Plays the file from its start; a file from the archive or the program folder is first copied
	// to the same path in the user folder. False when the file cannot be copied or decoded.
	bool PlayFile(const std::string& path) override;
	bool Play() override;
	bool Stop() override;
	bool TogglePause() override;
	bool SetVolumeLevel(std::int32_t level) override;
	bool SetVolume(float volume) override;
	std::int32_t GetVolumeLevel() override;
	bool SetBalance(std::int32_t balance) override;
	std::int32_t GetBalance() override;
	bool HasTrackEnded() override;
	void PlayNext() override;
	void PlayFirst() override;
	bool IsPlaying() override;

	// The disc path of the file played last.
	const std::string& GetCurrentPath() const { return m_CurrentPath; }
	// The attenuation that Play applies.
	std::int32_t GetStoredVolumeLevel() const { return m_VolumeLevel; }

private:
	// The disc path the file plays from, copying it to the user folder when needed; empty on failure.
	std::string FindPlayingPath(const std::string& name);

	std::unique_ptr<CMusicGraph> m_Graph;
	std::int32_t m_VolumeLevel = 0;
	std::string m_CurrentPath;
};
