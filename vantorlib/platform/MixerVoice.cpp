/*
 * Plays one sound by moving a fractional cursor over its frames and adding interpolated samples to
 * the mixer's accumulator. Frames come from shared PCM or from a sliding window that FillStream
 * decodes on demand. The public calls lock the mixer's mutex, while MixInto, FetchFrame,
 * FillStream and RestartAt expect it to be held already. Thus a setting never changes in the
 * middle of a mix.
 */
#include "platform/MixerVoice.h"

#include "platform/Mixer.h"
#include "platform/MusicDecoder.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace
{
	// Frames asked of the decoder at a time.
	constexpr std::int32_t STREAM_CHUNK = 2048;

	// Attenuation in hundredths of a decibel as a linear factor; the floor is silence.
	float Gain(std::int32_t attenuation)
	{
		if (attenuation <= -10000)
		{
			return 0.0f;
		}
		// 2000 units are a factor of ten: -2000 gives 0.1, and -600 about 0.5.
		return static_cast<float>(std::pow(10.0, attenuation / 2000.0));
	}
}

// The data must not be null. The rate is read from m_Data, since the parameter has been moved from
// by then.
CMixerVoice::CMixerVoice(CMixer& mixer, std::shared_ptr<const SPcmData> data)
	: m_Mixer(mixer)
	, m_Data(std::move(data))
	, m_Frequency(m_Data->m_Rate)
{
}

CMixerVoice::CMixerVoice(CMixer& mixer, std::unique_ptr<CMusicDecoder> decoder)
	: m_Mixer(mixer)
	, m_Decoder(std::move(decoder))
	, m_Frequency(m_Decoder->GetRate())
{
}

CMixerVoice::~CMixerVoice()
{
	// Waits for a running Mix to finish, so the mixer cannot touch this voice once it is gone.
	std::lock_guard<std::mutex> lock(m_Mixer.m_Mutex);
	m_Mixer.Forget(this);
}

bool CMixerVoice::IsPlaying() const
{
	std::lock_guard<std::mutex> lock(m_Mixer.m_Mutex);
	return m_Playing;
}

bool CMixerVoice::IsLooping() const
{
	std::lock_guard<std::mutex> lock(m_Mixer.m_Mutex);
	return m_Playing && m_Looping;
}

bool CMixerVoice::SetVolume(std::int32_t attenuation)
{
	std::lock_guard<std::mutex> lock(m_Mixer.m_Mutex);
	m_Attenuation = std::clamp(attenuation, -10000, 0);
	return true;
}

std::int32_t CMixerVoice::GetVolume() const
{
	std::lock_guard<std::mutex> lock(m_Mixer.m_Mutex);
	return m_Attenuation;
}

bool CMixerVoice::SetPan(std::int32_t pan)
{
	std::lock_guard<std::mutex> lock(m_Mixer.m_Mutex);
	m_Pan = std::clamp(pan, -10000, 10000);
	return true;
}

std::int32_t CMixerVoice::GetPan() const
{
	std::lock_guard<std::mutex> lock(m_Mixer.m_Mutex);
	return m_Pan;
}

bool CMixerVoice::SetFrequency(std::int32_t hertz)
{
	std::lock_guard<std::mutex> lock(m_Mixer.m_Mutex);
	m_Frequency = std::clamp(hertz, 100, 200000);
	return true;
}

std::int32_t CMixerVoice::GetFrequency() const
{
	std::lock_guard<std::mutex> lock(m_Mixer.m_Mutex);
	return m_Frequency;
}

bool CMixerVoice::SetPosition(std::uint32_t frame)
{
	std::lock_guard<std::mutex> lock(m_Mixer.m_Mutex);
	// A stream's length is not known here, so any frame is accepted; a position past its end shows
	// up in the next mix.
	if (m_Data != nullptr && frame >= m_Data->GetFrames())
	{
		return false;
	}
	RestartAt(frame);
	return true;
}

std::uint32_t CMixerVoice::GetPosition() const
{
	std::lock_guard<std::mutex> lock(m_Mixer.m_Mutex);
	// Drops the fraction between two frames.
	return static_cast<std::uint32_t>(m_Cursor);
}

// Continues from the cursor. Calling it on a playing voice only changes the loop flag.
bool CMixerVoice::Play(bool loop)
{
	std::lock_guard<std::mutex> lock(m_Mixer.m_Mutex);
	m_Looping = loop;
	m_Playing = true;
	m_Mixer.Activate(this);
	return true;
}

bool CMixerVoice::Stop()
{
	// Does not set m_Ended: only running out of frames counts as an end.
	std::lock_guard<std::mutex> lock(m_Mixer.m_Mutex);
	m_Playing = false;
	m_Mixer.Forget(this);
	return true;
}

bool CMixerVoice::TakeEnded()
{
	std::lock_guard<std::mutex> lock(m_Mixer.m_Mutex);
	const bool ended = m_Ended;
	m_Ended = false;
	return ended;
}

