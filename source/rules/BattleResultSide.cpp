/*
 * Saves one side of a battle and reads it back through the same four keywords. The leader alone is
 * optional: it is saved as an id pair and turned back into a pointer on reading, so the side
 * refers to a leader and does not own it.
 */
#include "rules/BattleResultSide.h"

#include "core/Log.h"
#include "country/CountryDatabase.h"
#include "military/FlankLeaderEntry.h"
#include "military/Leader.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

void CBattleResultSide::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteObject(KEYWORD_LOSSES, m_Losses);
	writer.WriteString(KEYWORD_COUNTRY, m_Country.GetText());
	writer.WriteString(KEYWORD_COMMANDER, m_Commander);
	if (m_Leader != nullptr)
		writer.WriteId(KEYWORD_LEADER, m_Leader->GetPair());
}

void CBattleResultSide::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_COUNTRY:
		m_Country = CountryDatabase::GetInstance()->FindValidTag(reader.GetValue().text);
		break;
	case KEYWORD_LOSSES:
		reader.ReadObject(m_Losses);
		break;
	case KEYWORD_COMMANDER:
		reader.ReadString(m_Commander);
		break;
	case KEYWORD_LEADER:
		// A value that yields no leader leaves m_Leader as it was, null in a fresh side.
		if (CLeader* leader = ReadLeaderValue(reader))
			m_Leader = leader;
		break;
	default:
		SkipUnknownBattleResultKey(reader);
		break;
	}
}

void SkipUnknownBattleResultKey(CScriptReader& reader)
{
	CLog("battleresult", __LINE__, LOG_ERROR) << "Unknown statement " << reader.GetKey().text << " in battleresult."
											  << std::endl;
	reader.SkipValue();
}
