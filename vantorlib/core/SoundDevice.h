// The sound output the effects system plays through: it makes voices from PCM data and copies of voices that share the data.
#pragma once

#include <cstdint>
#include <memory>

class CSoundBuffer;

// The format block of a WAVE file.
struct SWaveFormat
{
	std::uint16_t m_FormatTag = 0;
	std::uint16_t m_Channels = 0;
	std::uint32_t m_SamplesPerSec = 0;
	std::uint32_t m_AvgBytesPerSec = 0;
	std::uint16_t m_BlockAlign = 0;
	std::uint16_t m_BitsPerSample = 0;
};

class CSoundDevice
{
public:
	virtual ~CSoundDevice() = default;

	// A new stopped voice holding a copy of the data; null when the format cannot be played.
	virtual std::unique_ptr<CSoundBuffer> CreateBuffer(const SWaveFormat& format, const std::uint8_t* data, std::uint32_t size) = 0;
	// A new stopped voice sharing the source's data, with the source's volume, pan and rate.
	virtual std::unique_ptr<CSoundBuffer> DuplicateBuffer(const CSoundBuffer& source) = 0;
};
