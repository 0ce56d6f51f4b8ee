/*
 * Makes a country's bankruptcy a command: the tag given at construction is what IsValid checks,
 * and Execute hands the work over to that country.
 */
#include "country/GoBankruptCommand.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CGoBankruptCommand::CGoBankruptCommand()
	: CCountryCommand(KEYWORD_GO_BANKRUPT, CCountryTag())
{
}

CGoBankruptCommand::CGoBankruptCommand(const CCountryTag& country)
	: CCountryCommand(KEYWORD_GO_BANKRUPT, country)
{
}

bool CGoBankruptCommand::IsValid() const
{
	return NCommandFields::IsRealCountry(GetCountry());
}

void CGoBankruptCommand::Execute()
{
	// Needs a tag that leads to a country, which is what IsValid tests.
	GetCountry().GetCountry()->GoBankrupt();
}

CCommand* CGoBankruptCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}
