/*
 * Decodes an Ogg Vorbis file to interleaved 16-bit samples. Open hands out a decoder only when its
 * stream is open and has a channel, so the other methods use the stream unchecked and the
 * destructor closes it.
 */
#include "platform/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

struct CVorbisDecoder::SState
{
	OggVorbis_File m_File;
};

std::unique_ptr<CVorbisDecoder> CVorbisDecoder::Open(const std::string& path)
{
	auto state = std::make_unique<SState>();
	if (ov_fopen(path.c_str(), &state->m_File) != 0)
	{
		return nullptr;
	}
	vorbis_info* info = ov_info(&state->m_File, -1);
	if (info == nullptr || info->channels < 1)
	{
		// No decoder owns the stream yet, so it is closed here.
		ov_clear(&state->m_File);
		return nullptr;
	}
	std::unique_ptr<CVorbisDecoder> decoder(new CVorbisDecoder(std::move(state)));
	decoder->m_Rate = static_cast<std::int32_t>(info->rate);
	decoder->m_Channels = info->channels;
	return decoder;
}

CVorbisDecoder::CVorbisDecoder(std::unique_ptr<SState> state)
	: m_State(std::move(state))
{
}

CVorbisDecoder::~CVorbisDecoder()
{
	ov_clear(&m_State->m_File);
}

std::int32_t CVorbisDecoder::Read(std::int16_t* frames, std::int32_t count)
{
	const int frameBytes = 2 * m_Channels;
	const int wanted = count * frameBytes;
	int done = 0;
	while (done < wanted)
	{
		int section = 0;
		const long got = ov_read(&m_State->m_File, reinterpret_cast<char*>(frames) + done, wanted - done, 0, 2, 1, &section);
		// A gap in the data is skipped. The end (0) or another error stops the loop, so Read can
		// return fewer frames than asked.
		if (got == OV_HOLE)
		{
			continue;
		}
		if (got <= 0)
		{
			break;
		}
		done += static_cast<int>(got);
	}
	return done / frameBytes;
}

bool CVorbisDecoder::Rewind()
{
	return ov_pcm_seek(&m_State->m_File, 0) == 0;
}
