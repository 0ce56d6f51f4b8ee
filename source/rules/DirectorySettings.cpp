/*
 * Decides for each content directory whether files come from the game's folder, the mod's folder
 * or both. LoadMod reads the mod file through ReadMember, which sets a mode per named directory,
 * and PostRead then derives the mod paths from those modes. GetFilePath and GetFiles apply the
 * modes when a path or listing is wanted. One global instance holds the settings, and GetCurrent
 * falls back to plain base settings when there is none.
 */
#include "rules/DirectorySettings.h"

#include "core/Exception.h"
#include "core/Log.h"
#include "core/StringUtils.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

#include <algorithm>

namespace
{
// The position in this list is the directory's index in the mode and path arrays. The names stay
// lower case because ReadDirectoryMode lowers the mod file's word before comparing.
const char* const BASE_PATHS[CONTENT_DIRECTORY_COUNT] = {"common", "events", "gfx", "history", "interface",
	"localisation", "map", "sound", "decisions", "missions", "units"};

CDirectorySettings* g_DirectorySettings = nullptr;

bool IsIndex(int index)
{
	return index >= 0 && index < CONTENT_DIRECTORY_COUNT;
}

// A mod name names a folder and a file directly under "mod/"; anything that could reach elsewhere is refused.
bool IsSafeModName(const std::string& name)
{
	// The two dots are refused anywhere in the name, so "a..b" fails as well as "..".
	return name.find("..") == std::string::npos && name.find('/') == std::string::npos
		&& name.find('\\') == std::string::npos;
}

// The statement's value as one word; a block where a word belongs is recorded as malformed and skipped.
bool ReadWord(CScriptReader& reader, std::string& out)
{
	// On a block, out keeps its earlier value, so callers that need the word must test the result.
	if (reader.GetValue().type == TOKEN_OPEN_BRACE)
	{
		reader.ReportMalformed();
		reader.SkipValue();
		return false;
	}
	return reader.ReadString(out);
}

// The folder and its sub-folder, without a doubled separator when there is no sub-folder.
std::string JoinFolder(const std::string& folder, const std::string& subFolder)
{
	return subFolder.empty() ? folder : folder + "/" + subFolder;
}
}

CDirectorySettings::CDirectorySettings()
{
	for (int i = 0; i < CONTENT_DIRECTORY_COUNT; ++i)
		m_BasePaths[i] = BASE_PATHS[i];
}

CDirectorySettings* CDirectorySettings::CreateInstance()
{
	// Pointers and references to the earlier instance end here, including one obtained from
	// GetCurrent.
	delete g_DirectorySettings;
	g_DirectorySettings = new CDirectorySettings();
	return g_DirectorySettings;
}

CDirectorySettings* CDirectorySettings::GetInstance()
{
	return g_DirectorySettings;
}

const CDirectorySettings& CDirectorySettings::GetCurrent()
{
	static const CDirectorySettings base;
	return g_DirectorySettings != nullptr ? *g_DirectorySettings : base;
}

void CDirectorySettings::DestroyInstance()
{
	delete g_DirectorySettings;
	g_DirectorySettings = nullptr;
}

bool CDirectorySettings::LoadMod(const std::string& modFolderName)
{
	CLog("directorysettings", __LINE__, LOG_KERNEL_RELEASE) << "Loading mod " << modFolderName << std::endl;
	m_LoadProblem.clear();
	if (modFolderName.empty() || !IsSafeModName(modFolderName))
	{
		m_LoadProblem = "the mod name \"" + modFolderName + "\" may not be empty or hold \"..\", '/' or '\\'";
		CLog("directorysettings", __LINE__, LOG_VANTOR_ERROR) << "Mod name \"" << modFolderName
			<< "\" is refused: a mod name may not be empty or hold \"..\", '/' or '\\'." << std::endl;
		return false;
	}
	// Directories the mod file does not name keep their base path as mod path; PostRead overwrites
	// only the others.
	for (int i = 0; i < CONTENT_DIRECTORY_COUNT; ++i)
		m_ModPaths[i] = m_BasePaths[i];
	const std::string path = "mod/" + modFolderName + ".mod";
	if (!CVirtualFileSystem::FileExists(path))
	{
		m_LoadProblem = path + " couldn't be opened";
		CLog("directorysettings", __LINE__, LOG_VANTOR_ERROR) << "Modfile " << path << " couldn't be opened."
			<< std::endl;
		return false;
	}
	// Set before the read because PostRead builds the mod paths from it.
	m_ModFolderName = modFolderName;
	try
	{
		CScriptReader reader(new CTextLexer(new CVfsFile(path, FILE_TEXT, false, "rb"), true), "UNNAMED_SESSION", true);
		// A mod file the reader could not follow is not applied: its error has been logged with the line.
		const std::string problem = reader.ReadTopLevel(*this);
		if (!problem.empty())
		{
			// An unrecognised directory may already have set the error during the read; its
			// message names the cause and is kept.
			if (!m_Error)
				m_LoadProblem = problem;
			m_Error = true;
		}
	}
	catch (const CException& exception)
	{
		CLog("directorysettings", __LINE__, LOG_VANTOR_ERROR) << "Modfile " << path << " couldn't be read: "
			<< exception.GetText() << std::endl;
		m_Error = true;
		m_LoadProblem = path + " couldn't be read: " + exception.GetDescription();
	}
	if (!m_Error)
		return true;
	m_ModFolderName.clear();
	m_ModName.clear();
	return false;
}

