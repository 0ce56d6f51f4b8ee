/*
 * Carries a single yes/no value to the reset of the game setup. The value is written after the
 * base members, read back by its key, and handed to the idler when the command executes.
 */
#include "gamestate/ResetGameCommand.h"

#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CResetGameCommand::CResetGameCommand()
	: CCommand(KEYWORD_RESETGAME)
{
}

CResetGameCommand::CResetGameCommand(bool clear)
	: CCommand(KEYWORD_RESETGAME)
	, m_Clear(clear)
{
}

void CResetGameCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteBool(KEYWORD_CLEAR, m_Clear);
}

// Other keys go to the base class, which wrote its own members first. Without a "clear" key the
// value stays false.
void CResetGameCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_CLEAR)
		reader.ReadBool(m_Clear);
	else
		CCommand::ReadMember(reader, keyword);
}

void CResetGameCommand::Execute()
{
	CGameState::GetInstance()->GetIdler()->ResetGameSetup(m_Clear);
}

CCommand* CResetGameCommand::Clone(std::string sourceName) const
{
	CResetGameCommand* clone = new CResetGameCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CResetGameCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->IsHostMachine(machine);
}
