/*
 * Builds and compares the version record. File, byte and text checksums all go through AddChecksum
 * into one data value by wrapping addition, so the order of the calls does not change the result.
 * IsSameVersion compares the two values separately, while GetText shows only letters of their sum.
 */
#include "script/Version.h"

#include "core/Checksum.h"
#include "core/VirtualFileSystem.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <cstdlib>
#include <vector>

namespace
{
	// The two dot names would lead AddDirectory back into the same folder or up to its parent.
	bool IsSkippedName(const std::string& name)
	{
		return name == "." || name == ".." || name == ".svn";
	}

	// The remainder lies between -25 and 25, so its absolute value always gives A to Z, for
	// negative input too.
	char Letter(int32_t value)
	{
		return static_cast<char>('A' + std::abs(value % 26));
	}

	// The record's own text sum: the two sums over the characters each taken as a signed 8-bit value, so a character
	// from 0x80 up lowers them; they wrap as 32-bit signed values, and only a sum above 65535 is folded.
	uint32_t SignedTextChecksum(const std::string& text)
	{
		// One subtraction is enough for a, which grows by at most 127 a step. "AB" gives a = 65,
		// then 131, and b = 65, then 196, so the result is 0x008300C4.
		constexpr int32_t FOLD = 65535;
		// Two's complement wrap-around: the additions run unsigned and are read back signed.
		int32_t a = 0;
		int32_t b = 0;
		for (const char c : text)
		{
			a = static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c))));
			if (a > FOLD)
				a -= FOLD;
			b = static_cast<int32_t>(static_cast<uint32_t>(b) + static_cast<uint32_t>(a));
			if (b > FOLD)
				b -= FOLD;
		}
		return (static_cast<uint32_t>(a) << 16) | static_cast<uint32_t>(b);
	}
}

CVersion::CVersion(std::string name)
	: m_Name(std::move(name))
{
}

void CVersion::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteInt(KEYWORD_EXECUTABLE, m_Executable);
	writer.WriteInt(KEYWORD_DATA, m_Data);
	writer.WriteString(KEYWORD_NAME, m_Name);
	// Written only above zero; reading a record without it leaves the member as it was.
	if (m_MinValue > CFixedPoint())
		writer.WriteFixedPoint(KEYWORD_MINVALUE, m_MinValue);
}

void CVersion::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		reader.ReadString(m_Name, false);
		break;
	case KEYWORD_MINVALUE:
		reader.ReadFixedPoint(m_MinValue);
		break;
	case KEYWORD_EXECUTABLE:
		reader.ReadInt(m_Executable);
		break;
	case KEYWORD_DATA:
		reader.ReadInt(m_Data);
		break;
	default:
		CPersistent::ReadMember(reader, keyword);
		break;
	}
}

bool CVersion::IsSameVersion(const CVersion& other) const
{
	return m_Executable == other.m_Executable && m_Data == other.m_Data && m_Name == other.m_Name;
}

// Each letter takes the sum shifted by four more bits: 1000, 62, 3 and 0 give "MKDA". Different
// versions can share letters, since swapping the two values keeps the sum.
std::string CVersion::GetText() const
{
	const int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(m_Executable) + static_cast<uint32_t>(m_Data));
	std::string text = m_Name + " (";
	for (int shift = 0; shift <= 12; shift += 4)
		text += Letter(sum >> shift);
	return text + ")";
}

void CVersion::AddChecksum(uint32_t checksum)
{
	m_Data = static_cast<int32_t>(static_cast<uint32_t>(m_Data) + checksum);
}

void CVersion::AddFile(const std::string& path)
{
	AddChecksum(GetFileChecksum(path));
}

void CVersion::AddText(const std::string& text)
{
	AddChecksum(SignedTextChecksum(text));
}

void CVersion::AddBytes(const std::string& bytes)
{
	AddChecksum(GetTextChecksum(bytes));
}

void CVersion::AddDirectory(const std::string& folder, const std::string& suffix, bool recurse)
{
	std::vector<std::string> files;
	CVirtualFileSystem::GetFiles(folder.c_str(), files, suffix.c_str(), nullptr);
	for (const std::string& name : files)
	{
		if (!IsSkippedName(name))
			AddFile(folder + "/" + name);
	}
	// The suffix filters files only; sub-folders are entered whatever their name.
	if (!recurse)
		return;
	std::vector<std::string> folders;
	CVirtualFileSystem::GetFolders(folder.c_str(), folders);
	for (const std::string& name : folders)
	{
		if (!IsSkippedName(name))
			AddDirectory(folder + "/" + name, suffix, true);
	}
}
