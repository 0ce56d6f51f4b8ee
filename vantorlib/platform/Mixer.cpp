/*
 * Turns PCM into shared 16-bit samples, hands out voices that play them or a decoder, and sums the
 * playing voices in Mix. The active list holds plain pointers: a voice enters it on Play and
 * leaves it on Stop, at its end or when destroyed. One mutex guards the list and the state of
 * every voice, so the mixer must outlive its voices.
 */
#include "platform/Mixer.h"

#include "platform/MixerVoice.h"
#include "platform/MusicDecoder.h"

#include <algorithm>

namespace
{
	constexpr std::uint16_t PCM_FORMAT = 1;

	std::shared_ptr<SPcmData> ConvertPcm(const SWaveFormat& format, const std::uint8_t* data, std::uint32_t size)
	{
		const bool knownDepth = format.m_BitsPerSample == 8 || format.m_BitsPerSample == 16;
		// The rate limits are the same as those CMixerVoice::SetFrequency clamps to.
		if (format.m_FormatTag != PCM_FORMAT || !knownDepth || format.m_Channels < 1 || format.m_Channels > 2
			|| format.m_SamplesPerSec < 100 || format.m_SamplesPerSec > 200000 || data == nullptr)
		{
			return nullptr;
		}
		auto pcm = std::make_shared<SPcmData>();
		pcm->m_Channels = format.m_Channels;
		pcm->m_Rate = static_cast<std::int32_t>(format.m_SamplesPerSec);
		const std::uint32_t bytesPerFrame = format.m_Channels * (format.m_BitsPerSample / 8);
		// Whole frames only: 10 bytes of 16-bit stereo hold 2 frames of 4 bytes, giving 4 samples,
		// and the last 2 bytes are dropped.
		const std::uint32_t samples = size / bytesPerFrame * format.m_Channels;
		pcm->m_Samples.resize(samples);
		for (std::uint32_t i = 0; i < samples; ++i)
		{
			if (format.m_BitsPerSample == 8)
			{
				// Unsigned 8-bit has its middle at 128: 0 becomes -32768, 128 becomes 0 and 255
				// becomes 32512.
				pcm->m_Samples[i] = static_cast<std::int16_t>((static_cast<int>(data[i]) - 128) * 256);
			}
			else
			{
				// Low byte first: 0x00 then 0x80 gives 0x8000, which is -32768.
				pcm->m_Samples[i] = static_cast<std::int16_t>(data[2 * i] | (data[2 * i + 1] << 8));
			}
		}
		return pcm;
	}
}

CMixer::CMixer(std::int32_t outputRate)
	: m_OutputRate(outputRate)
{
}

CMixer::~CMixer() = default;

std::unique_ptr<CSoundBuffer> CMixer::CreateBuffer(const SWaveFormat& format, const std::uint8_t* data, std::uint32_t size)
{
	std::shared_ptr<SPcmData> pcm = ConvertPcm(format, data, size);
	if (pcm == nullptr)
	{
		return nullptr;
	}
	return std::make_unique<CMixerVoice>(*this, std::shared_ptr<const SPcmData>(std::move(pcm)));
}

std::unique_ptr<CSoundBuffer> CMixer::DuplicateBuffer(const CSoundBuffer& source)
{
	const auto* voice = dynamic_cast<const CMixerVoice*>(&source);
	// A stream has no shared samples to copy from, and a voice of another mixer is refused.
	if (voice == nullptr || voice->GetData() == nullptr || &voice->m_Mixer != this)
	{
		return nullptr;
	}
	// The copy shares the samples but has its own cursor; it starts stopped at frame 0.
	auto copy = std::make_unique<CMixerVoice>(*this, voice->GetData());
	copy->SetVolume(voice->GetVolume());
	copy->SetPan(voice->GetPan());
	copy->SetFrequency(voice->GetFrequency());
	return copy;
}

std::unique_ptr<CMixerVoice> CMixer::CreateStream(std::unique_ptr<CMusicDecoder> decoder)
{
	if (decoder == nullptr)
	{
		return nullptr;
	}
	return std::make_unique<CMixerVoice>(*this, std::move(decoder));
}

void CMixer::Mix(std::int16_t* output, std::int32_t frames)
{
	std::lock_guard<std::mutex> lock(m_Mutex);
	m_Accumulator.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
	// MixInto runs once for each voice as the list is compacted, and an ended voice still
	// contributes the frames it had left.
	auto ended = [&](CMixerVoice* voice) { return !voice->MixInto(m_Accumulator.data(), frames, m_OutputRate); };
	m_Active.erase(std::remove_if(m_Active.begin(), m_Active.end(), ended), m_Active.end());
	for (std::size_t i = 0; i < m_Accumulator.size(); ++i)
	{
		// Summing in float lets voices exceed 16 bits: 30000 + 10000 is held at 32767 instead of
		// wrapping round.
		output[i] = static_cast<std::int16_t>(std::clamp(m_Accumulator[i], -32768.0f, 32767.0f));
	}
}

int CMixer::GetActiveCount() const
{
	std::lock_guard<std::mutex> lock(m_Mutex);
	return static_cast<int>(m_Active.size());
}

// The caller must hold m_Mutex, here and in Forget; it is not recursive, so locking again would
// deadlock. The search keeps a voice played twice from being mixed twice.
void CMixer::Activate(CMixerVoice* voice)
{
	if (std::find(m_Active.begin(), m_Active.end(), voice) == m_Active.end())
	{
		m_Active.push_back(voice);
	}
}

void CMixer::Forget(CMixerVoice* voice)
{
	m_Active.erase(std::remove(m_Active.begin(), m_Active.end(), voice), m_Active.end());
}
