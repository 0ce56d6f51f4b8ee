/*
 * Carries the loan reference for commands that act on one loan of a country, and saves and loads
 * it beside the base command's keys. The validity check looks the loan up through that reference
 * each time instead of keeping the result. Derived commands use the same lookup, and take their
 * message texts from the shared parameter list.
 */
#include "country/LoanCommand.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/Loan.h"
#include "gamestate/GameState.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CLoanCommand::CLoanCommand(int type)
	: CCountryCommand(type, CCountryTag())
{
}

CLoanCommand::CLoanCommand(int type, const CCountryTag& country, const CLoan* loan)
	: CCountryCommand(type, country)
	, m_Loan(loan, std::string())
{
}

void CLoanCommand::WriteMembers(CScriptWriter& writer) const
{
	CCountryCommand::WriteMembers(writer);
	writer.WriteObject(KEYWORD_LOAN, m_Loan);
}

void CLoanCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_LOAN:
		reader.ReadObject(m_Loan);
		break;
	default:
		CCountryCommand::ReadMember(reader, keyword);
		break;
	}
}

CLoan* CLoanCommand::FindLoan() const
{
	const CCountry* country = NCommandFields::FindCountry(GetCountry());
	// An id that belongs to some other kind of object fails the cast and ends as null, like a loan
	// the country does not owe.
	auto* loan = dynamic_cast<CLoan*>(m_Loan.Resolve());
	return country != nullptr && country->OwesLoan(loan) ? loan : nullptr;
}

bool CLoanCommand::IsValid() const
{
	return FindLoan() != nullptr;
}


CMessageParameterList CLoanCommand::GetLoanParameters(const CCountry& debtor, const CLoan& loan)
{
	CMessageParameterList parameters;
	// Without a player country the list holds just the three entries added below.
	if (CCountry* player = NCommandFields::FindCountry(CGameState::GetInstance()->GetPlayerTag()))
		parameters.Assign(player->GetMessageParameters());
	parameters.Add("DEBTOR", debtor.GetName());
	parameters.Add("CREDITOR", loan.GetLender().GetName());
	parameters.Add("MESSENGER", Localise("MESSAGE_HEAD_CHAN"));
	return parameters;
}
