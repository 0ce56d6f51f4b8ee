/*
 * Turns the running game state into text in memory and puts it on disk as a save, or reads a save
 * back as text without parsing it. Save and Autosave both go through WriteText, where a script
 * writer fills a CSaveTextFile, and hand the finished text to CWholeFile; a written save is then
 * logged with a checksum of the state. ReadWhole goes the other way and refuses a file over
 * MAX_BYTES before it reserves memory for it.
 */
#include "gamestate/SaveGameFiles.h"

#include "core/ByteBuffer.h"
#include "core/Exception.h"
#include "core/File.h"
#include "core/HugePages.h"
#include "core/Log.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"
#include "core/WholeFile.h"
#include "gamestate/GameState.h"
#include "rules/Settings.h"
#include "script/ScriptWriter.h"
#include "script/SystemSettings.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace
{
const char* const AUTOSAVE = "autosave";
const char* const OLD_AUTOSAVE = "oldautosave";
const char* const OLDER_AUTOSAVE = "olderautosave";

bool EndsWith(const std::string& text, const std::string& end)
{
	// The size test comes first: with a shorter text the subtraction would wrap and compare would
	// throw. The match is case-sensitive, so MakePath turns "a.VRN" into "a.VRN.vrn".
	return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A save's text as the writer gives it: appended to one text that grows in large steps, each advised as huge pages
// before its memory is first touched.
class CSaveTextFile : public CFile
{
public:
	CSaveTextFile()
		: CFile("save text", FILE_TEXT, "w")
	{
		m_Write = true;
	}

	std::string TakeText() { return std::move(m_Text); }

	bool ReadAll(CByteBuffer&) override { return false; }
	bool Read(void*, std::int32_t) override { return false; }
	bool ReadText(CByteBuffer&) override { return false; }
	void WriteString(const std::string& text) override { Append(text.data(), text.size()); }
	void WriteLong(std::int32_t value) override
	{
		const auto bytes = CByteBuffer::LongBytes(value);
		Append(bytes.data(), bytes.size());
	}
	void WriteByte(char byte) override { Append(&byte, 1); }
	void Write(const void* data, std::int32_t size) override
	{
		// A negative size would become a huge one in the cast.
		if (size > 0)
			Append(data, static_cast<std::size_t>(size));
	}
	bool IsGood() override { return false; }
	std::int32_t GetLength() override { return static_cast<std::int32_t>(std::min<std::size_t>(m_Text.size(), INT32_MAX)); }

protected:
	bool ReadNextChar(char&) override { return false; }

private:
	static constexpr std::size_t FIRST_CAPACITY = std::size_t{1} << 20;

	void Append(const void* data, std::size_t size)
	{
		// Growth goes through MakeLargeText, not the string's own reallocation, and at least
		// doubles the capacity. With a capacity of 1,048,576 and 1,000,000 bytes used, adding
		// 100,000 exceeds the 48,576 free, so 2,097,152 is asked for.
		if (size > m_Text.capacity() - m_Text.size())
		{
			std::string grown = MakeLargeText(std::max(m_Text.capacity() * 2, m_Text.size() + size));
			grown.append(m_Text);
			m_Text.swap(grown);
		}
		m_Text.append(static_cast<const char*>(data), size);
	}

	std::string m_Text = MakeLargeText(FIRST_CAPACITY);
};

}

std::string CSaveGameFiles::GetFolder()
{
	const CSystemSettings* settings = GetSystemSettings();
	const std::string modName = settings != nullptr ? settings->GetModName() : std::string();
	return modName.empty() ? "save games/" : "mod/" + modName + "/save games/";
}

bool CSaveGameFiles::MakePath(const std::string& name, std::string& path, std::string& error)
{
	// Without the cast, bytes from 0x80 up would be negative where char is signed and would count
	// as control characters, which would refuse names with accented letters.
	const bool control = std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; });
	if (name.empty() || name.size() > MAX_NAME)
		error = "a save name has 1 to " + std::to_string(MAX_NAME) + " characters";
	else if (name.find_first_of("/\\:") != std::string::npos || name == "." || name == "..")
		error = "a save name is a plain file name, without a folder";
	else if (control)
		error = "a save name holds no control characters";
	else
	{
		// The length limit was checked before the extension is added, so the file name may reach
		// 104 characters. On failure path is left as it was.
		path = GetFolder() + name + (EndsWith(name, EXTENSION) ? "" : EXTENSION);
		return true;
	}
	error = "\"" + name + "\" cannot name a save: " + error;
	return false;
}

CByteBuffer CSaveGameFiles::WriteBytes(const CPersistent& object)
{
	const std::string text = WriteText(object);
	return CByteBuffer(text.data(), text.size());
}

