// Music, one file at a time: the interface every music player offers, the process-wide player and the process-wide list of tracks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CMusicPlayer
{
public:
	enum EState : std::int32_t
	{
		STATE_STOPPED = 0,
		STATE_PLAYING = 1,
		STATE_PAUSED = 2,
	};

	// Every new player starts stopped.
	CMusicPlayer();
	virtual ~CMusicPlayer();
	CMusicPlayer(const CMusicPlayer&) = delete;
	CMusicPlayer& operator=(const CMusicPlayer&) = delete;

	// The process-wide list takes the files and the folder put in front of each; its current entry becomes 0.
	virtual void SetMusicFileList(std::vector<std::string> files, std::string folder);
	virtual bool PlayFile(const std::string& path) = 0;
	virtual bool Play() = 0;
	virtual bool Stop() = 0;
	virtual bool TogglePause() = 0;
	// Attenuation in hundredths of a decibel.
	virtual bool SetVolumeLevel(std::int32_t level) = 0;
	// 0..1, heard as a fourth-root curve: 1 is full, 0 silent.
	virtual bool SetVolume(float volume) = 0;
	virtual std::int32_t GetVolumeLevel() = 0;
	virtual bool SetBalance(std::int32_t balance) = 0;
	virtual std::int32_t GetBalance() = 0;
	// True once for each track that has played to its end.
	virtual bool HasTrackEnded() = 0;
	// Plays the entry after the one played last, wrapping round; the first call after a new list plays entry 1.
	virtual void PlayNext() = 0;
	virtual void PlayFirst() = 0;
	virtual bool IsPlaying() = 0;

	// Folder + file of the list's entry, or empty past the end.
	static std::string GetMusicFile(std::size_t entry);
	static std::size_t GetMusicFileCount();
	static std::int32_t GetCurrentEntry();
	static void SetCurrentEntry(std::int32_t entry);
	static EState GetState();

protected:
	static void SetState(EState state);
};

// The installed player; a silent one is installed on first use when there is none.
CMusicPlayer* GetMusicPlayer();
// Installs the player (owned from now on) and deletes the one it replaces.
void SetMusicPlayer(CMusicPlayer* player);
