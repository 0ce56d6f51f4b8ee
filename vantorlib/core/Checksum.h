// Checksums of data files and texts, summed into the version record that machines compare.
#pragma once

#include <cstdint>
#include <string>

// The checksum of a file of the virtual file tree; 0 for an empty path or a missing file.
uint32_t GetFileChecksum(const std::string& path);
uint32_t GetTextChecksum(const std::string& text);
