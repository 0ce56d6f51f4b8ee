#include "country/TakeBankLoanCommand.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/Ledger.h"
#include "country/Loan.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageParameterList.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <memory>

CTakeBankLoanCommand::CTakeBankLoanCommand()
	: CCommand(KEYWORD_TAKE_BANK_LOAN)
{
}

CTakeBankLoanCommand::CTakeBankLoanCommand(const CCountryTag& country)
	: CCommand(KEYWORD_TAKE_BANK_LOAN)
	, m_Country(country)
{
	MakeDynamicId(m_Id);
}

void CTakeBankLoanCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_COUNTRY, m_Country.GetText());
	writer.WriteId(KEYWORD_ID, m_Id);
}

void CTakeBankLoanCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_COUNTRY:
		m_Country = NCommandFields::ReadCountry(reader);
		break;
	case KEYWORD_ID:
		reader.ReadId(m_Id);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CTakeBankLoanCommand::IsValid() const
{
	const CCountry* country = NCommandFields::FindCountry(m_Country);
	return country != nullptr && NCommandFields::IsFreeId(m_Id) && country->CanTakeLoan();
}

void CTakeBankLoanCommand::Execute()
{
	CCountry& country = *m_Country.GetCountry();
	const CFixedPoint interest = country.GetLoanInterest();
	const int amount = country.GetLoanAmount();
	const CFixedPoint prestige = NCommandFields::GetLoanPrestigeCost(country);
	country.AddLoan(std::make_unique<CLoan>(CCountryTag(), m_Id, interest, amount, CLoan::BANK_LOAN_MONTHS, true));
	country.AddIncome(INCOME_AGREEMENTS, CFixedPoint(amount));
	country.AddPrestige(-prestige);
	CMessageParameterList parameters;
	parameters.Add("VALUE", std::to_string(amount));
	parameters.Add("PRESTIGE", FixedPointToString(prestige, 2));
	parameters.Add("INTEREST", FixedPointToString(interest, 2));
	NCommandFields::ShowToPlayer("BANKLOAN", parameters, m_Country, CCountryTag());
}

CCommand* CTakeBankLoanCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}

bool CTakeBankLoanCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->MayActForCountry(machine, m_Country);
}
