#include "rules/RebelFaction.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

void CRebelFaction::AddArmy(const CIdPair& army)
{
	if (!HasArmy(army))
		m_Armies.push_back(army);
}

bool CRebelFaction::HasArmy(const CIdPair& army) const
{
	return std::find(m_Armies.begin(), m_Armies.end(), army) != m_Armies.end();
}

void CRebelFaction::WriteMembers(CScriptWriter& writer) const
{
	for (const CIdPair& army : m_Armies)
		writer.WriteId(KEYWORD_ARMY, army);
}

void CRebelFaction::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_ARMY)
	{
		CPersistent::ReadMember(reader, keyword);
		return;
	}
	CIdPair army;
	if (reader.ReadId(army))
		AddArmy(army);
}
