// The one file tree the game reads its data from: the user folder, the packed archive and the program folder, searched in that order; every write goes to the user folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PHYSFS_File;

class CVirtualFileSystem
{
public:
	// Builds the user folder ($XDG_DATA_HOME or ~/.local/share, then "Kestrun/" and the name) and creates it when missing.
	static bool GetUserFolder(const char* name, std::string& out);

	// Starts the file system; with a user-folder name, that folder becomes the write folder.
	static bool Init(const char* programPath, const char* userName);
	static bool IsStarted();
	// Throws CFileException, naming the use, when the file system has not been started: every file
	// operation below does this first.
	static void RequireStarted(const std::string& use);

	// Mounts the program folder (the working folder), the given folders or archives and the user folder,
	// each before or after the earlier ones; returns the search path that results.
	static const std::vector<std::string>& Mount(const char* const* folders, int32_t count, const char* userName,
		bool mountProgramFolder, bool putFirst);
	static const std::vector<std::string>& GetSearchPath();

	static bool FileExists(const char* name);
	static bool FileExists(const std::string& name);

	// Creates the folders on the path of a file in the write folder, outermost first.
	static void CreateFolders(const char* path);

	// Renames a file inside the user folder; a file found elsewhere is left alone.
	static void Rename(const char* from, const char* to);
	static void Rename(const std::string& from, const std::string& to);

	static int32_t Delete(const std::string& path);
	static int64_t GetLastModTime(const char* path);

	static void GetFolders(const char* folder, std::vector<std::string>& out);
	static void GetFiles(const char* folder, std::vector<std::string>& out, const char* suffix, const char* part);

	static void CloseVfsHandle(PHYSFS_File* handle);

	// A name as the file tree takes it: '\' turned into '/'. Returns false, leaving a reason in error,
	// for a name that could leave the tree: an absolute path, a drive or device with ':', or a "." or ".." part.
	static bool MakeTreePath(const std::string& name, std::string& path, std::string& error);

	// The text of the file system's last error, which it then forgets.
	static std::string GetLastErrorText();
};
