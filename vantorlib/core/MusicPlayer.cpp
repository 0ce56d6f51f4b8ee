/*
 * Keeps the track list, the current entry and the play state for the whole process, so they
 * outlive the player that is installed. Constructing a player sets the shared state back to
 * stopped but leaves the list and entry as they are.
 */
#include "core/MusicPlayer.h"

#include "core/NullMusicPlayer.h"

#include <memory>

namespace
{
	struct SMusicFiles
	{
		std::vector<std::string> m_Files;
		std::string m_Folder;
		std::int32_t m_Current = 0;
	};

	SMusicFiles& MusicFiles()
	{
		static SMusicFiles files;
		return files;
	}

	CMusicPlayer::EState g_State = CMusicPlayer::STATE_STOPPED;

	std::unique_ptr<CMusicPlayer>& InstalledMusicPlayer()
	{
		static std::unique_ptr<CMusicPlayer> player;
		return player;
	}
}

CMusicPlayer::CMusicPlayer()
{
	g_State = STATE_STOPPED;
}

CMusicPlayer::~CMusicPlayer() = default;

void CMusicPlayer::SetMusicFileList(std::vector<std::string> files, std::string folder)
{
	MusicFiles().m_Files = std::move(files);
	MusicFiles().m_Folder = std::move(folder);
	MusicFiles().m_Current = 0;
}

std::string CMusicPlayer::GetMusicFile(std::size_t entry)
{
	const SMusicFiles& list = MusicFiles();
	// A negative entry cast to size_t becomes huge, so it gives the empty string too.
	return entry < list.m_Files.size() ? list.m_Folder + list.m_Files[entry] : std::string();
}

std::size_t CMusicPlayer::GetMusicFileCount()
{
	return MusicFiles().m_Files.size();
}

std::int32_t CMusicPlayer::GetCurrentEntry()
{
	return MusicFiles().m_Current;
}

void CMusicPlayer::SetCurrentEntry(std::int32_t entry)
{
	MusicFiles().m_Current = entry;
}

CMusicPlayer::EState CMusicPlayer::GetState()
{
	return g_State;
}

void CMusicPlayer::SetState(EState state)
{
	g_State = state;
}

CMusicPlayer* GetMusicPlayer()
{
	if (InstalledMusicPlayer() == nullptr)
	{
		InstalledMusicPlayer() = std::make_unique<CNullMusicPlayer>();
	}
	return InstalledMusicPlayer().get();
}

void SetMusicPlayer(CMusicPlayer* player)
{
	// Installing the player already in place must do nothing, since reset would delete it and keep
	// the dead pointer. Null removes the player, and the next GetMusicPlayer installs the silent
	// one.
	if (InstalledMusicPlayer().get() != player)
	{
		InstalledMusicPlayer().reset(player);
	}
}
