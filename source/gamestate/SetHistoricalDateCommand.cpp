/*
 * Sets the game state's date and brings everything that depends on it into line. Execute resets
 * the game only when the date differs, but refreshes derived state, rendering flags and map modes
 * each time. The date travels as text and is parsed again by ReadMember.
 */
#include "gamestate/SetHistoricalDateCommand.h"

#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "rules/Settings.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace
{
// The map modes whose colours follow the date's situation.
constexpr int DATE_PROVINCE_COLOUR_MODE = 13;
constexpr int DATE_SECONDARY_COLOUR_MODE = 0;
}

CSetHistoricalDateCommand::CSetHistoricalDateCommand()
	: CCommand(KEYWORD_SETHISTORICALDATE)
{
}

CSetHistoricalDateCommand::CSetHistoricalDateCommand(const CDate& date)
	: CCommand(KEYWORD_SETHISTORICALDATE)
	, m_Date(date)
{
}

void CSetHistoricalDateCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_DATE, m_Date.ToString());
}

void CSetHistoricalDateCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_DATE)
		reader.ReadDate(m_Date);
	else
		CCommand::ReadMember(reader, keyword);
}

void CSetHistoricalDateCommand::Execute()
{
	CGameState* state = CGameState::GetInstance();
	CIdlerServices* idler = state->GetIdler();
	// Selecting the current date again skips the reset. Otherwise the date must be set first,
	// because the reset brings the game to the date in the state.
	if (state->GetDate() != m_Date)
	{
		state->SetDate(m_Date);
		idler->ResetGame(false, false);
	}
	// Runs after a possible reset and before the map modes are refreshed, so the colours are taken
	// from the new situation and not the old one.
	state->RefreshDerivedState();
	CSettings::GetInstance()->GetMapRenderingOptions().SetAllowedFlags(START_DATE_RENDER_FLAGS);
	idler->RefreshMapModes(DATE_PROVINCE_COLOUR_MODE, DATE_SECONDARY_COLOUR_MODE);
}

CCommand* CSetHistoricalDateCommand::Clone(std::string sourceName) const
{
	CSetHistoricalDateCommand* clone = new CSetHistoricalDateCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CSetHistoricalDateCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->IsHostMachine(machine);
}
