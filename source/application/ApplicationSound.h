// The game's sound effects and music as the application runs them: the players installed at start-up, and the volumes and fades kept up every frame.
#pragma once

#include <memory>
#include <string>

class CSdlAudioOutput;

class CApplicationSound
{
public:
	CApplicationSound();
	~CApplicationSound();
	CApplicationSound(const CApplicationSound&) = delete;
	CApplicationSound& operator=(const CApplicationSound&) = delete;

	// Installs the sound system and the music player. A master volume below -0.01 switches sound
	// off (silent players); without a sound device the silent sound system is installed.
	void Install(float masterVolume);
	// Reads the sound definitions of "interface/sound.sfx" into the installed sound system. The list is
	// not needed to play: a missing or broken one gives what is wrong ("file:line: what"), and the
	// game goes on with the sounds read before the fault. Empty when all is well.
	std::string LoadSoundEffects();
	// Once a frame: passes the effects and music volumes (settings percentages) when they changed
	// since the last frame, then advances the sound system to the clock time in seconds.
	void PumpFrame(float masterVolume, float effectsVolume, float musicVolume, float time);

private:
	std::unique_ptr<CSdlAudioOutput> m_Output;
	float m_LastEffectsVolume = -1.0f;
	float m_LastMusicVolume = -1.0f;
};
