/*
 * Turns button names into addresses and hands the permitted ones to an external opener process.
 * Load reads the button-to-address table from the data file, and Open looks a button up, passes
 * its address through Resolve and starts a launcher for the result. Resolve runs at each opening
 * rather than at load, so the table can hold addresses that will be refused.
 */
#include "frontend/LinkOpener.h"

#include "core/Log.h"
#include "core/ProcessLauncher.h"
#include "core/SystemInterface.h"
#include "core/VirtualFileSystem.h"
#include "rules/DataFile.h"
#include "script/ScriptReader.h"

#include <algorithm>
#include <filesystem>

namespace
{
bool HasLinkControlCharacters(const std::string& text)
{
	// The cast matters where char is signed: byte 0xC3 of a UTF-8 letter would be -61 and count as
	// below 0x20.
	return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; });
}

bool IsWebAddress(const std::string& target)
{
	for (const char* scheme : {"http://", "https://"})
	{
		if (target.rfind(scheme, 0) == 0 && target.size() > std::char_traits<char>::length(scheme))
			return target.find(' ') == std::string::npos;
	}
	return false;
}

// The file's full path when it lies inside the folder and exists there; empty otherwise.
std::string ResolveProgramFile(const std::string& target, const std::string& programFolder)
{
	const std::filesystem::path relative(target);
	if (relative.is_absolute() || target.find(':') != std::string::npos)
		return std::string();
	for (const std::filesystem::path& part : relative)
	{
		if (part == "..")
			return std::string();
	}
	std::error_code error;
	const std::filesystem::path folder = std::filesystem::weakly_canonical(programFolder, error);
	const std::filesystem::path file = std::filesystem::weakly_canonical(folder / relative, error);
	if (error || !std::filesystem::is_regular_file(file, error))
		return std::string();
	// Whole path components are compared, after links are resolved, so "/opt/game2/a" is not taken
	// as lying inside "/opt/game".
	const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
	return end == folder.end() ? file.string() : std::string();
}
}

CLinkOpener::CLinkOpener() = default;

CLinkOpener::~CLinkOpener() = default;

void CLinkOpener::Load()
{
	m_Targets.clear();
	if (!CVirtualFileSystem::IsStarted() || !CVirtualFileSystem::FileExists(FILE_NAME))
		return;
	ReadDataFile(FILE_NAME, "linkopener", [this](CScriptReader& reader) {
		while (reader.ReadStatement())
		{
			std::string target;
			const std::string button = reader.GetKey().text;
			if (reader.ReadString(target))
				m_Targets[button] = target;
		}
	});
}

std::string CLinkOpener::Resolve(const std::string& target, const std::string& programFolder)
{
	if (target.empty() || target.size() > MAX_TARGET_LENGTH || target.front() == '-' || HasLinkControlCharacters(target))
		return std::string();
	if (IsWebAddress(target))
		return target;
	// Catches other schemes as well as web addresses that failed above, such as one with a space.
	if (target.find("://") != std::string::npos)
		return std::string();
	return ResolveProgramFile(target, programFolder);
}

bool CLinkOpener::Open(const std::string& button)
{
	const auto found = m_Targets.find(button);
	if (found == m_Targets.end())
		return false;
	std::error_code error;
	const std::string resolved = Resolve(found->second, std::filesystem::current_path(error).string());
	if (resolved.empty())
	{
		CLog("linkopener", __LINE__, LOG_ERROR) << "Not opened: " << found->second << std::endl;
		return false;
	}
	// Launchers whose process has ended are dropped here, so the list does not grow with every
	// click.
	std::erase_if(m_Started, [](const std::unique_ptr<CProcessLauncher>& started) { return !started->IsRunning(); });
	m_Started.emplace_back(GetSystemInterface()->CreateProcessLauncher(OPENER, {resolved}));
	return true;
}
