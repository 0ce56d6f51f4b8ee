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
	: CCommand(type)
{
}

CLoanCommand::CLoanCommand(int type, const CCountryTag& country, const CLoan* loan)
	: CCommand(type)
	, m_Country(country)
	, m_Loan(loan, std::string())
{
}

void CLoanCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_COUNTRY, m_Country.GetText());
	writer.WriteObject(KEYWORD_LOAN, m_Loan);
}

void CLoanCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_COUNTRY:
		m_Country = NCommandFields::ReadCountry(reader);
		break;
	case KEYWORD_LOAN:
		reader.ReadObject(m_Loan);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

CLoan* CLoanCommand::FindLoan() const
{
	const CCountry* country = NCommandFields::FindCountry(m_Country);
	auto* loan = dynamic_cast<CLoan*>(m_Loan.Resolve());
	return country != nullptr && country->OwesLoan(loan) ? loan : nullptr;
}

bool CLoanCommand::IsValid() const
{
	return FindLoan() != nullptr;
}

bool CLoanCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->MayActForCountry(machine, m_Country);
}

CMessageParameterList CLoanCommand::GetLoanParameters(const CCountry& debtor, const CLoan& loan)
{
	CMessageParameterList parameters;
	if (CCountry* player = NCommandFields::FindCountry(CGameState::GetInstance()->GetPlayerTag()))
		parameters.Assign(player->GetMessageParameters());
	parameters.Add("DEBTOR", debtor.GetName());
	parameters.Add("CREDITOR", loan.GetLender().GetName());
	parameters.Add("MESSENGER", Localise("MESSAGE_HEAD_CHAN"));
	return parameters;
}
