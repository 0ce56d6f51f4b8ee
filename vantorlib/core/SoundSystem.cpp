/*
 * Maps sound names to indexes, holds the installed sound system and gives the shared play calls a
 * common path. AddSoundDefinition hands out indexes in order, loads the file and registers the
 * name; PlayByName later looks the name up and starts the sound if it is idle. Both Play overloads
 * and the PlayOneOf family end in the virtual PlaySound. Names and the next index belong to the
 * process, so they stay when another system is installed.
 */
#include "core/SoundSystem.h"

#include "core/Log.h"
#include "core/NullSoundSystem.h"
#include "core/StringIndex.h"

#include <cstdlib>
#include <memory>

namespace
{
	// Names of the defined sounds, and the index the next definition gets; both live for the whole run.
	CStringIndex& SoundNames()
	{
		static CStringIndex names;
		return names;
	}

	std::int32_t g_NextSoundIndex = 0;

	std::unique_ptr<CSoundSystem>& InstalledSoundSystem()
	{
		static std::unique_ptr<CSoundSystem> system;
		return system;
	}

	// The array's length is deduced from the argument, so one helper serves the PlayOneOf
	// overloads. The choice follows std::rand and therefore any std::srand seed.
	template <std::size_t N>
	std::int32_t PickOne(const std::int32_t (&indexes)[N])
	{
		return indexes[std::rand() % static_cast<int>(N)];
	}
}

CSoundSystem::CSoundSystem() = default;

CSoundSystem::~CSoundSystem() = default;

void CSoundSystem::PlayOneOf(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t e)
{
	const std::int32_t indexes[] = {a, b, c, d, e};
	Play(PickOne(indexes));
}

void CSoundSystem::PlayOneOf(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
{
	const std::int32_t indexes[] = {a, b, c, d};
	Play(PickOne(indexes));
}

void CSoundSystem::PlayOneOf(std::int32_t a, std::int32_t b, std::int32_t c)
{
	const std::int32_t indexes[] = {a, b, c};
	Play(PickOne(indexes));
}

void CSoundSystem::PlayOneOf(std::int32_t a, std::int32_t b)
{
	const std::int32_t indexes[] = {a, b};
	Play(PickOne(indexes));
}

void CSoundSystem::Play(std::int32_t index)
{
	// The volume is read at each start, so a later SetMasterVolumePercent does not reach sounds
	// already started here.
	PlaySound(index, 0, m_PlayVolume, 128);
}

void CSoundSystem::Play(std::int32_t index, int loop)
{
	PlaySound(index, loop, m_PlayVolume, 128);
}

void CSoundSystem::SetMasterVolumePercent(std::int32_t percent)
{
	m_PlayVolume = percent;
}

void CSoundSystem::PlayByName(const std::string& name)
{
	// An unknown name is logged and its negative index is still passed on to IsPlaying.
	PlayIfIdle(GetSoundIndex(name, true));
}

void CSoundSystem::PlayIfIdle(std::int32_t index)
{
	if (!IsPlaying(index))
	{
		Play(index);
	}
}

void CSoundSystem::SetEnabled(bool enabled)
{
	m_Enabled = enabled;
}

std::int32_t CSoundSystem::GetSoundIndex(const std::string& name, bool log) const
{
	const auto index = static_cast<std::int32_t>(SoundNames().Find(name));
	if (index < 0 && log)
	{
		CLog("soundsystem", __LINE__, LOG_VANTOR_ERROR) << "Sound " << name << " not found." << std::endl;
	}
	return index;
}

bool CSoundSystem::AddSoundDefinition(const std::string& name, const std::string& file, bool multiVoice,
	std::int32_t volume, std::int32_t pitch, std::int32_t pan)
{
	const std::int32_t index = g_NextSoundIndex;
	// Tested before anything is loaded or registered, so a refused definition leaves no trace.
	if (index >= MAX_SOUNDS)
	{
		CLog("soundsystem", __LINE__, LOG_VANTOR_ERROR)
			<< "Too many sound definitions: " << name << " refused, at most " << MAX_SOUNDS << " sounds can be defined" << std::endl;
		return false;
	}
	// The result is not looked at: the name and index are taken even when loading returns false,
	// as it does in the null system.
	LoadSound(index, file, multiVoice ? 1 : 0);
	RegisterSoundName(name, index);
	SetSoundVolume(static_cast<float>(volume), index);
	// A pitch of -1 and a pan of 0 mean that no call is made and the sound keeps what loading gave
	// it.
	if (pitch != -1)
	{
		SetFrequency(index, pitch);
	}
	if (pan != 0)
	{
		SetPan(index, pan);
	}
	// Raised after the index is used, so the log line shows one more than the index: the first
	// sound has index 0 and is logged as 1.
	++g_NextSoundIndex;
	CLog("soundsystem", __LINE__, LOG_KERNEL_DEBUG) << "Loaded sound " << file << " " << g_NextSoundIndex << " " << volume << std::endl;
	return true;
}

void CSoundSystem::RegisterSoundName(const std::string& name, std::int32_t index)
{
	// The first definition keeps a name. A duplicate still uses up its own index, so that sound
	// can be reached by number but not by name.
	if (SoundNames().Find(name) == -1)
	{
		SoundNames().Insert(name, index);
	}
	else
	{
		CLog("soundsystem", __LINE__, LOG_VANTOR_ERROR) << "Duplicate sound: " << name << std::endl;
	}
}

std::int32_t CSoundSystem::GetNextSoundIndex()
{
	return g_NextSoundIndex;
}

CSoundSystem* GetSoundSystem()
{
	// Callers get a pointer without a null check, but it dies when SetSoundSystem installs another
	// system.
	if (InstalledSoundSystem() == nullptr)
	{
		InstalledSoundSystem() = std::make_unique<CNullSoundSystem>();
	}
	return InstalledSoundSystem().get();
}

void SetSoundSystem(CSoundSystem* system)
{
	// Without this test, reset would delete the very system it is told to keep. Null removes the
	// system, and the next GetSoundSystem installs the silent one.
	if (InstalledSoundSystem().get() != system)
	{
		InstalledSoundSystem().reset(system);
	}
}
