// Opening one data file of the game for a database's reader: a file that cannot be opened is logged and skipped.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CScriptReader;

// Hands a reader named "UNNAMED_SESSION" over the file to read; false, with an error line naming the file
// and the log source, when the file cannot be opened. A file that ends inside a block is logged too.
bool ReadDataFile(const std::string& path, const char* logSource, const std::function<void(CScriptReader&)>& read);

// Skips a block given where a single value belongs, recorded as unexpected so that the reader reports it
// with its file and line; true when the value was such a block.
bool SkipBlockValue(CScriptReader& reader);

// The ".txt" files of a sub-folder of the common folder in reading order: the game's files the mod does not
// replace, then the mod's, so that what a mod gives is read last.
std::vector<std::string> ListCommonFilesModLast(const std::string& subFolder);
// The same for the files of a content directory that end in the suffix (events, decisions, interface art).
std::vector<std::string> ListFilesModLast(int contentDirectory, const std::string& subFolder, const char* suffix = ".txt");
