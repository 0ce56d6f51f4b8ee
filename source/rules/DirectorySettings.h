// Where each kind of game content is read from: the game's data folders, or the folders of the one active mod that replaces or extends them.
#pragma once

#include "script/Persistent.h"

#include <string>
#include <vector>

enum EContentDirectory
{
	CONTENT_COMMON = 0,
	CONTENT_EVENTS = 1,
	CONTENT_GFX = 2,
	CONTENT_HISTORY = 3,
	CONTENT_INTERFACE = 4,
	CONTENT_LOCALISATION = 5,
	CONTENT_MAP = 6,
	CONTENT_SOUND = 7,
	CONTENT_DECISIONS = 8,
	CONTENT_MISSIONS = 9,
	CONTENT_UNITS = 10,
	CONTENT_DIRECTORY_COUNT = 11,
};

enum EDirectoryMode
{
	// The game's folder only.
	DIRECTORY_BASE = 0,
	// The mod's folder only ("replace").
	DIRECTORY_REPLACE = 1,
	// The mod's files first, then the game's files the mod does not have ("extend").
	DIRECTORY_EXTEND = 2,
};

class CDirectorySettings : public CPersistent
{
public:
	CDirectorySettings();

	// Makes a new instance, deleting the one before. GetInstance does not create one.
	static CDirectorySettings* CreateInstance();
	static CDirectorySettings* GetInstance();
	static void DestroyInstance();
	// The instance, or the game's own folders when there is none.
	static const CDirectorySettings& GetCurrent();

	// Reads "mod/" + name + ".mod" and switches the directories it names to the mod's folders. False,
	// with a logged reason, for a name that could leave the mod folder, a missing mod file or a directory
	// the mod file does not know.
	bool LoadMod(const std::string& modFolderName);
	// Why the last LoadMod failed, with the file and, where there is one, the line; empty after success.
	const std::string& GetLoadProblem() const { return m_LoadProblem; }

	int GetMode(int index) const;
	std::string GetBasePath(int index) const;
	std::string GetModPath(int index) const;
	// The "name" the mod file gives; the folder name is GetModFolderName.
	std::string GetModName() const { return m_ModName; }
	const std::string& GetModFolderName() const { return m_ModFolderName; }

	// The path to open for a file of a content directory; the name begins with '/' ("/topology.bmp").
	std::string GetFilePath(int index, const std::string& name) const;
	// Appends the paths of the files of a sub-folder of a content directory that end in the suffix: the
	// mod's files first, then the game's files whose names the mod does not have.
	void GetFiles(int index, const std::string& subFolder, const char* suffix, std::vector<std::string>& out) const;

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override;

private:
	void ReadDirectoryMode(CScriptReader& reader, int mode);

	std::string m_ModFolderName;
	std::string m_ModName;
	bool m_Error = false;
	std::string m_LoadProblem;
	int m_Modes[CONTENT_DIRECTORY_COUNT] = {};
	std::string m_BasePaths[CONTENT_DIRECTORY_COUNT];
	std::string m_ModPaths[CONTENT_DIRECTORY_COUNT];
};
