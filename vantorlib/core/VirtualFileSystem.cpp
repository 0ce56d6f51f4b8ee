/*
 * Wraps PhysicsFS in static calls that take names from the game, turn them into tree paths and
 * pass them on only when MakeTreePath accepts them. Init has to come first, then Mount; operations
 * on the tree throw through RequireStarted until the library runs. GetFolders and GetFiles share
 * one walk, ForEachName, and differ in the filter they hand it. The state is the library's own,
 * plus a copy of the search path that Mount refreshes.
 */
#include "core/VirtualFileSystem.h"

#include <physfs.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/FileException.h"
#include "core/Log.h"
#include "core/StringUtils.h"

namespace
{
// Empty until the first Mount. Callers hold a reference to it, so a later Mount changes what they
// see.
std::vector<std::string> g_SearchPath;

// The cast matters where char is signed: the byte 0xC3 would read as -61 and never reach 128.
bool HasHighByte(const std::string& name)
{
	return std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 128; });
}

// Needs the path in the tree, not the bare name of a listing; a path that cannot be examined
// counts as no folder.
bool IsFolder(const std::string& path)
{
	PHYSFS_Stat stat;
	return PHYSFS_stat(path.c_str(), &stat) != 0 && stat.filetype == PHYSFS_FILETYPE_DIRECTORY;
}

// The root is the empty path, so its children get no slash: "a.txt" stays "a.txt", while in "data"
// it becomes "data/a.txt".
std::string ChildPath(const std::string& folder, const char* name)
{
	return folder.empty() ? std::string(name) : folder + "/" + name;
}

// The tree path of a name handed in by a caller, or false (with a line on the error channel) when it is refused.
bool CheckedPath(const char* name, std::string& path)
{
	std::string error;
	// The name becomes a std::string here, so callers rule out null first.
	if (CVirtualFileSystem::MakeTreePath(name, path, error))
		return true;
	CLog("virtualfilesystem", __LINE__, LOG_VANTOR_ERROR) << error << std::endl;
	return false;
}

// The folder of a listing; the empty name stands for the root of the tree.
bool CheckedFolder(const char* folder, std::string& path)
{
	// The root is answered here because MakeTreePath refuses an empty name.
	if (folder == nullptr || *folder == '\0')
	{
		path.clear();
		return true;
	}
	return CheckedPath(folder, path);
}

// Calls visit with each name in a folder of the tree (merged over the search path) and its path in the tree.
template <typename Visit>
void ForEachName(const char* folder, Visit visit)
{
	CVirtualFileSystem::RequireStarted(std::string("list the folder ") + (folder != nullptr ? folder : ""));
	std::string checked;
	if (!CheckedFolder(folder, checked))
		return;
	// The library owns this null-ended array until PHYSFS_freeList, so visit is given strings of
	// its own.
	char** names = PHYSFS_enumerateFiles(checked.c_str());
	if (names == nullptr)
		return;
	for (char** name = names; *name != nullptr; ++name)
		visit(std::string(*name), ChildPath(checked, *name));
	PHYSFS_freeList(names);
}

// A relative value in either variable is ignored; with no absolute one the result is empty and
// there is no user folder.
std::string BaseDataFolder()
{
	const char* xdg = std::getenv("XDG_DATA_HOME");
	if (xdg != nullptr && xdg[0] == '/')
		return xdg;
	const char* home = std::getenv("HOME");
	if (home == nullptr || home[0] != '/')
		return std::string();
	return std::string(home) + "/.local/share";
}

// The name passes the same check as a tree path, so "../x" cannot climb out of the base folder.
// The reason for a refusal is dropped.
bool UserFolderPath(const char* name, std::string& out)
{
	std::string checked;
	std::string error;
	if (name == nullptr || *name == '\0' || !CVirtualFileSystem::MakeTreePath(name, checked, error))
		return false;
	std::string base = BaseDataFolder();
	if (base.empty())
		return false;
	out = base + "/Kestrun/" + checked;
	return true;
}

// The last argument of PHYSFS_mount means append, hence the swapped values. A folder that fails to
// mount shows only by its absence from the search path.
void MountAt(const std::string& folder, bool putFirst)
{
	PHYSFS_mount(folder.c_str(), nullptr, putFirst ? 0 : 1);
}
}

