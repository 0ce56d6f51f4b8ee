// The binary cache of a mesh animation file: the same frames in a form read at once, kept under the file's name with "b" appended.
//
// Layout, little-endian, no padding: "ZELAB" and a NUL, version 0x00040001 (32 bits), frame count, index count
// and triangle count of the first frame, speed (float), effect start frame, texture name length L (16 bits each
// but the speed), the texture name and a NUL; the first frame's indices, the number of locator names and the
// names (16-bit length, bytes, NUL); then per frame the number of locator matrices, the matrices (16 floats
// column by column), the number of vertex floats and the floats. Every frame shares the first frame's indices,
// triangle count and locator names.
#pragma once

#include <cstddef>
#include <string>

class CMeshAnimation;

// The cache's bytes; false, with nothing written, when a count or length exceeds 16 bits or a frame carries more
// locators than the first frame names.
bool EncodeAnimationCache(const CMeshAnimation& animation, std::string& bytes);
// Appends the frames of the bytes and takes their speed, effect start frame and texture name. False, leaving
// the animation as it was and the reason in error, for a foreign header or a count that runs past the bytes.
bool DecodeAnimationCache(CMeshAnimation& animation, const char* data, size_t size, std::string& error);

// Writes the cache of the animation read from the source file through the virtual file system, into the user
// folder; a name the file system refuses or a file that cannot be written leaves the cache unwritten.
void WriteAnimationCache(const CMeshAnimation& animation, const std::string& sourceName);
// Reads the cache file (the user folder first); false when there is none, and, with one log line, when it is refused.
bool ReadAnimationCache(CMeshAnimation& animation, const std::string& cacheName);
