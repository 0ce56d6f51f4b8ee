/*
 * Holds a recruitable template read from script and answers questions about it from its sub-unit
 * definition. Reading goes key by key through ReadMember, so the checks on type and count see only
 * the keys that came earlier in the block. Bad types and counts are logged but kept, while an
 * unknown key or a block in place of a value marks the template broken for its reader to test.
 */
#include "rules/Brigade.h"

#include "core/Log.h"
#include "rules/Localise.h"
#include "rules/SubUnitDatabase.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <string>

CBrigade::CBrigade(std::string country)
	: m_Definition(CSubUnitDatabase::GetInstance()->GetDefinition("infantry_brigade"))
	, m_Country(std::move(country))
{
}

// The country is not written; it comes from the constructor, not from a key of the block.
void CBrigade::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_NAME, m_Name);
	writer.WriteKeywordValue(KEYWORD_TYPE, m_Definition->GetNameToken());
	writer.WriteInt(KEYWORD_COUNT, m_Count);
	writer.WriteString(KEYWORD_PICTURE, m_Picture);
}

void CBrigade::ReadMember(CScriptReader& reader, int keyword)
{
	// Every key takes a single value: a block, under any key, marks the template broken and is passed over.
	if (reader.GetValue().type == TOKEN_OPEN_BRACE)
		keyword = 0;
	switch (keyword)
	{
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	case KEYWORD_TYPE:
		ReadType(reader);
		break;
	case KEYWORD_COUNT:
		ReadCount(reader);
		break;
	case KEYWORD_PICTURE:
		m_Picture = reader.GetValue().text;
		break;
	default:
		m_Broken = true;
		reader.SkipUnexpected();
		break;
	}
}

// The definition is kept even when invalid. The message names the template only if "name" came
// before "type" in the block.
void CBrigade::ReadType(CScriptReader& reader)
{
	m_Definition = CSubUnitDatabase::GetInstance()->GetDefinition(reader.GetValue().text);
	if (!m_Definition->IsValid())
		CLog("brigadedatabase", __LINE__, LOG_ERROR) << "Broken type for brigade: " << m_Name << Where(reader) << std::endl;
}

// Both tests only log, and the count stays as read: 999 men are reported and 1000 are not, 6 ships
// are reported and 5 are not.
void CBrigade::ReadCount(CScriptReader& reader)
{
	reader.ReadInt(m_Count);
	// Tested against the definition known so far: a count before the type meets "infantry_brigade".
	if (m_Definition->IsLand() && m_Count < 1000)
		CLog("brigadedatabase", __LINE__, LOG_ERROR) << "Brigade with less than 1000 men: " << m_Name << Where(reader)
													 << std::endl;
	if (m_Definition->IsNaval() && m_Count > 5)
		CLog("brigadedatabase", __LINE__, LOG_ERROR) << "Squadron with more than 5 ships" << m_Name << Where(reader)
													 << std::endl;
}

std::string CBrigade::Where(const CScriptReader& reader)
{
	return " in file: " + reader.GetFileName() + " near line: " + std::to_string(reader.GetLine());
}

int CBrigade::GetType() const
{
	return m_Definition->GetType();
}

bool CBrigade::IsLand() const
{
	return m_Definition->IsLand();
}

bool CBrigade::IsNaval() const
{
	return m_Definition->IsNaval();
}

CFixedPoint CBrigade::GetSpeed() const
{
	return m_Definition->GetSpeed();
}

std::string CBrigade::GetLocalisedName() const
{
	return LocaliseKey(m_Name);
}
