/*
 * Carries the tag of one country from machine to machine and, when executed, has the game state
 * hand that country to the computer. The tag is the only value added to those of the base command,
 * so writing, reading and the permission check all turn on it.
 */
#include "gamestate/AITakeControlCommand.h"

#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CAITakeControlCommand::CAITakeControlCommand()
	: CCommand(KEYWORD_AI_WILL_DO)
{
}

CAITakeControlCommand::CAITakeControlCommand(const CCountryTag& country)
	: CCommand(KEYWORD_AI_WILL_DO)
	, m_Country(country)
{
}

void CAITakeControlCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_COUNTRY, m_Country.GetText());
}

void CAITakeControlCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_COUNTRY)
		m_Country = CountryDatabase::GetInstance()->FindValidTag(std::string(reader.GetValueText()));
	else
		CCommand::ReadMember(reader, keyword);
}

void CAITakeControlCommand::Execute()
{
	CGameState::GetInstance()->HandOverToAI(m_Country);
}

CCommand* CAITakeControlCommand::Clone(std::string sourceName) const
{
	CAITakeControlCommand* clone = new CAITakeControlCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CAITakeControlCommand::IsAllowedFrom(int32_t machine) const
{
	const CGameState* state = CGameState::GetInstance();
	const CPlayerInfo* player = state->FindPlayer(machine);
	// With an invalid tag only the host passes. Without the IsValid test, a player whose own tag
	// is just as unset could compare equal and be let through.
	return state->IsHostMachine(machine) || (player != nullptr && m_Country.IsValid() && player->GetTag() == m_Country);
}
