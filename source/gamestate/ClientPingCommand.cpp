/*
 * Carries the game date of one machine together with its id. Execute stores the date in that
 * machine's player record wherever it runs, and then, on the hosting machine alone, lets the lag
 * control choose between a pause, a slower game and no reaction.
 */
#include "gamestate/ClientPingCommand.h"

#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/LagControl.h"
#include "network/Session.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CClientPingCommand::CClientPingCommand()
	: CCommand(KEYWORD_CLIENT_PING)
{
}

CClientPingCommand::CClientPingCommand(int32_t date, int32_t machineId)
	: CCommand(KEYWORD_CLIENT_PING)
	, m_Date(date)
	, m_MachineId(machineId)
{
}

void CClientPingCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteInt(KEYWORD_DATE, m_Date);
	writer.WriteInt(KEYWORD_MACHINEID, m_MachineId);
}

void CClientPingCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_DATE)
		reader.ReadInt(m_Date);
	else if (keyword == KEYWORD_MACHINEID)
		reader.ReadInt(m_MachineId);
	else
		CCommand::ReadMember(reader, keyword);
}

void CClientPingCommand::Execute()
{
	CGameState* state = CGameState::GetInstance();
	CPlayerInfo* player = state->FindPlayer(m_MachineId);
	// Without a player record there is nowhere to keep the date and no name for the lag notice, so
	// the report is dropped.
	if (player == nullptr)
		return;
	player->SetReportedDate(CDate(m_Date));
	CIdlerServices* idler = state->GetIdler();
	const CSession* session = idler->GetSession();
	// If the other machines reacted too, one late report would lead to several pause requests or
	// speed changes.
	if (session == nullptr || !session->IsHosting())
		return;
	// Only the host gets this far, so the reported date is measured against the host's own.
	switch (CLagControl::GetInstance().React(state->GetDate(), CDate(m_Date)))
	{
	case CLagControl::REACTION_PAUSE:
		idler->RequestMultiplayerPause(true, SPauseRequest::CAUSE_LAG, player->GetName());
		idler->ShowLagNotice(*player, true);
		break;
	case CLagControl::REACTION_SLOW_DOWN:
		idler->DecreaseGameSpeed();
		idler->ShowLagNotice(*player, false);
		break;
	case CLagControl::REACTION_NONE:
		break;
	}
}

CCommand* CClientPingCommand::Clone(std::string sourceName) const
{
	CClientPingCommand* clone = new CClientPingCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CClientPingCommand::IsValid() const
{
	// Execute makes a CDate from the bare number, so a number outside the calendar has to be
	// stopped here.
	return m_MachineId > CCommand::UNKNOWN_MACHINE && CDate::IsInCalendar(m_Date);
}
