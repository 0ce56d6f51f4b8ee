#include "country/Monarch.h"

#include "rules/DataFile.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace
{
constexpr int NO_RULER_SKILL = 6;

std::uint32_t& NextId()
{
	static std::uint32_t next = 1;
	return next;
}
}

CMonarch::CMonarch(const CCountryTag& country)
	: m_Country(country)
{
}

CMonarch::CMonarch(SNoRuler)
	: m_Name("No Ruler")
	, m_DIP(NO_RULER_SKILL)
	, m_MIL(NO_RULER_SKILL)
	, m_ADM(NO_RULER_SKILL)
	, m_Placeholder(true)
{
}

const CMonarch& CMonarch::GetNoRuler()
{
	static const CMonarch noRuler{SNoRuler()};
	return noRuler;
}

std::uint32_t CMonarch::GetNextId()
{
	return NextId();
}

void CMonarch::SetNextId(std::uint32_t id)
{
	NextId() = id;
}

void CMonarch::AssignNextId()
{
	Create(CIdPair(ID_TYPE, NextId()++));
}

void CMonarch::SetSkills(int dip, int mil, int adm)
{
	m_DIP = dip;
	m_MIL = mil;
	m_ADM = adm;
}

void CMonarch::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_NAME, m_Name);
	writer.WriteInt(KEYWORD_DIP, m_DIP);
	writer.WriteInt(KEYWORD_ADM, m_ADM);
	writer.WriteInt(KEYWORD_MIL, m_MIL);
	if (m_Female)
		writer.WriteKeywordValue(KEYWORD_FEMALE, KEYWORD_YES);
	CId::WriteMembers(writer);
	if (m_BirthDate.GetYear() > 2)
		writer.WriteString(KEYWORD_BIRTH_DATE, m_BirthDate.ToString());
	writer.WriteString(KEYWORD_MONARCH_PICTURE, m_MonarchPicture);
}

void CMonarch::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_ID && SkipBlockValue(reader))
		return;
	switch (keyword)
	{
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	case KEYWORD_DIP:
		reader.ReadInt(m_DIP);
		break;
	case KEYWORD_MIL:
		reader.ReadInt(m_MIL);
		break;
	case KEYWORD_ADM:
		reader.ReadInt(m_ADM);
		break;
	case KEYWORD_FEMALE:
		m_Female = reader.GetValue().type == KEYWORD_YES;
		break;
	case KEYWORD_BIRTH_DATE:
		m_BirthDate.SetFromString(reader.GetValue().text);
		break;
	case KEYWORD_MONARCH_PICTURE:
		reader.ReadString(m_MonarchPicture);
		break;
	case KEYWORD_DYNASTY:
		break;
	case KEYWORD_ID:
		ReadId(reader);
		break;
	default:
		CId::ReadMember(reader, keyword);
		break;
	}
}

void CMonarch::ReadId(CScriptReader& reader)
{
	CId::ReadMember(reader, KEYWORD_ID);
	const CIdPair pair = GetPair();
	if (pair.IsNull())
		return;
	// A copy keeps the pair without taking the entry of the monarch it copies.
	const CMonarch* existing = dynamic_cast<const CMonarch*>(FindObjectById(pair));
	if (existing != nullptr && existing != this)
		CopyValues(*existing);
	else
		Create(pair);
	if (pair.type == ID_TYPE && pair.id >= NextId())
		NextId() = pair.id + 1;
}

void CMonarch::CopyValues(const CMonarch& other)
{
	m_Name = other.m_Name;
	m_DIP = other.m_DIP;
	m_MIL = other.m_MIL;
	m_ADM = other.m_ADM;
	m_Female = other.m_Female;
	m_Country = other.m_Country;
	m_BirthDate = other.m_BirthDate;
	m_MonarchPicture = other.m_MonarchPicture;
}
