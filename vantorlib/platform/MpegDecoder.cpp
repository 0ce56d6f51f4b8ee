/*
 * Decodes an MP3 file through one libmpg123 handle, which the object owns from creation to
 * destruction. Open fixes the output to signed 16-bit at the rate and channel count found in the
 * file; Read and Rewind then work on that handle.
 */
#include "platform/MpegDecoder.h"

#include <mpg123.h>

#include <cstdio>
#include <mutex>

namespace
{
	bool InitLibrary()
	{
		// The library is set up once per process, and a failure is remembered for later calls.
		static std::once_flag once;
		static bool ready = false;
		std::call_once(once, [] { ready = mpg123_init() == MPG123_OK; });
		return ready;
	}
}

std::unique_ptr<CMpegDecoder> CMpegDecoder::Open(const std::string& path)
{
	if (!InitLibrary())
	{
		return nullptr;
	}
	mpg123_handle* handle = mpg123_new(nullptr, nullptr);
	if (handle == nullptr)
	{
		return nullptr;
	}
	// Takes the handle over at once, so each early return below closes and frees it.
	std::unique_ptr<CMpegDecoder> decoder(new CMpegDecoder(handle));
	mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
	long rate = 0;
	int channels = 0;
	int encoding = 0;
	if (mpg123_open(handle, path.c_str()) != MPG123_OK || mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK
		|| channels < 1)
	{
		return nullptr;
	}
	// From here on the decoder hands out signed 16-bit samples at the file's own rate.
	mpg123_format_none(handle);
	if (mpg123_format(handle, rate, channels, MPG123_ENC_SIGNED_16) != MPG123_OK)
	{
		return nullptr;
	}
	decoder->m_Rate = static_cast<std::int32_t>(rate);
	decoder->m_Channels = channels;
	return decoder;
}

CMpegDecoder::CMpegDecoder(mpg123_handle_struct* handle)
	: m_Handle(handle)
{
}

CMpegDecoder::~CMpegDecoder()
{
	mpg123_close(m_Handle);
	mpg123_delete(m_Handle);
}

std::int32_t CMpegDecoder::Read(std::int16_t* frames, std::int32_t count)
{
	// Two bytes per sample: 2048 stereo frames make 8192 bytes.
	const std::size_t frameBytes = 2 * static_cast<std::size_t>(m_Channels);
	const std::size_t wanted = count * frameBytes;
	std::size_t done = 0;
	while (done < wanted)
	{
		std::size_t got = 0;
		const int result = mpg123_read(m_Handle, reinterpret_cast<unsigned char*>(frames) + done, wanted - done, &got);
		// Added before the result is looked at, because the last call can deliver data along with
		// its end code.
		done += got;
		// Only announces the format, so reading goes on.
		if (result == MPG123_NEW_FORMAT)
		{
			continue;
		}
		if (result != MPG123_OK || got == 0)
		{
			break;
		}
	}
	// Whole frames only; 0 tells the caller that the music has ended or cannot be read further.
	return static_cast<std::int32_t>(done / frameBytes);
}

bool CMpegDecoder::Rewind()
{
	return mpg123_seek(m_Handle, 0, SEEK_SET) >= 0;
}
