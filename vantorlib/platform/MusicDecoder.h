// A music file decoded bit by bit into signed 16-bit frames; the kind of decoder is chosen by the file's first bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CMusicDecoder
{
public:
	virtual ~CMusicDecoder() = default;

	// Ogg Vorbis or MPEG audio, told apart by content; null when the file is neither or cannot be read.
	static std::unique_ptr<CMusicDecoder> Open(const std::string& path);

	virtual std::int32_t GetRate() const = 0;
	virtual std::int32_t GetChannels() const = 0;
	// Reads up to the given number of interleaved frames; 0 at the end of the data.
	virtual std::int32_t Read(std::int16_t* frames, std::int32_t count) = 0;
	virtual bool Rewind() = 0;
};
