// Sound effects by name: the interface every sound system offers, the process-wide system and the names of the defined sounds.
#pragma once

#include <cstdint>
#include <string>

class CSoundSystem
{
public:
	// Sound indexes run from 0 up to this limit; definitions past it are refused.
	static constexpr std::int32_t MAX_SOUNDS = 256;

	CSoundSystem();
	virtual ~CSoundSystem();
	CSoundSystem(const CSoundSystem&) = delete;
	CSoundSystem& operator=(const CSoundSystem&) = delete;

	// Loads the file under the sound index; multiVoice is 1 for sounds that may overlap.
	virtual bool LoadSound(std::int32_t index, std::string file, int multiVoice) = 0;
	virtual void UnloadSound(std::int32_t slot) = 0;
	// Starts the sound at playVolume (0..10000); loop 1 repeats it. The last argument is not read.
	virtual void PlaySound(std::int32_t index, int loop, std::int32_t playVolume, int unused) = 0;
	// Plays one of the sounds, chosen at random (not from the game's synchronised stream).
	virtual void PlayOneOf(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t e);
	virtual void PlayOneOf(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
	virtual void PlayOneOf(std::int32_t a, std::int32_t b, std::int32_t c);
	virtual void PlayOneOf(std::int32_t a, std::int32_t b);
	virtual void Play(std::int32_t index);
	virtual void Play(std::int32_t index, int loop);
	virtual void Stop(std::int32_t slot) = 0;
	virtual void FadeOut(std::int32_t slot) = 0;
	virtual void Pause(std::int32_t slot) = 0;
	virtual void Resume(std::int32_t slot) = 0;
	virtual void SetFrequency(std::int32_t slot, std::int32_t hertz) = 0;
	virtual void SetPan(std::int32_t slot, std::int32_t pan) = 0;
	virtual void SetMasterVolume(float volume) = 0;
	virtual void SetMasterVolumePercent(std::int32_t percent);
	virtual void SetLevel(std::int32_t slot, std::int32_t level) = 0;
	virtual void SetEffectsVolume(float volume) = 0;
	virtual void SetVolumeScale(float scale, std::int32_t slot) = 0;
	virtual void SetSoundVolume(float percent, std::int32_t slot) = 0;
	virtual void PlayByName(const std::string& name);
	virtual void PlayIfIdle(std::int32_t index);
	virtual bool IsPlaying(std::int32_t index) = 0;
	virtual bool IsFading(std::int32_t slot) = 0;
	virtual void SetEnabled(bool enabled);
	// Advances fades to the clock time in seconds.
	virtual void Update(float time) = 0;

	// The index of the sound of that name (any case); negative when there is none, logged when asked.
	std::int32_t GetSoundIndex(const std::string& name, bool log) const;
	// Gives a read definition the next sound index: loads its file, names it and sets its volume, rate
	// and pan. Past MAX_SOUNDS the definition is refused with a logged error and false is returned.
	bool AddSoundDefinition(const std::string& name, const std::string& file, bool multiVoice, std::int32_t volume,
		std::int32_t pitch, std::int32_t pan);

	static void RegisterSoundName(const std::string& name, std::int32_t index);
	// The index the next definition gets: the number of definitions taken so far in this run.
	static std::int32_t GetNextSoundIndex();

	std::int32_t GetPlayVolume() const { return m_PlayVolume; }
	bool IsEnabled() const { return m_Enabled; }

protected:
	std::int32_t m_PlayVolume = 10000;
	bool m_Enabled = true;
};

// The installed sound system; a silent one is installed on first use when there is none.
CSoundSystem* GetSoundSystem();
// Installs the system (owned from now on) and deletes the one it replaces.
void SetSoundSystem(CSoundSystem* system);
