// Finding and reading the localisation ".csv" files of the game and of the active mod into the text table.
#pragma once

#include <string>
#include <vector>

// Which localisation folders are read: the base folder alone, the mod's alone, or both.
enum ELocalisationMode
{
	LOCALISATION_BASE = 0,
	LOCALISATION_MOD = 1,
	LOCALISATION_BOTH = 2,
};

// The files to read, in order, as paths below their folders: the base files first, then the
// mod's files; with both folders, a mod file replaces the base file of the same name.
std::vector<std::string> ChooseLocalisationFiles(const std::string& baseFolder, const std::vector<std::string>& baseFiles,
	const std::string& modFolder, const std::vector<std::string>& modFiles, int mode);

// Reads the localisation files of the folders in use through the virtual file system into the
// table of a language and installs it. Each file is read on its own, so a file whose last row has
// no line feed never runs into the next. False when the files hold no text at all; the problem then
// says whether there were no files or which files were empty.
bool LoadTextDatabase(const std::string& baseFolder, const std::string& modFolder, int mode, int language,
	std::string* problem = nullptr);
