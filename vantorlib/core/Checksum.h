// Checksums of data files and texts, summed into the version record that machines compare.
#pragma once

#include <cstdint>
#include <string>

// The checksum of a file of the virtual file tree; 0 for an empty path or a missing file.
uint32_t GetFileChecksum(const std::string& path);
// The checksum of the text's bytes, summed as a file's bytes are (each taken unsigned, 0 to 255): the same value
// as a file holding the text.
uint32_t GetTextChecksum(const std::string& text);
