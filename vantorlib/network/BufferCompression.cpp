#include "network/BufferCompression.h"

#include "core/ByteBuffer.h"

#include <bzlib.h>

#include <algorithm>
#include <vector>

namespace
{
	constexpr int BLOCK_SIZE = 9;
	constexpr std::size_t PIECE = 1 << 20;
}

bool CompressBuffer(const CByteBuffer& source, CByteBuffer& destination)
{
	if (source.GetSize() > MAXIMUM_UNPACKED_SIZE)
		return false;
	// The library's bound on the packed size: 1% more than the input and 600 bytes.
	std::vector<char> packed(source.GetSize() + source.GetSize() / 100 + 601);
	unsigned int length = static_cast<unsigned int>(packed.size());
	// The library refuses a null input, which an empty buffer may give.
	char none = 0;
	char* input = source.IsEmpty() ? &none : reinterpret_cast<char*>(const_cast<std::uint8_t*>(source.GetData()));
	if (BZ2_bzBuffToBuffCompress(packed.data(), &length, input, static_cast<unsigned int>(source.GetSize()), BLOCK_SIZE, 0, 0) != BZ_OK)
		return false;
	destination.Append(packed.data(), length);
	return true;
}

bool DecompressBuffer(const CByteBuffer& source, CByteBuffer& destination, std::size_t limit)
{
	bz_stream stream{};
	if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK)
		return false;
	std::vector<char> unpacked;
	std::size_t produced = 0;
	stream.next_in = reinterpret_cast<char*>(const_cast<std::uint8_t*>(source.GetData()));
	stream.avail_in = static_cast<unsigned int>(source.GetSize());
	int result = BZ_OK;
	// The output grows by pieces up to one byte past the limit, so that a stream that unpacks to
	// more than the limit is found without unpacking all of it.
	while (result == BZ_OK && produced <= limit)
	{
		unpacked.resize(std::min(produced + PIECE, limit + 1));
		stream.next_out = unpacked.data() + produced;
		stream.avail_out = static_cast<unsigned int>(unpacked.size() - produced);
		const unsigned int inputBefore = stream.avail_in;
		result = BZ2_bzDecompress(&stream);
		const std::size_t now = unpacked.size() - stream.avail_out;
		// No progress on either side: the stream is cut short.
		if (result == BZ_OK && now == produced && stream.avail_in == inputBefore)
			break;
		produced = now;
	}
	BZ2_bzDecompressEnd(&stream);
	if (result != BZ_STREAM_END || produced > limit)
		return false;
	destination.Append(unpacked.data(), produced);
	return true;
}
