// Sound system and music player stand-ins that record the volumes and updates the application passes them.
#pragma once

#include "core/NullMusicPlayer.h"
#include "core/NullSoundSystem.h"

#include <vector>

class CVolumeRecorder : public CNullSoundSystem
{
public:
	void SetEffectsVolume(float volume) override { m_Effects.push_back(volume); }
	void Update(float time) override { m_Updates.push_back(time); }
	std::vector<float> m_Effects;
	std::vector<float> m_Updates;
};

class CMusicVolumeRecorder : public CNullMusicPlayer
{
public:
	bool SetVolume(float volume) override
	{
		m_Volumes.push_back(volume);
		return true;
	}
	std::vector<float> m_Volumes;
};
