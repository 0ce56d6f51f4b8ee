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

CPauseGameCommand::CPauseGameCommand(const CPlayerInfo& player, bool forced, bool onlyToPause)
	: CCommand(KEYWORD_PAUSEGAME)
	, m_PlayerName(player.GetName())
	, m_Forced(forced)
	, m_OnlyToPause(onlyToPause)
{
}

void CPauseGameCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_NAME, m_PlayerName);
	writer.WriteBool(KEYWORD_VALUE, m_Forced);
	writer.WriteBool(KEYWORD_OPTION, m_OnlyToPause);
}

void CPauseGameCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		reader.ReadString(m_PlayerName);
		break;
	case KEYWORD_VALUE:
		reader.ReadBool(m_Forced);
		break;
	case KEYWORD_OPTION:
		reader.ReadBool(m_OnlyToPause);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

void CPauseGameCommand::Execute()
{
	CIdlerServices* idler = CGameState::GetInstance()->GetIdler();
	if (m_OnlyToPause && idler->IsPaused())
		return;
	idler->OnMultiplayerPause(m_Forced, m_PlayerName);
}

CCommand* CPauseGameCommand::Clone(std::string sourceName) const
{
	CPauseGameCommand* clone = new CPauseGameCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CPauseGameCommand::IsAllowedFrom(int32_t machine) const
{
	const CPlayerInfo* named = CGameState::GetInstance()->FindPlayerByName(m_PlayerName);
	return named != nullptr && named->GetMachineId() == machine;
}
