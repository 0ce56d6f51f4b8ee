/*
 * Drives a music graph and keeps the player state beside it. PlayFile opens and runs a track
 * without touching the state; Play, Stop and TogglePause change it. A caller polls HasTrackEnded,
 * which reports an end only in the playing state, and can then call PlayNext to go on through the
 * list. Without a graph the playback calls return false.
 */
#include "core/DxMusicPlayer.h"

#include "core/ByteBuffer.h"
#include "core/ComInitializer.h"
#include "core/File.h"
#include "core/Log.h"
#include "core/MusicGraph.h"
#include "core/StringUtils.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"

#include <physfs.h>

#include <cmath>
#include <vector>

CDxMusicPlayer::CDxMusicPlayer(std::unique_ptr<CMusicGraph> graph)
	: m_Graph(std::move(graph))
{
	EnsureComInitialized();
	CLog("dxmusicplayer", __LINE__, LOG_KERNEL_RELEASE) << "Init Music" << std::endl;
	const int result = m_Graph ? 0 : -1;
	for (const char* step : {"Graph done ", "Control done ", "Seeking done ", "Event done ", "Music done "})
	{
		CLog("dxmusicplayer", __LINE__, LOG_KERNEL_RELEASE) << step << result << std::endl;
	}
}

CDxMusicPlayer::~CDxMusicPlayer()
{
	if (m_Graph != nullptr && (GetState() == STATE_PLAYING || GetState() == STATE_PAUSED))
	{
		m_Graph->Stop();
		m_Graph->SeekToStart();
		SetState(STATE_STOPPED);
	}
}

std::string CDxMusicPlayer::FindPlayingPath(const std::string& name)
{
	CVfsFile file(name, FILE_BINARY, false, "r");
	const std::string& realDir = file.GetRealDir();
	const char* writeDir = PHYSFS_getWriteDir();
	const std::vector<std::string>& searchPath = CVirtualFileSystem::GetSearchPath();
	// A track lying in the first search folder or in the write folder is already a plain file and
	// is played where it is.
	if ((!searchPath.empty() && realDir == searchPath.front()) || (writeDir != nullptr && realDir == writeDir))
	{
		return realDir + "/" + name;
	}
	// The decoder reads plain files: an archived track is copied to the user folder first.
	std::string checked;
	std::string error;
	if (writeDir == nullptr || !CVirtualFileSystem::MakeTreePath(name, checked, error))
	{
		CLog("dxmusicplayer", __LINE__, LOG_VANTOR_ERROR) << "Music file " << name << " not copied to the user folder: " << error << std::endl;
		return std::string();
	}
	CByteBuffer bytes;
	// An unreadable or empty track yields an empty path, which PlayFile takes as failure.
	if (!bytes.AppendFromFile(file) || bytes.IsEmpty())
	{
		return std::string();
	}
	CVirtualFileSystem::CreateFolders(checked.c_str());
	CVfsFile copy(checked, FILE_BINARY, true, "w");
	copy.Write(bytes.GetData(), static_cast<std::int32_t>(bytes.GetSize()));
	// The copy's file object is gone by the time the caller has this path, so the graph does not
	// open the track while it is still being written.
	return std::string(writeDir) + "/" + checked;
}

bool CDxMusicPlayer::PlayFile(const std::string& path)
{
	std::string name = path;
	StringSlashesForward(name);
	// The path is settled before the graph is stopped, so a track that cannot be found leaves the
	// current one running. If Open fails, the old track has already been stopped.
	const std::string playing = FindPlayingPath(name);
	if (playing.empty() || m_Graph == nullptr)
	{
		return false;
	}
	m_Graph->Stop();
	if (!m_Graph->Open(playing))
	{
		CLog("dxmusicplayer", __LINE__, LOG_VANTOR_ERROR) << "Cannot play music file " << playing << std::endl;
		return false;
	}
	if (m_Graph->SeekToStart())
	{
		m_Graph->Run();
	}
	m_CurrentPath = playing;
	return true;
}

