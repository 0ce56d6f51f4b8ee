// The one object through which the engine reaches the operating system: clocks, threads, locks, processes, native files and folders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CClock;
class CCriticalSection;
class CKeyboard;
class CMouse;
class CProcessLauncher;
class CSystemInformation;
class CThread;

class CSystemInterface
{
public:
	CSystemInterface() = default;
	// The installed interface also destroys the global clock.
	virtual ~CSystemInterface();
	CSystemInterface(const CSystemInterface&) = delete;
	CSystemInterface& operator=(const CSystemInterface&) = delete;

	// A new clock, stopped at 0; owned by the caller.
	virtual CClock* CreateClock() = 0;
	// The desktop clipboard as Windows-1252 text: what players copy to and paste from other programs.
	virtual void SetClipboardText(const std::string& text) = 0;
	virtual std::string GetClipboardText() = 0;
	// The keyboard and the mouse of the main window; owned by the caller. The defaults never report input.
	virtual CKeyboard* CreateKeyboard();
	virtual CMouse* CreateMouse(void* window, bool frameless);
	// Starts program with the arguments (not through a shell); owned by the caller.
	virtual CProcessLauncher* CreateProcessLauncher(const std::string& program, const std::vector<std::string>& arguments) = 0;
	// The null interface hands out a new object owned by the caller, a platform one its shared object.
	virtual CSystemInformation* CreateSystemInformation() = 0;
	virtual void RemoveFile(const std::string& path) = 0;
	virtual bool FileExists(const std::string& path) = 0;
	// Overwrites an existing target.
	virtual void CopyFileTo(const std::string& from, const std::string& to) = 0;
	// Makes the file writable again.
	virtual void ClearFileAttributes(const std::string& path) = 0;
	// Creates the folders on the path of a file.
	virtual void CreatePath(const std::string& path) = 0;
	// A thread bound to the calling thread, not started; owned by the caller; null without a platform.
	virtual CThread* NewThread() = 0;
	// A section sharing the lock of that name; owned by the caller. Callers test for null.
	virtual CCriticalSection* CreateCriticalSection(const std::string& name);
	// Names of the sub-folders, ascending without regard to case.
	virtual std::vector<std::string> ListFolders(const std::string& folder) = 0;
	// Names of the files ending in suffix (case-sensitive), ascending without regard to case, or
	// newest first.
	virtual std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix, bool newestFirst) = 0;
	// As ListFiles, leaving out the names in known.
	virtual std::vector<std::string> ListNewFiles(const std::string& folder, const std::vector<std::string>& known, const std::string& suffix) = 0;
	virtual std::string GetExecutablePath() = 0;
	// The value the calling thread stored under the key; empty when none.
	virtual const std::string& GetThreadValue(const std::string& key) = 0;
	virtual void SetThreadValue(const std::string& key, const std::string& value) = 0;
	// The calendar's time in whole seconds since 1970: what a new game's random seed is taken from.
	virtual int64_t GetCalendarSeconds();

	// Seconds since SetSystemInterface started the global clock; 0 before.
	static double GetTime();
};

// The installed interface; installs a CNullSystemInterface when there is none.
CSystemInterface* GetSystemInterface();
// Installs the interface (owned from now on), creates the global clock through it and starts it.
// A replaced interface and its clock are kept alive until program exit, since objects it made may
// still be in use.
void SetSystemInterface(CSystemInterface* systemInterface);
// Destroys the installed interface at shutdown.
void DestroySystemInterface();
// The global clock; null before SetSystemInterface.
CClock* GetGlobalClock();
