/*
 * Reads and writes small records pairing an id, a key or a country tag with a number or a date.
 * Each WriteMembers uses the same keywords that its ReadMember accepts, so the two must change
 * together. Unknown keywords are skipped, and a member missing from the input keeps its current
 * value.
 */
#include "rules/KeyValueRecords.h"

#include "rules/DataFile.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <cctype>

// Checks only the shape of the text, not whether such a country exists: "ger" gives "GER", while
// "ge" and "g_r" give "---". Digits are allowed, and so is '-', which lets a saved "---" read back
// as itself.
std::string ReadCountryTagText(const std::string& text)
{
	if (text.size() != 3)
		return "---";
	std::string tag;
	for (char c : text)
	{
		// The casts matter because the character functions are undefined for negative char values.
		if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
			return "---";
		tag.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
	}
	return tag;
}

void CIdValue::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteInt(KEYWORD_ID, m_Id);
	writer.WriteInt(KEYWORD_VALUE, m_Value);
}

void CIdValue::ReadMember(CScriptReader& reader, int keyword)
{
	if (SkipBlockValue(reader))
		return;
	if (keyword == KEYWORD_ID)
		reader.ReadInt(m_Id);
	else if (keyword == KEYWORD_VALUE)
		reader.ReadInt(m_Value);
	else
		reader.SkipValue();
}

void CKeyedIdValue::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_KEY, m_Key);
	writer.WriteInt(KEYWORD_ID, m_Id);
	writer.WriteInt(KEYWORD_VALUE, m_Value);
}

void CKeyedIdValue::ReadMember(CScriptReader& reader, int keyword)
{
	if (SkipBlockValue(reader))
		return;
	if (keyword == KEYWORD_KEY)
		reader.ReadString(m_Key);
	else if (keyword == KEYWORD_ID)
		reader.ReadInt(m_Id);
	else if (keyword == KEYWORD_VALUE)
		reader.ReadInt(m_Value);
	else
		reader.SkipValue();
}

// The tag is stored under the same "id" keyword that CIdValue uses for a number, so the reader
// must know which record it expects.
void CTagValue::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_ID, m_Tag);
	writer.WriteInt(KEYWORD_VALUE, m_Value);
}

void CTagValue::ReadMember(CScriptReader& reader, int keyword)
{
	if (SkipBlockValue(reader))
		return;
	// The raw token text goes through ReadCountryTagText, so m_Tag becomes either a
	// three-character upper-case tag or "---".
	if (keyword == KEYWORD_ID)
		m_Tag = ReadCountryTagText(reader.GetValue().text);
	else if (keyword == KEYWORD_VALUE)
		reader.ReadInt(m_Value);
	else
		reader.SkipValue();
}

void CTagFloatValue::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_ID, m_Tag);
	writer.WriteFloat(KEYWORD_VALUE, m_Value);
}

void CTagFloatValue::ReadMember(CScriptReader& reader, int keyword)
{
	if (SkipBlockValue(reader))
		return;
	if (keyword == KEYWORD_ID)
		m_Tag = ReadCountryTagText(reader.GetValue().text);
	else if (keyword == KEYWORD_VALUE)
		reader.ReadFloat(m_Value);
	else
		reader.SkipValue();
}

void CTagDate::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_ID, m_Tag);
	// The date is saved as text and parsed again by ReadDate below.
	writer.WriteString(KEYWORD_DATE, m_Date.ToString());
}

void CTagDate::ReadMember(CScriptReader& reader, int keyword)
{
	if (SkipBlockValue(reader))
		return;
	if (keyword == KEYWORD_ID)
		m_Tag = ReadCountryTagText(reader.GetValue().text);
	else if (keyword == KEYWORD_DATE)
		reader.ReadDate(m_Date);
	else
		reader.SkipValue();
}