void CMixerVoice::RestartAt(std::uint64_t frame)
{
	// A decoder only reads forward, so a frame before the window means starting over, as does a
	// decoder that has run dry. A frame further ahead needs only the cursor; FillStream decodes
	// its way there.
	if (m_Decoder != nullptr && (frame < m_WindowStart || m_DecoderDone))
	{
		m_Decoder->Rewind();
		m_Window.clear();
		m_WindowStart = 0;
		m_DecoderDone = false;
	}
	m_Cursor = static_cast<double>(frame);
}

// Slides the window forward until it holds the frame; false once the decoder has no more.
bool CMixerVoice::FillStream(std::uint64_t frame)
{
	const std::int32_t channels = m_Decoder->GetChannels();
	while (frame >= m_WindowStart + m_Window.size() / channels)
	{
		if (m_DecoderDone)
		{
			return false;
		}
		// Keep the frame before the wanted one for interpolation; drop the rest.
		const std::uint64_t windowEnd = m_WindowStart + m_Window.size() / channels;
		// With frames 0 to 2047 held and 2048 wanted, this keeps 2047, which a slow voice may need
		// again for its next output frame. With 10000 wanted, the limit is the window's end, so
		// everything is dropped and decoding goes on from there.
		const std::uint64_t keepFrom = std::max(m_WindowStart, std::min(frame > 0 ? frame - 1 : 0, windowEnd));
		m_Window.erase(m_Window.begin(), m_Window.begin() + static_cast<std::ptrdiff_t>((keepFrom - m_WindowStart) * channels));
		m_WindowStart = keepFrom;
		const std::size_t used = m_Window.size();
		m_Window.resize(used + static_cast<std::size_t>(STREAM_CHUNK) * channels);
		const std::int32_t got = m_Decoder->Read(m_Window.data() + used, STREAM_CHUNK);
		// Cuts the window back to what was really decoded, so no blank frames pass for sound.
		m_Window.resize(used + static_cast<std::size_t>(std::max(got, 0)) * channels);
		if (got <= 0)
		{
			m_DecoderDone = true;
		}
	}
	return true;
}

// On false, left and right keep the caller's values, which MixInto relies on.
bool CMixerVoice::FetchFrame(std::uint64_t frame, float& left, float& right)
{
	const std::int16_t* sample = nullptr;
	std::int32_t channels = 0;
	if (m_Data != nullptr)
	{
		if (frame >= m_Data->GetFrames())
		{
			return false;
		}
		channels = m_Data->m_Channels;
		sample = m_Data->m_Samples.data() + frame * channels;
	}
	else
	{
		if (frame < m_WindowStart || !FillStream(frame))
		{
			return false;
		}
		channels = m_Decoder->GetChannels();
		sample = m_Window.data() + (frame - m_WindowStart) * channels;
	}
	left = sample[0];
	// Mono goes to both sides.
	right = channels > 1 ? sample[1] : sample[0];
	return true;
}

bool CMixerVoice::MixInto(float* accumulator, std::int32_t frames, std::int32_t outputRate)
{
	if (!m_Playing)
	{
		return false;
	}
	const float gain = Gain(m_Attenuation);
	// Pan only quietens the opposite side: 2000 leaves the right as it is and multiplies the left
	// by 0.1.
	const float leftGain = gain * (m_Pan > 0 ? Gain(-m_Pan) : 1.0f);
	const float rightGain = gain * (m_Pan < 0 ? Gain(m_Pan) : 1.0f);
	// Source frames per output frame: 22050 Hz into 44100 Hz moves the cursor by 0.5.
	const double step = static_cast<double>(m_Frequency) / outputRate;
	for (std::int32_t i = 0; i < frames; ++i)
	{
		const auto index = static_cast<std::uint64_t>(m_Cursor);
		float left0 = 0.0f;
		float right0 = 0.0f;
		if (!FetchFrame(index, left0, right0))
		{
			// Failing at frame 0 means there is no sound at all; looping then would never finish,
			// so the voice ends instead.
			if (m_Looping && index > 0)
			{
				RestartAt(0);
				// Repeats the same output frame from the start of the sound, leaving no gap at the
				// loop.
				--i;
				continue;
			}
			m_Playing = false;
			m_Ended = true;
			// The next Play begins at the top.
			RestartAt(0);
			return false;
		}
		float left1 = left0;
		float right1 = right0;
		// Past the last frame, looped PCM blends into its first frame. Otherwise the last frame is
		// held, as the values set above remain.
		if (!FetchFrame(index + 1, left1, right1) && m_Looping && m_Data != nullptr)
		{
			FetchFrame(0, left1, right1);
		}
		// At cursor 10.25, samples 100 and 200 give 125.
		const auto fraction = static_cast<float>(m_Cursor - static_cast<double>(index));
		accumulator[2 * i] += leftGain * (left0 + (left1 - left0) * fraction);
		accumulator[2 * i + 1] += rightGain * (right0 + (right1 - right0) * fraction);
		m_Cursor += step;
	}
	return true;
}
