// Model files: reading one whole through the virtual file system, and the parts of their names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes of the file; false, with the reason in error, when it cannot be opened or read or is larger than maxSize.
bool ReadModelFile(const std::string& fileName, int32_t maxSize, std::vector<char>& bytes, std::string& error);
// The text after the last '\', else after the last '/', else the whole path.
std::string GetFileNamePart(const std::string& path);
// Up to and including the last '\', else the last '/'; empty when the path has neither.
std::string GetFolderPart(const std::string& path);
