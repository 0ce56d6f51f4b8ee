/*
 * Replaces the gameplay options in the game state with the list the command carries and optionally
 * writes them to disk. The list travels under the same keyword that names the command, so the
 * reader tells the two apart by the type of the value. Each machine that executes the command
 * applies the options and, if asked, saves its own settings.
 */
#include "gamestate/SetGameplayOptionsCommand.h"

#include "core/Log.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <string>

CSetGameplayOptionsCommand::CSetGameplayOptionsCommand()
	: CCommand(KEYWORD_SETGAMEPLAYOPTIONS)
{
}

CSetGameplayOptionsCommand::CSetGameplayOptionsCommand(const std::vector<int>& options, bool save)
	: CCommand(KEYWORD_SETGAMEPLAYOPTIONS)
	, m_Options(options)
	, m_Save(save)
{
}

void CSetGameplayOptionsCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteIntList(KEYWORD_SETGAMEPLAYOPTIONS, m_Options, true);
	writer.WriteBool(KEYWORD_SAVE, m_Save);
}

void CSetGameplayOptionsCommand::ReadMember(CScriptReader& reader, int keyword)
{
	// Only a braced value is the option list; the keyword with another kind of value goes to the
	// base command.
	if (keyword == KEYWORD_SETGAMEPLAYOPTIONS && reader.GetValueType() == TOKEN_OPEN_BRACE)
	{
		reader.ReadIntList(m_Options);
		// The list is read whole and then cut, so of 20 options the first 16 stay.
		if (m_Options.size() > MAX_OPTIONS)
			m_Options.resize(MAX_OPTIONS);
	}
	else if (keyword == KEYWORD_SAVE)
		reader.ReadBool(m_Save);
	else
		CCommand::ReadMember(reader, keyword);
}

void CSetGameplayOptionsCommand::Execute()
{
	CGameState* state = CGameState::GetInstance();
	CGameplaySettings& settings = state->GetGameplaySettings();
	settings.SetOptions(m_Options);
	std::string error;
	// The options are set first, so the saved settings include them. A failed save is only logged,
	// and the new options stay in force.
	if (m_Save && !settings.Save(error))
		CLog("setgameplayoptions", __LINE__, LOG_ERROR) << error << std::endl;
	state->GetIdler()->OnNewDay();
}

CCommand* CSetGameplayOptionsCommand::Clone(std::string sourceName) const
{
	CSetGameplayOptionsCommand* clone = new CSetGameplayOptionsCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CSetGameplayOptionsCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->IsHostMachine(machine);
}
