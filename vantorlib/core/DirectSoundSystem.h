// The sound system that really plays: WAVE files loaded into voices of the sound device, up to 64 overlapping voices a sound, with volumes, pauses and fades.
#pragma once

#include "core/List.h"
#include "core/SoundSystem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSoundBuffer;
class CSoundDevice;
struct SWaveFormat;

class CDirectSoundSystem : public CSoundSystem
{
public:
	static constexpr std::int32_t MAX_SLOTS = 512;
	static constexpr std::int32_t VOICES = 64;

	enum EVoiceState : std::int32_t
	{
		VOICE_IDLE = 0,
		VOICE_STARTED = 1,
		VOICE_FADING = 2,
		VOICE_PAUSED = 3,
	};

	// Where the format and the samples of a WAVE image lie.
	struct SWaveData
	{
		const std::uint8_t* m_Format = nullptr;
		std::uint32_t m_FormatSize = 0;
		const std::uint8_t* m_Samples = nullptr;
		std::uint32_t m_SampleSize = 0;
	};

	// Without a device the system loads and plays nothing.
	explicit CDirectSoundSystem(std::shared_ptr<CSoundDevice> device);
	~CDirectSoundSystem() override;

	bool LoadSound(std::int32_t index, std::string file, int multiVoice) override;
	void UnloadSound(std::int32_t slot) override;
	void PlaySound(std::int32_t index, int loop, std::int32_t playVolume, int unused) override;
	void Stop(std::int32_t slot) override;
	void FadeOut(std::int32_t slot) override;
	void Pause(std::int32_t slot) override;
	void Resume(std::int32_t slot) override;
	void SetFrequency(std::int32_t slot, std::int32_t hertz) override;
	void SetPan(std::int32_t slot, std::int32_t pan) override;
	void SetMasterVolume(float volume) override;
	void SetMasterVolumePercent(std::int32_t percent) override;
	void SetLevel(std::int32_t slot, std::int32_t level) override;
	void SetEffectsVolume(float volume) override;
	void SetVolumeScale(float scale, std::int32_t slot) override;
	void SetSoundVolume(float percent, std::int32_t slot) override;
	bool IsPlaying(std::int32_t index) override;
	bool IsFading(std::int32_t slot) override;
	void SetEnabled(bool enabled) override;
	void Update(float time) override;

	// Finds the "fmt " and "data" chunks of a RIFF WAVE image; every size is checked against the image.
	static bool ParseWaveData(const std::uint8_t* bytes, std::uint32_t size, SWaveData& out);
	// The device's voice for a RIFF WAVE image; none when the image is not one or the device refuses it.
	static std::unique_ptr<CSoundBuffer> CreateWaveBuffer(CSoundDevice& device, const std::uint8_t* bytes, std::uint32_t size);

	std::int32_t GetSlotsUsed() const { return m_SlotsUsed; }
	// The slot a sound index was loaded into, or -1.
	std::int32_t GetSlot(std::int32_t index) const;
	// A voice of a slot, or null; for the mixer and tests.
	CSoundBuffer* GetVoice(std::int32_t slot, std::int32_t voice) const;
	EVoiceState GetVoiceState(std::int32_t slot, std::int32_t voice) const;

private:
	struct SVoiceRecord
	{
		EVoiceState m_State = VOICE_IDLE;
		bool m_Looping = false;
		float m_PlayFactor = 1.0f;
		float m_DefinitionFactor = 1.0f;
	};

	std::unique_ptr<CSoundBuffer> LoadWaveFile(const std::string& file, bool multiVoice);
	std::unique_ptr<CSoundBuffer>& Voice(std::int32_t slot, std::int32_t voice);
	SVoiceRecord& Record(std::int32_t slot, std::int32_t voice);
	bool HasSound(std::int32_t slot) const;
	bool IsMultiVoice(std::int32_t slot) const;
	// Voices that exist in the slot: all 64 for overlapping sounds, else voice 0.
	std::int32_t VoiceCount(std::int32_t slot) const;
	bool IsSlotPlaying(std::int32_t slot) const;

	std::shared_ptr<CSoundDevice> m_Device;
	std::int32_t m_SlotsUsed = 0;
	std::vector<std::unique_ptr<CSoundBuffer>> m_Voices;
	std::vector<SVoiceRecord> m_Records;
	std::vector<std::string> m_FileNames;
	std::array<std::int32_t, MAX_SOUNDS> m_SlotTable;
	CList<std::int32_t> m_FadeList;
	float m_LastUpdateTime = 0.0f;
};
