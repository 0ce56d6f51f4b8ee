// Music in Ogg Vorbis files, decoded with libvorbisfile.
#pragma once

#include "platform/MusicDecoder.h"

#include <memory>

class CVorbisDecoder : public CMusicDecoder
{
public:
	// Null when the file is no Ogg Vorbis stream.
	static std::unique_ptr<CVorbisDecoder> Open(const std::string& path);
	~CVorbisDecoder() override;

	std::int32_t GetRate() const override { return m_Rate; }
	std::int32_t GetChannels() const override { return m_Channels; }
	std::int32_t Read(std::int16_t* frames, std::int32_t count) override;
	bool Rewind() override;

private:
	struct SState;
	explicit CVorbisDecoder(std::unique_ptr<SState> state);

	std::unique_ptr<SState> m_State;
	std::int32_t m_Rate = 0;
	std::int32_t m_Channels = 0;
};
