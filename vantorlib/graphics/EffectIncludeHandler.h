// Finds the files an effect file includes: through the virtual file system, in the folder of the effect file.
//
// Effect files come from mods: a name that could leave the file tree is refused.
#pragma once

#include <string>

class CEffectIncludeHandler
{
public:
	// Includes resolve against the folder, given up to and including its last "/"; empty for the root.
	explicit CEffectIncludeHandler(std::string baseFolder) : m_BaseFolder(std::move(baseFolder)) {}

	// The text of the included file. False, with the reason in error, for an absolute name, a drive or a
	// ".." part; a file the file system cannot open raises CFileException, as the effect file itself does.
	bool Open(const std::string& name, std::string& text, std::string& error) const;

private:
	std::string m_BaseFolder;
};
