#include "country/RallyPoint.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

namespace
{
// Rally points of a save or a peer name at most this many units on their way.
constexpr std::size_t MAX_UNITS = 4096;
}

void CRallyPoint::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteInt(KEYWORD_PROVINCE_ID, m_Province);
	writer.WriteBool(KEYWORD_MERGE_AT_RALLY_POINT, m_Merge);
	for (const CIdPair& unit : m_Units)
		writer.WriteId(KEYWORD_UNIT, unit);
	writer.WriteBool(KEYWORD_IS_NAVAL, m_Naval);
}

void CRallyPoint::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_PROVINCE_ID:
		reader.ReadInt(m_Province);
		break;
	case KEYWORD_MERGE_AT_RALLY_POINT:
		m_Merge = reader.GetValueText() == "yes";
		break;
	case KEYWORD_IS_NAVAL:
		m_Naval = reader.GetValueText() == "yes";
		break;
	case KEYWORD_UNIT:
	{
		CIdPair unit;
		if (reader.ReadId(unit) && m_Units.size() < MAX_UNITS)
			AddUnit(unit);
		break;
	}
	default:
		CPersistent::ReadMember(reader, keyword);
		break;
	}
}

void CRallyPoint::AddUnit(const CIdPair& unit)
{
	if (std::find(m_Units.begin(), m_Units.end(), unit) == m_Units.end())
		m_Units.push_back(unit);
}
