#include "country/GoBankruptCommand.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CGoBankruptCommand::CGoBankruptCommand()
	: CCommand(KEYWORD_GO_BANKRUPT)
{
}

CGoBankruptCommand::CGoBankruptCommand(const CCountryTag& country)
	: CCommand(KEYWORD_GO_BANKRUPT)
	, m_Country(country)
{
}

void CGoBankruptCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_COUNTRY, m_Country.GetText());
}

void CGoBankruptCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_COUNTRY)
		m_Country = NCommandFields::ReadCountry(reader);
	else
		CCommand::ReadMember(reader, keyword);
}

bool CGoBankruptCommand::IsValid() const
{
	return NCommandFields::IsRealCountry(m_Country);
}

void CGoBankruptCommand::Execute()
{
	m_Country.GetCountry()->GoBankrupt();
}

CCommand* CGoBankruptCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}

bool CGoBankruptCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->MayActForCountry(machine, m_Country);
}
