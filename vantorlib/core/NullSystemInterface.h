// The system interface in place until the platform installs its own: everything it makes does nothing and reports nothing.
#pragma once

#include "core/SystemInterface.h"

class CNullSystemInterface : public CSystemInterface
{
public:
	CClock* CreateClock() override;
	CProcessLauncher* CreateProcessLauncher(const std::string& program, const std::vector<std::string>& arguments) override;
	CSystemInformation* CreateSystemInformation() override;
	void RemoveFile(const std::string&) override {}
	bool FileExists(const std::string&) override { return false; }
	void CopyFileTo(const std::string&, const std::string&) override {}
	void ClearFileAttributes(const std::string&) override {}
	void CreatePath(const std::string&) override {}
	CThread* NewThread() override { return nullptr; }
	CCriticalSection* CreateCriticalSection(const std::string&) override { return nullptr; }
	std::vector<std::string> ListFolders(const std::string&) override { return {}; }
	std::vector<std::string> ListFiles(const std::string&, const std::string&, bool) override { return {}; }
	std::vector<std::string> ListNewFiles(const std::string&, const std::vector<std::string>&, const std::string&) override { return {}; }
	std::string GetExecutablePath() override { return std::string(); }
	const std::string& GetThreadValue(const std::string& key) override;
	void SetThreadValue(const std::string&, const std::string&) override {}
	// Kept in memory: the clipboard of a program without a desktop.
	void SetClipboardText(const std::string& text) override { m_Clipboard = text; }
	std::string GetClipboardText() override { return m_Clipboard; }

private:
	std::string m_Clipboard;
};