bool CVirtualFileSystem::MakeTreePath(const std::string& name, std::string& path, std::string& error)
{
	path = name;
	// Turned before the tests, so that "..\x" is split and refused like "../x". Parts are compared
	// whole: "a..b" passes, "a/../b" does not.
	StringSlashesForward(path);
	error.clear();
	if (path.empty())
		error = "Empty file name";
	else if (path[0] == '/')
		error = "Absolute path refused: " + name;
	else if (path.find(':') != std::string::npos)
		error = "Path with ':' refused: " + name;
	else
	{
		for (const std::string& part : StringSplit(path, '/'))
		{
			if (part == "." || part == "..")
			{
				error = "Path leaving its folder refused: " + name;
				break;
			}
		}
	}
	return error.empty();
}

std::string CVirtualFileSystem::GetLastErrorText()
{
	PHYSFS_ErrorCode code = PHYSFS_getLastErrorCode();
	// PhysicsFS has a text for "no error" too; callers get an empty string instead.
	if (code == PHYSFS_ERR_OK)
		return std::string();
	return PHYSFS_getErrorByCode(code);
}

bool CVirtualFileSystem::GetUserFolder(const char* name, std::string& out)
{
	std::string folder;
	if (!UserFolderPath(name, folder))
		return false;
	std::error_code ec;
	// The return value is no use here, being false for a folder that already exists; the error
	// code and is_directory decide.
	std::filesystem::create_directories(folder, ec);
	if (ec || !std::filesystem::is_directory(folder, ec))
		return false;
	out = folder;
	return true;
}

bool CVirtualFileSystem::Init(const char* programPath, const char* userName)
{
	if (PHYSFS_init(programPath) == 0)
		return false;
	std::string folder;
	// A user folder that cannot be made does not fail Init: it returns true with no write folder
	// set.
	if (userName != nullptr && GetUserFolder(userName, folder))
		return PHYSFS_setWriteDir(folder.c_str()) != 0;
	return true;
}

bool CVirtualFileSystem::IsStarted()
{
	return PHYSFS_isInit() != 0;
}

// The use is a verb phrase that ends the message, as in "cannot mount the data folders". Callers
// build it before their own null tests, so they put an empty text in place of a null name.
void CVirtualFileSystem::RequireStarted(const std::string& use)
{
	if (!IsStarted())
		throw CFileException("virtualfilesystem", __LINE__, "The file system is not started yet: cannot " + use);
}

// With putFirst each mount goes before the earlier ones, so the last one wins: program folder, A,
// B, user folder are searched as user folder, B, A, program folder. Without it the program folder
// is searched first.
const std::vector<std::string>& CVirtualFileSystem::Mount(const char* const* folders, int32_t count,
	const char* userName, bool mountProgramFolder, bool putFirst)
{
	RequireStarted("mount the data folders");
	std::error_code ec;
	std::filesystem::path working = std::filesystem::current_path(ec);
	if (mountProgramFolder && !ec)
		MountAt(working.string(), putFirst);
	for (int32_t i = 0; i < count; ++i)
	{
		std::filesystem::path folder(folders[i]);
		// Relative folders are resolved against the working folder; when that could not be read
		// they are passed on as given.
		MountAt((folder.is_absolute() || ec ? folder : working / folder).string(), putFirst);
	}
	std::string userFolder;
	if (userName != nullptr && GetUserFolder(userName, userFolder))
		MountAt(userFolder, putFirst);

	// Read back from the library, so it also holds mounts of earlier calls and lacks those that
	// failed.
	g_SearchPath.clear();
	char** list = PHYSFS_getSearchPath();
	if (list != nullptr)
	{
		for (char** entry = list; *entry != nullptr; ++entry)
			g_SearchPath.push_back(*entry);
		PHYSFS_freeList(list);
	}
	return g_SearchPath;
}

const std::vector<std::string>& CVirtualFileSystem::GetSearchPath()
{
	return g_SearchPath;
}

bool CVirtualFileSystem::FileExists(const char* name)
{
	// Answered before the start check, so a null or empty name gives false even when the file
	// system is not started.
	if (name == nullptr || *name == '\0')
		return false;
	RequireStarted(std::string("look for ") + name);
	std::string path;
	return CheckedPath(name, path) && PHYSFS_exists(path.c_str()) != 0;
}

bool CVirtualFileSystem::FileExists(const std::string& name)
{
	return FileExists(name.c_str());
}

void CVirtualFileSystem::CreateFolders(const char* path)
{
	RequireStarted(std::string("create the folders of ") + (path != nullptr ? path : ""));
	std::string checked;
	if (path == nullptr || !CheckedPath(path, checked))
		return;
	// Makes each prefix that ends before a slash: "a/b/c.txt" gives "a", then "a/b". The last part
	// counts as the file and is not created.
	for (size_t slash = checked.find('/'); slash != std::string::npos; slash = checked.find('/', slash + 1))
		PHYSFS_mkdir(checked.substr(0, slash).c_str());
}

