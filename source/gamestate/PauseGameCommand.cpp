/*
 * Carries one pause request between machines as script keys and hands it to the idler when the
 * command runs. IsValid judges the request by its content alone, while IsAllowedFrom weighs it
 * against the sending machine and the game state. Execute repeats neither test, so both belong
 * before it.
 */
#include "gamestate/PauseGameCommand.h"

#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/PlayerInfo.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CPauseGameCommand::CPauseGameCommand()
	: CCommand(KEYWORD_PAUSEGAME)
{
}

CPauseGameCommand::CPauseGameCommand(const CPlayerInfo& player, bool pause, SPauseRequest::ECause cause, const std::string& subject)
	: CCommand(KEYWORD_PAUSEGAME)
	, m_Request{player.GetName(), pause, cause, subject}
{
}

void CPauseGameCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_NAME, m_Request.playerName);
	writer.WriteBool(KEYWORD_VALUE, m_Forced);
	writer.WriteBool(KEYWORD_OPTION, m_Request.pause);
	// Without these two keys a freshly built command keeps its defaults, CAUSE_PLAYER and an empty
	// subject, so the short form reads back the same.
	if (m_Request.cause == SPauseRequest::CAUSE_PLAYER)
		return;
	writer.WriteInt(KEYWORD_TYPE, m_Request.cause);
	writer.WriteString(KEYWORD_WHO, m_Request.subject);
}

void CPauseGameCommand::ReadMember(CScriptReader& reader, int keyword)
{
	int cause = 0;
	switch (keyword)
	{
	case KEYWORD_NAME:
		reader.ReadString(m_Request.playerName);
		break;
	case KEYWORD_VALUE:
		reader.ReadBool(m_Forced);
		break;
	case KEYWORD_OPTION:
		reader.ReadBool(m_Request.pause);
		break;
	case KEYWORD_TYPE:
		reader.ReadInt(cause);
		// A number outside the enum, such as -1 or 7, becomes CAUSE_COUNT, which IsValid rejects.
		m_Request.cause = cause >= 0 && cause < SPauseRequest::CAUSE_COUNT ? static_cast<SPauseRequest::ECause>(cause) : SPauseRequest::CAUSE_COUNT;
		break;
	case KEYWORD_WHO:
		reader.ReadString(m_Request.subject);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

void CPauseGameCommand::Execute()
{
	CGameState::GetInstance()->GetIdler()->OnMultiplayerPause(m_Request);
}

CCommand* CPauseGameCommand::Clone(std::string sourceName) const
{
	CPauseGameCommand* clone = new CPauseGameCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CPauseGameCommand::IsValid() const
{
	return !m_Forced && m_Request.cause >= SPauseRequest::CAUSE_PLAYER && m_Request.cause < SPauseRequest::CAUSE_COUNT;
}

bool CPauseGameCommand::IsAllowedFrom(int32_t machine) const
{
	const CGameState* state = CGameState::GetInstance();
	const CPlayerInfo* named = state->FindPlayerByName(m_Request.playerName);
	// Tested before the cause, so even the host can pause only in the name of a player on its own
	// machine.
	if (named == nullptr || named->GetMachineId() != machine)
		return false;
	switch (m_Request.cause)
	{
	case SPauseRequest::CAUSE_PLAYER:
		// A player's pause passes at once; only a lift asks the idler about the hold.
		return m_Request.pause || CGameState::GetInstance()->GetIdler()->MayLiftPause(m_Request.playerName);
	case SPauseRequest::CAUSE_OUT_OF_SYNC:
		return m_Request.pause && m_Request.subject == m_Request.playerName;
	default:
		return state->IsHostMachine(machine);
	}
}
