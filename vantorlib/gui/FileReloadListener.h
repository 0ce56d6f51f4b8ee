// Reloading interface and script files while the game runs: a changed ".gui" file is read into the GUI manager's
// types again, and the panels registered under the file's name rebuild their windows from the new types.
#pragma once

#include <string>

class CFileReloadListener
{
public:
	// Registers under the name, as ReloadFile completes it ("interface/menubar.gui"); twice under one name is
	// called twice.
	explicit CFileReloadListener(std::string fileName);
	// Takes out one registration.
	virtual ~CFileReloadListener();
	CFileReloadListener(const CFileReloadListener&) = delete;
	CFileReloadListener& operator=(const CFileReloadListener&) = delete;

	// Rebuilds from the reloaded file; false when that failed.
	virtual bool OnReload() = 0;

	const std::string& GetFileName() const { return m_FileName; }

private:
	std::string m_FileName;
};

// Reloads a file of the virtual file system: a ".gui" name under "interface/" (which a bare name gets when no file has
// it) is read into the GUI manager, its types replace those of the same names and every type is resolved again; a
// ".lua" name under "script/" is left to its listeners. Then every listener registered under the completed name is
// called in registration order. True when all of them answered true (or there are none). Any other name, an absolute
// one or one with "..", is refused with a log line and answers false.
bool ReloadFile(const std::string& fileName);