void CVirtualFileSystem::Rename(const char* from, const char* to)
{
	RequireStarted(std::string("rename ") + (from != nullptr ? from : ""));
	std::string fromPath;
	std::string toPath;
	if (from == nullptr || to == nullptr || !CheckedPath(from, fromPath) || !CheckedPath(to, toPath))
		return;
	// This is the mount where the file is found first, so the user folder must be mounted as well
	// as being the write folder, or nothing is renamed.
	const char* realDir = PHYSFS_getRealDir(fromPath.c_str());
	const char* writeDir = PHYSFS_getWriteDir();
	if (realDir == nullptr || writeDir == nullptr || std::string(realDir) != writeDir)
		return;
	// The new name takes the place of the old name's last parts; it may not reach above the old name's
	// own folders, so the file stays inside the user folder.
	std::vector<std::string> fromParts = StringSplit(fromPath, '/');
	std::vector<std::string> toParts = StringSplit(toPath, '/');
	if (toParts.size() > fromParts.size())
		return;
	std::string realFolder = realDir;
	StringSlashesForward(realFolder);
	std::string newPath = realFolder;
	// Keeps the leading folders the new name does not cover: "save/a/x.tmp" to "y.dat" keeps two
	// and gives "save/a/y.dat"; a new name of three parts keeps none.
	for (size_t i = 0; i < fromParts.size() - toParts.size(); ++i)
		newPath += "/" + fromParts[i];
	for (const std::string& part : toParts)
		newPath += "/" + part;
	// Renamed on the disc itself, replacing a file of the new name at once: a file written whole in a temporary
	// file takes the place of the old one with nothing between them.
	std::error_code ignored;
	// A failure is not reported; a caller that needs to know must look for the files afterwards,
	// as CWholeFile::Move does.
	std::filesystem::rename(realFolder + "/" + fromPath, newPath, ignored);
}

void CVirtualFileSystem::Rename(const std::string& from, const std::string& to)
{
	Rename(from.c_str(), to.c_str());
}

// Nonzero when deleted, 0 when the name was refused or the deletion failed. PhysicsFS deletes only
// in the write folder.
int32_t CVirtualFileSystem::Delete(const std::string& path)
{
	RequireStarted("delete " + path);
	std::string checked;
	if (!CheckedPath(path.c_str(), checked))
		return 0;
	return PHYSFS_delete(checked.c_str());
}

// In seconds since the Unix epoch; -1 for a null or refused name or a file that cannot be
// examined.
int64_t CVirtualFileSystem::GetLastModTime(const char* path)
{
	RequireStarted(std::string("read the time of ") + (path != nullptr ? path : ""));
	std::string checked;
	PHYSFS_Stat stat;
	if (path == nullptr || !CheckedPath(path, checked) || PHYSFS_stat(checked.c_str(), &stat) == 0)
		return -1;
	return stat.modtime;
}

// Replaces out with bare names, not paths. A return inside the visitor skips just that name, and
// the walk goes on.
void CVirtualFileSystem::GetFolders(const char* folder, std::vector<std::string>& out)
{
	out.clear();
	out.reserve(1024);
	ForEachName(folder, [&out](const std::string& name, const std::string& path) {
		if (!IsFolder(path))
			return;
		if (HasHighByte(name))
		{
			CLog("virtualfilesystem", __LINE__, LOG_VANTOR_ERROR) << "Invalid directoryname found: " << name << std::endl;
			return;
		}
		out.push_back(name);
	});
}

// A null suffix or part filters nothing. Both tests respect case: with ".txt" and "map",
// "map1.txt" is kept and "Map1.txt" is not.
void CVirtualFileSystem::GetFiles(const char* folder, std::vector<std::string>& out, const char* suffix,
	const char* part)
{
	out.clear();
	out.reserve(1024);
	std::string ending = suffix != nullptr ? suffix : "";
	ForEachName(folder, [&](const std::string& name, const std::string& path) {
		if (!name.ends_with(ending))
			return;
		if (part != nullptr && name.find(part) == std::string::npos)
			return;
		if (HasHighByte(name))
		{
			CLog("virtualfilesystem", __LINE__, LOG_VANTOR_ERROR) << "Invalid filename found: " << name << std::endl;
			return;
		}
		// Tested last because it asks the file system, while the tests above look only at the
		// name.
		if (!IsFolder(path))
			out.push_back(name);
	});
}

void CVirtualFileSystem::CloseVfsHandle(PHYSFS_File* handle)
{
	if (handle != nullptr)
		PHYSFS_close(handle);
}
