/*
 * Writes, reads and checks the country that a command acts for: the tag travels as text under one
 * key, and the game state decides whether the sending machine may act for it.
 */
#include "country/CountryCommand.h"

#include "country/CommandFields.h"
#include "gamestate/GameState.h"
#include "script/Keywords.h"
#include "script/ScriptWriter.h"

CCountryCommand::CCountryCommand(int type, const CCountryTag& country)
	: CCommand(type)
	, m_Country(country)
{
}

void CCountryCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_COUNTRY, m_Country.GetText());
}

void CCountryCommand::ReadMember(CScriptReader& reader, int keyword)
{
	// Keys other than the country go on to the base class, so derived commands can pass here
	// whatever they do not read themselves.
	if (keyword == KEYWORD_COUNTRY)
		m_Country = NCommandFields::ReadCountry(reader);
	else
		CCommand::ReadMember(reader, keyword);
}

bool CCountryCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->MayActForCountry(machine, m_Country);
}
