/*
 * Hands out the POSIX and SDL implementations behind the abstract system interface and carries out
 * its file, folder, clipboard and per-thread requests. The create calls return new objects for the
 * caller to own, except the system information, which is shared. Folder listings start from
 * ReadFolder, whose entries are then filtered and sorted. The named-lock tables frame the object's
 * life: they are set up before the system section, which guards the shared information and the
 * thread values, and torn down after it.
 */
#include "platform/PosixSystemInterface.h"

#include "core/CriticalSection.h"
#include "core/DiscFile.h"
#include "core/NullSystemInformation.h"
#include "platform/PosixClock.h"
#include "platform/PosixCriticalSection.h"
#include "platform/PosixProcessLauncher.h"
#include "platform/PosixSystemInformation.h"
#include "platform/PosixThread.h"
#include "platform/SdlInput.h"
#include "platform/SdlKeyboard.h"
#include "platform/SdlMouse.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A function-local static is built on first use and outlives an interface object deleted before
// the program exits, so pointers from CreateSystemInformation stay valid after that.
std::unique_ptr<CSystemInformation>& SharedSystemInformation()
{
	static std::unique_ptr<CSystemInformation> shared;
	return shared;
}

std::string Lower(const std::string& text)
{
	std::string lower = text;
	for (char& c : lower)
		c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	return lower;
}

// Puts the name after the last name that is smaller without regard to case, so before any equal one.
void InsertSortedNoCase(std::vector<std::string>& names, const std::string& name)
{
	const std::string key = Lower(name);
	// The binary search needs the list to be in this order already. Inserting b into a, B, c gives
	// a, b, B, c.
	const auto at = std::lower_bound(names.begin(), names.end(), key,
		[](const std::string& existing, const std::string& k) { return Lower(existing) < k; });
	names.insert(at, name);
}

struct SEntry
{
	std::string name;
	bool folder;
	std::int64_t writeTime;
};

// The entries of a folder in the order the system finds them, without "." and "..".
std::vector<SEntry> ReadFolder(const std::string& folder)
{
	std::vector<SEntry> entries;
	const std::string native = ToNativePath(folder);
	DIR* dir = ::opendir(native.c_str());
	if (!dir)
		return entries;
	while (const dirent* entry = ::readdir(dir))
	{
		const std::string name = entry->d_name;
		if (name == "." || name == "..")
			continue;
		struct stat status;
		// stat follows symbolic links, so a link to a folder counts as a folder, and a link whose
		// target is missing is left out.
		if (::stat((native + "/" + name).c_str(), &status) != 0)
			continue;
		entries.push_back({name, S_ISDIR(status.st_mode), static_cast<std::int64_t>(status.st_mtime)});
	}
	::closedir(dir);
	return entries;
}

bool EndsWith(const std::string& name, const std::string& suffix)
{
	// The size test comes first because the subtraction would wrap for a name shorter than the
	// suffix. Case matters here, unlike in the sort.
	return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}

CPosixSystemInterface::CPosixSystemInterface()
{
	// The tables come first: a section built without them logs a warning and creates them itself.
	CPosixCriticalSection::CreateTables();
	m_SystemSection.reset(CreateCriticalSection("VANTOR_SYSTEM_MUTEX"));
}

CPosixSystemInterface::~CPosixSystemInterface()
{
	// Released by hand because members are destroyed after this body, when the tables would
	// already be gone.
	m_SystemSection.reset();
	CPosixCriticalSection::DestroyTables();
}

CClock* CPosixSystemInterface::CreateClock()
{
	return new CPosixClock;
}

CKeyboard* CPosixSystemInterface::CreateKeyboard()
{
	return new CSdlKeyboard;
}

CMouse* CPosixSystemInterface::CreateMouse(void* window, bool frameless)
{
	return new CSdlMouse(static_cast<SDL_Window*>(window), frameless);
}

CProcessLauncher* CPosixSystemInterface::CreateProcessLauncher(const std::string& program, const std::vector<std::string>& arguments)
{
	return new CPosixProcessLauncher(program, arguments);
}

CSystemInformation* CPosixSystemInterface::CreateSystemInformation()
{
	CCriticalSectionLock lock(m_SystemSection.get());
	auto& shared = SharedSystemInformation();
	if (!shared || dynamic_cast<CNullSystemInformation*>(shared.get()))
		shared = std::make_unique<CPosixSystemInformation>();
	// Later calls return the same object, with the drive lists read on the first one.
	return shared.get();
}

void CPosixSystemInterface::RemoveFile(const std::string& path)
{
	::unlink(ToNativePath(path).c_str());
}

