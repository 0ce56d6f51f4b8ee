/*
 * Passes one flag to the idler of the machine that executes the command, where RequestAutosave
 * receives it as start or withdrawal; the command itself writes no save.
 */
#include "gamestate/DoAutosaveCommand.h"

#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CDoAutosaveCommand::CDoAutosaveCommand()
	: CCommand(KEYWORD_DOAUTOSAVE)
{
}

CDoAutosaveCommand::CDoAutosaveCommand(bool start)
	: CCommand(KEYWORD_DOAUTOSAVE)
	, m_Start(start)
{
}

void CDoAutosaveCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteBool(KEYWORD_START, m_Start);
}

void CDoAutosaveCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_START)
		reader.ReadBool(m_Start);
	else
		CCommand::ReadMember(reader, keyword);
}

void CDoAutosaveCommand::Execute()
{
	// GetIdler answers with a null idler when none is set, so its result needs no check here.
	CGameState::GetInstance()->GetIdler()->RequestAutosave(m_Start);
}

CCommand* CDoAutosaveCommand::Clone(std::string sourceName) const
{
	CDoAutosaveCommand* clone = new CDoAutosaveCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CDoAutosaveCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->IsHostMachine(machine);
}
