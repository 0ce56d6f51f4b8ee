// Checksums of data files and texts, summed into the version record that machines compare.
#pragma once

#include <cstdint>
#include <string>

// The checksum of a file of the virtual file tree; 0 for an empty path or a missing file.
uint32_t GetFileChecksum(const std::string& path);
// The same two sums over bytes taken unsigned, as a file's bytes are: for a file read whole.
uint32_t GetBytesChecksum(const std::string& bytes);
// The two sums over the characters of a text, each taken as a signed 8-bit value: a character from 0x80 up
// lowers the sums, which then wrap as 32-bit signed values and are not folded.
uint32_t GetTextChecksum(const std::string& text);