bool CPosixSystemInterface::FileExists(const std::string& path)
{
	return FileExistsAt(path.c_str());
}

// A folder counts as existing too, since stat succeeds on it; a null path gives false.
bool CPosixSystemInterface::FileExistsAt(const char* path)
{
	struct stat status;
	return path && ::stat(ToNativePath(path).c_str(), &status) == 0;
}

void CPosixSystemInterface::CopyFileTo(const std::string& from, const std::string& to)
{
	std::error_code error;
	// The error_code overload reports a failed copy through error instead of throwing.
	std::filesystem::copy_file(ToNativePath(from), ToNativePath(to), std::filesystem::copy_options::overwrite_existing, error);
}

void CPosixSystemInterface::ClearFileAttributes(const std::string& path)
{
	const std::string native = ToNativePath(path);
	struct stat status;
	// Keeps the permission bits, drops the file type and adds read and write for the owner: mode
	// 0444 becomes 0644.
	if (::stat(native.c_str(), &status) == 0)
		::chmod(native.c_str(), (status.st_mode & 07777) | S_IRUSR | S_IWUSR);
}

// The leading :: picks the free function; without it the method would call itself.
void CPosixSystemInterface::CreatePath(const std::string& path)
{
	::CreatePath(path);
}

CThread* CPosixSystemInterface::NewThread()
{
	return new CPosixThread;
}

CCriticalSection* CPosixSystemInterface::CreateCriticalSection(const std::string& name)
{
	return new CPosixCriticalSection(name);
}

std::vector<std::string> CPosixSystemInterface::ListFolders(const std::string& folder)
{
	std::vector<std::string> names;
	for (const SEntry& entry : ReadFolder(folder))
		if (entry.folder)
			InsertSortedNoCase(names, entry.name);
	return names;
}

std::vector<std::string> CPosixSystemInterface::ListFiles(const std::string& folder, const std::string& suffix, bool newestFirst)
{
	std::vector<SEntry> taken;
	for (SEntry& entry : ReadFolder(folder))
		if (!entry.folder && EndsWith(entry.name, suffix))
			taken.push_back(std::move(entry));
	std::vector<std::string> names;
	if (newestFirst)
	{
		// A stable sort leaves files with equal times in the order the folder gave them.
		std::stable_sort(taken.begin(), taken.end(), [](const SEntry& a, const SEntry& b) { return a.writeTime > b.writeTime; });
		for (SEntry& entry : taken)
			names.push_back(std::move(entry.name));
	}
	else
		for (const SEntry& entry : taken)
			InsertSortedNoCase(names, entry.name);
	return names;
}

std::vector<std::string> CPosixSystemInterface::ListNewFiles(const std::string& folder, const std::vector<std::string>& known, const std::string& suffix)
{
	std::vector<std::string> names;
	for (const SEntry& entry : ReadFolder(folder))
		if (!entry.folder && EndsWith(entry.name, suffix) && std::find(known.begin(), known.end(), entry.name) == known.end())
			InsertSortedNoCase(names, entry.name);
	return names;
}

std::string CPosixSystemInterface::GetExecutablePath()
{
	std::error_code error;
	const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
	return error ? std::string() : path.string();
}

// The reference points into the calling thread's own list. It holds until that thread sets a value
// again, since adding a pair may move the list and setting the same key overwrites the string;
// inserts for other threads do not move map nodes.
const std::string& CPosixSystemInterface::GetThreadValue(const std::string& key)
{
	static const std::string empty;
	CCriticalSectionLock lock(m_SystemSection.get());
	const auto thread = m_ThreadValues.find(std::this_thread::get_id());
	if (thread == m_ThreadValues.end())
		return empty;
	for (const auto& pair : thread->second)
		if (pair.first == key)
			return pair.second;
	return empty;
}

void CPosixSystemInterface::SetThreadValue(const std::string& key, const std::string& value)
{
	CCriticalSectionLock lock(m_SystemSection.get());
	auto& pairs = m_ThreadValues[std::this_thread::get_id()];
	for (auto& pair : pairs)
		if (pair.first == key)
		{
			pair.second = value;
			return;
		}
	pairs.emplace_back(key, value);
}

void CPosixSystemInterface::SetClipboardText(const std::string& text)
{
	SDL_SetClipboardText(Windows1252ToUtf8(text).c_str());
}

std::string CPosixSystemInterface::GetClipboardText()
{
	char* utf8 = SDL_GetClipboardText();
	if (utf8 == nullptr)
		return std::string();
	std::string text = Utf8ToWindows1252(utf8);
	SDL_free(utf8);
	return text;
}
