// The software mixer behind the game's sound: it adds every sounding voice, resampled, attenuated and panned, into one stereo stream.
#pragma once

#include "core/SoundDevice.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CMixerVoice;
class CMusicDecoder;

class CMixer : public CSoundDevice
{
public:
	// Output is interleaved stereo signed 16-bit at the given rate.
	explicit CMixer(std::int32_t outputRate);
	~CMixer() override;
	CMixer(const CMixer&) = delete;
	CMixer& operator=(const CMixer&) = delete;

	// Accepts PCM of 8 (unsigned) or 16 (signed) bits in one or two channels.
	std::unique_ptr<CSoundBuffer> CreateBuffer(const SWaveFormat& format, const std::uint8_t* data, std::uint32_t size) override;
	std::unique_ptr<CSoundBuffer> DuplicateBuffer(const CSoundBuffer& source) override;
	// A voice that decodes its data while it plays.
	std::unique_ptr<CMixerVoice> CreateStream(std::unique_ptr<CMusicDecoder> decoder);

	// Fills the output with the next frames of every sounding voice; voices that end stop.
	void Mix(std::int16_t* output, std::int32_t frames);

	std::int32_t GetOutputRate() const { return m_OutputRate; }
	// Voices that sound at the moment.
	int GetActiveCount() const;

private:
	friend class CMixerVoice;

	void Activate(CMixerVoice* voice);
	void Forget(CMixerVoice* voice);

	mutable std::mutex m_Mutex;
	std::int32_t m_OutputRate;
	std::vector<CMixerVoice*> m_Active;
	std::vector<float> m_Accumulator;
};
