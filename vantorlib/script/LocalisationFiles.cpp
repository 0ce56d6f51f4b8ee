/*
 * Lists the .csv files of the folders that the mode puts in use, settles which of them count, and
 * adds their text one by one to a single table for the language. The table becomes the text
 * database only when it holds at least one row; otherwise the caller can learn why there was none.
 * A file that fails to read is logged and adds nothing, while the others still load.
 */
#include "script/LocalisationFiles.h"

#include "core/ByteBuffer.h"
#include "core/FileException.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"
#include "script/TextDatabase.h"
#include "script/TextLog.h"
#include "script/TextTable.h"

#include <algorithm>

namespace
{
	// Far beyond any real localisation file; a larger file is taken for a broken one.
	const std::int32_t MAX_FILE_SIZE = 64 * 1024 * 1024;

	std::vector<std::string> ListCsvFiles(const std::string& folder)
	{
		std::vector<std::string> files;
		CVirtualFileSystem::GetFiles(folder.c_str(), files, ".csv", nullptr);
		return files;
	}

	// The bytes of one file; a file that cannot be read is logged and gives no text.
	std::string ReadFile(const std::string& path)
	{
		try
		{
			CVfsFile file(path, FILE_BINARY, false, "rb");
			// Checked before ReadAll, so that an oversized file is not read into the buffer;
			// exactly 64 MiB still passes.
			if (file.GetLength() > MAX_FILE_SIZE)
			{
				LogText(LOG_VANTOR_ERROR, __LINE__, "Localisation file " + path + " is too large, skipped.\n");
				return std::string();
			}
			CByteBuffer bytes;
			file.ReadAll(bytes);
			return std::string(bytes.GetBytes().begin(), bytes.GetBytes().end());
		}
		catch (const CFileException& exception)
		{
			LogText(LOG_VANTOR_ERROR, __LINE__, "Failed to read localisation file " + path + ": " + exception.GetText() + "\n");
			return std::string();
		}
	}

	// Why no text was found: no file at all, or which files held none.
	std::string DescribeMissingText(const std::string& folder, const std::vector<std::string>& paths)
	{
		if (paths.empty())
			return "no localisation file (.csv) in " + folder;
		// With seven files, five are named and "and 2 more" follows.
		constexpr std::size_t NAMED = 5;
		std::string names;
		for (std::size_t i = 0; i < paths.size() && i < NAMED; ++i)
			names += (i == 0 ? "" : ", ") + paths[i];
		if (paths.size() > NAMED)
			names += " and " + std::to_string(paths.size() - NAMED) + " more";
		return "the localisation files hold no text: " + names;
	}

	std::string PathIn(const std::string& folder, const std::string& file)
	{
		// An empty folder gets no slash, since "/name" would be a different path from "name".
		if (folder.empty() || folder.back() == '/')
		{
			return folder + file;
		}
		return folder + '/' + file;
	}
}

std::vector<std::string> ChooseLocalisationFiles(const std::string& baseFolder, const std::vector<std::string>& baseFiles,
	const std::string& modFolder, const std::vector<std::string>& modFiles, int mode)
{
	std::vector<std::string> paths;
	if (mode != LOCALISATION_MOD)
	{
		for (const std::string& file : baseFiles)
		{
			// Names are compared exactly, case included. With a.csv and b.csv in the base and
			// b.csv and c.csv in the mod, reading both gives the base's a.csv, then the mod's
			// b.csv and c.csv.
			const bool replaced = mode != LOCALISATION_BASE && std::find(modFiles.begin(), modFiles.end(), file) != modFiles.end();
			if (!replaced)
			{
				paths.push_back(PathIn(baseFolder, file));
			}
		}
	}
	if (mode != LOCALISATION_BASE)
	{
		for (const std::string& file : modFiles)
		{
			paths.push_back(PathIn(modFolder, file));
		}
	}
	return paths;
}

bool LoadTextDatabase(const std::string& baseFolder, const std::string& modFolder, int mode, int language,
	std::string* problem)
{
	const std::vector<std::string> baseFiles = mode != LOCALISATION_MOD ? ListCsvFiles(baseFolder) : std::vector<std::string>();
	const std::vector<std::string> modFiles = mode != LOCALISATION_BASE ? ListCsvFiles(modFolder) : std::vector<std::string>();
	LogText(LOG_KERNEL_RELEASE, __LINE__, "Blobing files\n");
	CTextTable table;
	const std::vector<std::string> paths = ChooseLocalisationFiles(baseFolder, baseFiles, modFolder, modFiles, mode);
	for (const std::string& path : paths)
		table.AddText(ReadFile(path), language, path);
	// Left before Create, so that an empty table does not replace a text database installed
	// earlier.
	if (table.GetRows().empty())
	{
		// With both folders in use, the base folder is the one named.
		if (problem != nullptr)
			*problem = DescribeMissingText(mode != LOCALISATION_MOD ? baseFolder : modFolder, paths);
		return false;
	}
	LogText(LOG_KERNEL_RELEASE, __LINE__, "Init Text Database\n");
	CTextDatabase::Create(table, language);
	LogText(LOG_KERNEL_RELEASE, __LINE__, "Text Database Done\n");
	return true;
}
