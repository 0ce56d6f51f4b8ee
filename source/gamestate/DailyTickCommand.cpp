/*
 * Hands the host's checksum list and the repeat flag to CGameState::HourlyTick when the command is
 * executed. Both values travel as script members, so WriteMembers and ReadMember have to agree on
 * the keys and the form of each value. A clone copies both and differs in the source name it is
 * given.
 */
#include "gamestate/DailyTickCommand.h"

#include "gamestate/GameState.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CDailyTickCommand::CDailyTickCommand()
	: CCommand(KEYWORD_DAILY_TICK)
{
}

CDailyTickCommand::CDailyTickCommand(const std::vector<int32_t>& checksums, bool repeat)
	: CCommand(KEYWORD_DAILY_TICK)
	, m_Checksums(checksums)
	, m_Repeat(repeat)
{
}

void CDailyTickCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteIntList(KEYWORD_VALUE, m_Checksums, true);
	writer.WriteBool(KEYWORD_DAILY_TICK, m_Repeat);
}

void CDailyTickCommand::ReadMember(CScriptReader& reader, int keyword)
{
	// A "value" that does not open a brace block is left to the base class, like any key unknown
	// here.
	if (keyword == KEYWORD_VALUE && reader.GetValue().type == TOKEN_OPEN_BRACE)
	{
		reader.ReadIntList(m_Checksums);
		if (m_Checksums.size() > MAX_CHECKSUMS)
			m_Checksums.resize(MAX_CHECKSUMS);
	}
	else if (keyword == KEYWORD_DAILY_TICK)
	{
		reader.ReadBool(m_Repeat);
	}
	else
	{
		CCommand::ReadMember(reader, keyword);
	}
}

void CDailyTickCommand::Execute()
{
	CGameState::GetInstance()->HourlyTick(m_Checksums, m_Repeat);
}

CCommand* CDailyTickCommand::Clone(std::string sourceName) const
{
	CDailyTickCommand* clone = new CDailyTickCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CDailyTickCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->IsHostMachine(machine);
}
