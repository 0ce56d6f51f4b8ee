// The sound system that plays nothing: installed before sound starts, when sound is switched off or when there is no sound card.
#pragma once

#include "core/SoundSystem.h"

// Accepts each call of the sound interface and drops it, so callers need not ask whether sound is
// available. LoadSound reports failure, yet AddSoundDefinition does not look at that result, so
// names and indexes are still handed out while this system is installed.
class CNullSoundSystem : public CSoundSystem
{
public:
	bool LoadSound(std::int32_t, std::string, int) override { return false; }
	void UnloadSound(std::int32_t) override {}
	void PlaySound(std::int32_t, int, std::int32_t, int) override {}
	void PlayOneOf(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
	void PlayOneOf(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
	void PlayOneOf(std::int32_t, std::int32_t, std::int32_t) override {}
	void PlayOneOf(std::int32_t, std::int32_t) override {}
	// Overriding this overload hides the base's Play with a loop argument; the using line brings
	// it back, and it ends in the empty PlaySound above.
	void Play(std::int32_t) override {}
	using CSoundSystem::Play;
	void Stop(std::int32_t) override {}
	void FadeOut(std::int32_t) override {}
	void Pause(std::int32_t) override {}
	void Resume(std::int32_t) override {}
	void SetFrequency(std::int32_t, std::int32_t) override {}
	void SetPan(std::int32_t, std::int32_t) override {}
	void SetMasterVolume(float) override {}
	void SetMasterVolumePercent(std::int32_t) override {}
	void SetLevel(std::int32_t, std::int32_t) override {}
	void SetEffectsVolume(float) override {}
	void SetVolumeScale(float, std::int32_t) override {}
	void SetSoundVolume(float, std::int32_t) override {}
	// Since no sound counts as playing, PlayIfIdle goes on to Play each time, which does nothing
	// here.
	bool IsPlaying(std::int32_t) override { return false; }
	bool IsFading(std::int32_t) override { return false; }
	void Update(float) override {}
};
