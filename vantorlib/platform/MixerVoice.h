// One voice of the software mixer: shared PCM data or a decoder, with a cursor, attenuation, pan, playback rate, loop and pause.
#pragma once

#include "core/SoundBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

class CMixer;
class CMusicDecoder;

// Interleaved signed 16-bit frames, shared by every copy of a voice.
struct SPcmData
{
	std::vector<std::int16_t> m_Samples;
	std::int32_t m_Channels = 1;
	std::int32_t m_Rate = 22050;
	std::uint32_t GetFrames() const { return static_cast<std::uint32_t>(m_Samples.size() / m_Channels); }
};

class CMixerVoice : public CSoundBuffer
{
public:
	CMixerVoice(CMixer& mixer, std::shared_ptr<const SPcmData> data);
	CMixerVoice(CMixer& mixer, std::unique_ptr<CMusicDecoder> decoder);
	~CMixerVoice() override;

	bool IsPlaying() const override;
	bool IsLooping() const override;
	bool SetVolume(std::int32_t attenuation) override;
	std::int32_t GetVolume() const override;
	bool SetPan(std::int32_t pan) override;
	std::int32_t GetPan() const;
	bool SetFrequency(std::int32_t hertz) override;
	std::int32_t GetFrequency() const;
	bool SetPosition(std::uint32_t frame) override;
	std::uint32_t GetPosition() const override;
	bool Play(bool loop) override;
	bool Stop() override;

	// True once after the voice has played to its end without looping.
	bool TakeEnded();
	const std::shared_ptr<const SPcmData>& GetData() const { return m_Data; }

private:
	friend class CMixer;

	// Adds this voice's next frames to the stereo accumulator; false when the voice has ended.
	bool MixInto(float* accumulator, std::int32_t frames, std::int32_t outputRate);
	bool FetchFrame(std::uint64_t frame, float& left, float& right);
	bool FillStream(std::uint64_t frame);
	void RestartAt(std::uint64_t frame);

	CMixer& m_Mixer;
	std::shared_ptr<const SPcmData> m_Data;
	std::unique_ptr<CMusicDecoder> m_Decoder;
	// Decoded window of a stream: frames from m_WindowStart on.
	std::vector<std::int16_t> m_Window;
	std::uint64_t m_WindowStart = 0;
	bool m_DecoderDone = false;

	double m_Cursor = 0.0;
	std::int32_t m_Attenuation = 0;
	std::int32_t m_Pan = 0;
	std::int32_t m_Frequency;
	bool m_Playing = false;
	bool m_Looping = false;
	bool m_Ended = false;
};
