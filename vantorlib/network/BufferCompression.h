// Packing of saved games for the trip to other machines and the lobby server: bzip2 streams in byte
// buffers, with a limit on what unpacking a stream from elsewhere may produce.
#pragma once

#include <cstddef>

class CByteBuffer;

// The most bytes packing or unpacking produces.
inline constexpr std::size_t MAXIMUM_UNPACKED_SIZE = 50000000;

// Appends the bzip2 stream of the whole source to the destination; false, with the destination
// unchanged, when it fails.
bool CompressBuffer(const CByteBuffer& source, CByteBuffer& destination);
// Appends what one complete bzip2 stream unpacks to; false, with the destination unchanged, for a
// corrupt or truncated stream or one that would unpack to more than the limit.
bool DecompressBuffer(const CByteBuffer& source, CByteBuffer& destination, std::size_t limit = MAXIMUM_UNPACKED_SIZE);