bool CDxMusicPlayer::Play()
{
	if (GetState() == STATE_PLAYING)
	{
		return true;
	}
	if (m_Graph == nullptr)
	{
		return false;
	}
	// The state becomes playing even if the graph refuses to run; only the return value tells. The
	// stored level is applied on each start from here.
	const bool running = m_Graph->Run();
	m_Graph->SetVolume(m_VolumeLevel);
	SetState(STATE_PLAYING);
	return running;
}

bool CDxMusicPlayer::Stop()
{
	// A player that is neither playing nor paused has nothing to stop, and that counts as success
	// even without a graph.
	if (GetState() != STATE_PLAYING && GetState() != STATE_PAUSED)
	{
		return true;
	}
	if (m_Graph == nullptr)
	{
		return false;
	}
	const bool stopped = m_Graph->Stop();
	m_Graph->SeekToStart();
	SetState(STATE_STOPPED);
	return stopped;
}

bool CDxMusicPlayer::TogglePause()
{
	if (m_Graph == nullptr)
	{
		return false;
	}
	if (GetState() == STATE_PLAYING)
	{
		SetState(STATE_PAUSED);
		return m_Graph->Pause();
	}
	// Any state other than playing leads here, so a stopped player is started as well as a paused
	// one.
	SetState(STATE_PLAYING);
	return m_Graph->Run();
}

bool CDxMusicPlayer::SetVolumeLevel(std::int32_t level)
{
	if (m_Graph == nullptr)
	{
		return false;
	}
	// The level is remembered for the next Play; without a graph it is not stored.
	m_VolumeLevel = level;
	return m_Graph->SetVolume(level);
}

// The fourth root lifts quiet settings: 0.0625 becomes 0.5, then 5000, then level -5000. A volume
// of 1 gives 0 and a volume of 0 gives -10000.
bool CDxMusicPlayer::SetVolume(float volume)
{
	const auto root = static_cast<float>(std::sqrt(volume));
	const auto fourthRoot = static_cast<float>(std::sqrt(root));
	const auto scaled = static_cast<float>(fourthRoot * 10000.0f);
	const auto level = static_cast<float>(scaled - 10000.0f);
	return SetVolumeLevel(static_cast<std::int32_t>(level));
}

std::int32_t CDxMusicPlayer::GetVolumeLevel()
{
	std::int32_t level = 0;
	return m_Graph != nullptr && m_Graph->GetVolume(level) ? level : 0;
}

bool CDxMusicPlayer::SetBalance(std::int32_t balance)
{
	return m_Graph != nullptr && m_Graph->SetBalance(balance);
}

std::int32_t CDxMusicPlayer::GetBalance()
{
	std::int32_t balance = 0;
	return m_Graph != nullptr && m_Graph->GetBalance(balance) ? balance : 0;
}

bool CDxMusicPlayer::HasTrackEnded()
{
	if (GetState() != STATE_PLAYING || m_Graph == nullptr)
	{
		return false;
	}
	if (!m_Graph->TakeCompletionEvent())
	{
		return false;
	}
	// The graph is stopped but the state stays playing, so the track that PlayNext starts is
	// watched for its end without another Play.
	m_Graph->Stop();
	return true;
}

void CDxMusicPlayer::PlayNext()
{
	const std::size_t count = GetMusicFileCount();
	if (count == 0)
	{
		return;
	}
	std::int32_t next = GetCurrentEntry() + 1;
	// After the last entry the list starts over: with three files and entry 2 current, next is 3
	// and becomes 0.
	if (next >= static_cast<std::int32_t>(count))
	{
		next = 0;
	}
	// The entry moves on before the file is tried, so a track that cannot be played is passed over
	// by the following call.
	SetCurrentEntry(next);
	PlayFile(GetMusicFile(static_cast<std::size_t>(next)));
}

void CDxMusicPlayer::PlayFirst()
{
	if (GetMusicFileCount() != 0)
	{
		PlayFile(GetMusicFile(0));
	}
}

bool CDxMusicPlayer::IsPlaying()
{
	return GetState() == STATE_PLAYING;
}