std::string CSaveGameFiles::WriteText(const CPersistent& object)
{
	CSaveTextFile file;
	{
		// The writer's scope ends before TakeText moves the text out, so nothing can write to the
		// file after that.
		CScriptWriter writer(&file, false);
		writer.WriteRootObject(object);
	}
	return file.TakeText();
}

bool CSaveGameFiles::CheckSize(const std::string& name, std::uint64_t bytes, std::string& error)
{
	if (bytes <= MAX_BYTES)
		return true;
	constexpr std::uint64_t MIB = std::uint64_t{1} << 20;
	// Rounded up, so a file one byte over the limit is reported as 257 MiB and not as 256.
	error = name + " is " + std::to_string((bytes + MIB - 1) / MIB) + " MiB: a saved game may have at most " +
		std::to_string(MAX_BYTES / MIB) + " MiB";
	return false;
}

bool CSaveGameFiles::ReadWhole(const std::string& path, std::string& text, std::string& error)
{
	try
	{
		CVfsFile file(path, FILE_BINARY, false, "rb");
		const std::int64_t length = file.GetFullLength();
		if (!CheckSize(path, static_cast<std::uint64_t>(std::max<std::int64_t>(length, 0)), error))
			return false;
		// A negative length counts as zero and gives an empty text. CheckSize has passed, so the
		// size also fits the 32-bit count that Read takes.
		const std::size_t size = static_cast<std::size_t>(std::max<std::int64_t>(length, 0));
		text = MakeLargeText(size);
		text.resize(size);
		file.Read(text.data(), static_cast<std::int32_t>(text.size()));
		return true;
	}
	catch (const CException& exception)
	{
		error = "Could not read " + path + ": " + exception.GetDescription();
		return false;
	}
}

std::string CSaveGameFiles::GetStateChecksumText()
{
	std::vector<int32_t> sums;
	CGameState::GetInstance()->BuildChecksumList(sums);
	std::string text;
	for (const int32_t sum : sums)
		text += (text.empty() ? "" : " ") + std::to_string(sum);
	return text;
}

bool CSaveGameFiles::Save(const std::string& name, std::string& path, std::string& error)
{
	// MakePath must fill path before Write uses it; path stays set when only the write fails.
	if (!MakePath(name, path, error) || !CWholeFile::Write(path, WriteText(*CGameState::GetInstance()), error))
		return false;
	LogSaved(path);
	return true;
}

void CSaveGameFiles::LogSaved(const std::string& path)
{
	CLog("savegamefiles", __LINE__, LOG_GAME) << "Saved " << path << " with the state checksum " << GetStateChecksumText() << std::endl;
}

// Call it once the loaded state is in place: the checksum is taken from the current game state,
// not from the file.
void CSaveGameFiles::LogLoaded(const std::string& path)
{
	CLog("savegamefiles", __LINE__, LOG_GAME) << "Loaded " << path << " with the state checksum " << GetStateChecksumText() << std::endl;
}

bool CSaveGameFiles::Autosave(std::string& error)
{
	const std::string folder = GetFolder();
	const std::string autosave = folder + AUTOSAVE + EXTENSION;
	const std::string old = folder + OLD_AUTOSAVE + EXTENSION;
	const std::string older = folder + OLDER_AUTOSAVE + EXTENSION;
	// The new autosave is written whole before any older one moves.
	if (!CWholeFile::WriteTemporary(autosave, WriteText(*CGameState::GetInstance()), error))
		return false;
	// The older file moves first, so that its name is free when the last autosave takes it. After
	// autosaves A, B and C, "autosave" holds C, "oldautosave" B and "olderautosave" A.
	if (CVirtualFileSystem::FileExists(autosave))
	{
		if (CVirtualFileSystem::FileExists(old))
			CWholeFile::Move(old, older);
		CWholeFile::Move(autosave, old);
	}
	if (!CWholeFile::MoveIntoPlace(autosave, error))
		return false;
	LogSaved(autosave);
	return true;
}

bool CSaveGameFiles::IsAutosaveDue(int setting, const CDate& date)
{
	constexpr int monthsPerHalfYear = 6;
	constexpr int yearsPerFiveYears = 5;
	switch (setting)
	{
	case AUTOSAVE_MONTHLY:
		return true;
	case AUTOSAVE_HALFYEAR:
		// Months count from 0, so the remainder is 0 for January (0) and July (6).
		return date.GetMonth() % monthsPerHalfYear == 0;
	case AUTOSAVE_YEARLY:
		return date.GetMonth() == 0;
	case AUTOSAVE_FIVE_YEAR:
		return date.GetMonth() == 0 && date.GetYear() % yearsPerFiveYears == 0;
	default:
		return false;
	}
}
