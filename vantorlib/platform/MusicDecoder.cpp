/*
 * Picks a decoder by the first four bytes of a file, whatever its name says. Open returns null for
 * an unknown kind, and otherwise whatever the chosen decoder's own Open returns.
 */
#include "platform/MusicDecoder.h"

#include "platform/MpegDecoder.h"
#include "platform/VorbisDecoder.h"

#include <cstring>
#include <fstream>

namespace
{
	enum class EMusicKind
	{
		Unknown,
		Vorbis,
		Mpeg,
	};

	EMusicKind SniffKind(const std::string& path)
	{
		std::ifstream file(path, std::ios::binary);
		unsigned char head[4] = {};
		// A file that cannot be opened or is shorter than four bytes ends up here.
		if (!file.read(reinterpret_cast<char*>(head), sizeof(head)))
		{
			return EMusicKind::Unknown;
		}
		if (std::memcmp(head, "OggS", 4) == 0)
		{
			return EMusicKind::Vorbis;
		}
		// An ID3 tag in front, or an MPEG audio frame header (eleven sync bits, a layer that is not 0).
		const bool frameSync = head[0] == 0xFF && (head[1] & 0xE0) == 0xE0 && (head[1] & 0x06) != 0;
		// 0xFF 0xFB passes: 0xFB & 0xE0 is 0xE0 and 0xFB & 0x06 is 2.
		if (std::memcmp(head, "ID3", 3) == 0 || frameSync)
		{
			return EMusicKind::Mpeg;
		}
		return EMusicKind::Unknown;
	}
}

std::unique_ptr<CMusicDecoder> CMusicDecoder::Open(const std::string& path)
{
	switch (SniffKind(path))
	{
	case EMusicKind::Vorbis:
		return CVorbisDecoder::Open(path);
	case EMusicKind::Mpeg:
		return CMpegDecoder::Open(path);
	case EMusicKind::Unknown:
		break;
	}
	return nullptr;
}
