// Music in MPEG audio (MP3) files, decoded with libmpg123.
#pragma once

#include "platform/MusicDecoder.h"

#include <memory>

struct mpg123_handle_struct;

class CMpegDecoder : public CMusicDecoder
{
public:
	// Null when the file holds no MPEG audio.
	static std::unique_ptr<CMpegDecoder> Open(const std::string& path);
	~CMpegDecoder() override;

	std::int32_t GetRate() const override { return m_Rate; }
	std::int32_t GetChannels() const override { return m_Channels; }
	std::int32_t Read(std::int16_t* frames, std::int32_t count) override;
	bool Rewind() override;

private:
	explicit CMpegDecoder(mpg123_handle_struct* handle);

	mpg123_handle_struct* m_Handle;
	std::int32_t m_Rate = 0;
	std::int32_t m_Channels = 0;
};
