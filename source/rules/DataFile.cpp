/*
 * Opens data files for the databases' readers and lists them so that a mod's files come last. The
 * listing takes its paths from the current directory settings, and the reading reports its
 * problems to the log under the caller's source name.
 */
#include "rules/DataFile.h"

#include "core/FileException.h"
#include "core/Log.h"
#include "rules/DirectorySettings.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

#include <algorithm>

bool ReadDataFile(const std::string& path, const char* logSource, const std::function<void(CScriptReader&)>& read)
{
	try
	{
		CScriptReader reader(new CTextLexer(path), "UNNAMED_SESSION", true);
		read(reader);
		// Errors and a stopped read are logged where they are found; a file that ends inside a block
		// is only noted by the reader.
		if (!reader.HadError() && !reader.IsStopped() && !reader.GetFirstProblem().empty())
			CLog(logSource, __LINE__, LOG_ERROR) << reader.GetFirstProblem() << std::endl;
		// True means the file was opened and read through, even if problems in its content were
		// logged.
		return true;
	}
	catch (const CFileException&)
	{
		CLog(logSource, __LINE__, LOG_ERROR) << "Could not read " << path << std::endl;
		return false;
	}
}

bool SkipBlockValue(CScriptReader& reader)
{
	if (reader.GetValue().type != TOKEN_OPEN_BRACE)
		return false;
	reader.SkipUnexpected();
	return true;
}

std::vector<std::string> ListCommonFilesModLast(const std::string& subFolder)
{
	return ListFilesModLast(CONTENT_COMMON, subFolder);
}

std::vector<std::string> ListFilesModLast(int contentDirectory, const std::string& subFolder, const char* suffix)
{
	const CDirectorySettings& settings = CDirectorySettings::GetCurrent();
	std::vector<std::string> files;
	settings.GetFiles(contentDirectory, subFolder, suffix, files);
	const std::string modFolder = settings.GetModPath(contentDirectory) + "/";
	// GetFiles lists the mod's files first; the stable partition moves them behind the game's and
	// keeps the order within each part: mod b, mod c, base a becomes base a, mod b, mod c.
	std::stable_partition(files.begin(), files.end(),
		[&modFolder](const std::string& path) { return !path.starts_with(modFolder); });
	return files;
}
