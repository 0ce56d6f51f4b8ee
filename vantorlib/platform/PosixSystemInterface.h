// The platform system interface that the program entry installs: POSIX clocks, threads, named locks, processes, files and folders.
#pragma once

#include "core/SystemInterface.h"

#include <map>
#include <memory>
#include <thread>
#include <utility>

class CPosixSystemInterface : public CSystemInterface
{
public:
	// Creates the named-section tables and the system section "VANTOR_SYSTEM_MUTEX".
	CPosixSystemInterface();
	// Destroys the system section, the named-section tables and the per-thread values.
	~CPosixSystemInterface() override;

	CClock* CreateClock() override;
	// SDL's clipboard, converted between Windows-1252 and UTF-8.
	void SetClipboardText(const std::string& text) override;
	std::string GetClipboardText() override;
	// The keyboard and mouse of an SDL window; window is its SDL_Window.
	CKeyboard* CreateKeyboard() override;
	CMouse* CreateMouse(void* window, bool frameless) override;
	CProcessLauncher* CreateProcessLauncher(const std::string& program, const std::vector<std::string>& arguments) override;
	// The shared system information, made on the first call; not owned by the caller.
	CSystemInformation* CreateSystemInformation() override;
	void RemoveFile(const std::string& path) override;
	bool FileExists(const std::string& path) override;
	void CopyFileTo(const std::string& from, const std::string& to) override;
	void ClearFileAttributes(const std::string& path) override;
	void CreatePath(const std::string& path) override;
	CThread* NewThread() override;
	CCriticalSection* CreateCriticalSection(const std::string& name) override;
	std::vector<std::string> ListFolders(const std::string& folder) override;
	std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix, bool newestFirst) override;
	std::vector<std::string> ListNewFiles(const std::string& folder, const std::vector<std::string>& known, const std::string& suffix) override;
	std::string GetExecutablePath() override;
	const std::string& GetThreadValue(const std::string& key) override;
	void SetThreadValue(const std::string& key, const std::string& value) override;

	bool FileExistsAt(const char* path);

private:
	std::map<std::thread::id, std::vector<std::pair<std::string, std::string>>> m_ThreadValues;
	std::unique_ptr<CCriticalSection> m_SystemSection;
};