int CDirectorySettings::GetMode(int index) const
{
	return IsIndex(index) ? m_Modes[index] : DIRECTORY_BASE;
}

std::string CDirectorySettings::GetBasePath(int index) const
{
	return IsIndex(index) ? m_BasePaths[index] : std::string();
}

std::string CDirectorySettings::GetModPath(int index) const
{
	return IsIndex(index) ? m_ModPaths[index] : std::string();
}

// The name is appended as it stands, so it has to bring its own leading slash: "common" and
// "/a.txt" give "common/a.txt". In replace mode the mod path is returned without checking that the
// file exists, while extend mode falls back to the base file.
std::string CDirectorySettings::GetFilePath(int index, const std::string& name) const
{
	switch (GetMode(index))
	{
	case DIRECTORY_BASE:
		return m_BasePaths[index] + name;
	case DIRECTORY_REPLACE:
		return m_ModPaths[index] + name;
	case DIRECTORY_EXTEND:
	{
		const std::string modPath = m_ModPaths[index] + name;
		return CVirtualFileSystem::FileExists(modPath) ? modPath : m_BasePaths[index] + name;
	}
	default:
		return name;
	}
}

// Appends to out without clearing it, the mod's files before the game's. The separator is added
// here, unlike in GetFilePath.
void CDirectorySettings::GetFiles(int index, const std::string& subFolder, const char* suffix,
	std::vector<std::string>& out) const
{
	if (!IsIndex(index))
		return;
	const std::string modFolder = JoinFolder(m_ModPaths[index], subFolder);
	const std::string baseFolder = JoinFolder(m_BasePaths[index], subFolder);
	const int mode = m_Modes[index];
	std::vector<std::string> modNames;
	std::vector<std::string> baseNames;
	if (mode != DIRECTORY_BASE)
		CVirtualFileSystem::GetFiles(modFolder.c_str(), modNames, suffix, nullptr);
	if (mode != DIRECTORY_REPLACE)
		CVirtualFileSystem::GetFiles(baseFolder.c_str(), baseNames, suffix, nullptr);
	for (const std::string& name : modNames)
		out.push_back(modFolder + "/" + name);
	for (const std::string& name : baseNames)
	{
		// A base file is left out when the mod has one of exactly the same name. In extend mode,
		// mod files a and b with base files b and c give mod a, mod b, base c.
		if (std::find(modNames.begin(), modNames.end(), name) == modNames.end())
			out.push_back(baseFolder + "/" + name);
	}
}

void CDirectorySettings::WriteMembers(CScriptWriter&) const
{
}

void CDirectorySettings::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		ReadWord(reader, m_ModName);
		break;
	case KEYWORD_REPLACE:
		ReadDirectoryMode(reader, DIRECTORY_REPLACE);
		break;
	case KEYWORD_EXTEND:
		ReadDirectoryMode(reader, DIRECTORY_EXTEND);
		break;
	default:
		// Other keys are passed over; a word that is no statement at all makes the file no mod file.
		if (reader.HasEquals())
			reader.SkipValue();
		else
			reader.SkipUnexpected();
		break;
	}
}

void CDirectorySettings::ReadDirectoryMode(CScriptReader& reader, int mode)
{
	std::string name;
	if (!ReadWord(reader, name))
		return;
	// Lets "Events" in the mod file match "events", which sets the mode at index 1.
	StringToLower(name);
	for (int i = 0; i < CONTENT_DIRECTORY_COUNT; ++i)
	{
		if (name == m_BasePaths[i])
		{
			// A later statement for the same directory overrides an earlier one.
			m_Modes[i] = mode;
			return;
		}
	}
	CLog("directorysettings", __LINE__, LOG_VANTOR_ERROR) << "Error in modfile. Token \"" << name
		<< "\" is not recognised." << std::endl;
	// Only the first problem is kept for the caller, while each unrecognised name is logged.
	if (!m_Error)
		m_LoadProblem = reader.GetFileName() + ":" + std::to_string(reader.GetLine()) + ": the directory \"" + name +
			"\" is not recognised";
	m_Error = true;
}

void CDirectorySettings::PostRead()
{
	for (int i = 0; i < CONTENT_DIRECTORY_COUNT; ++i)
	{
		// For a mod folder "m" that extends "events", the path becomes "mod/m/events".
		if (m_Modes[i] != DIRECTORY_BASE)
			m_ModPaths[i] = "mod/" + m_ModFolderName + "/" + m_BasePaths[i];
	}
}
