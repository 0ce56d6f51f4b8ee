/*
 * Gives a country a bank loan: the debt is recorded, the money is booked as income and prestige is
 * paid for it. The loan's id travels with the command, so whoever executes it uses the id that was
 * drawn for it. It is drawn in the constructor or later by AssignId, and must be set before the
 * command is written or executed.
 */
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

// Draws no id, because ReadMember fills in the one that was written.
CTakeBankLoanCommand::CTakeBankLoanCommand()
	: CCountryCommand(KEYWORD_TAKE_BANK_LOAN, CCountryTag())
{
}

CTakeBankLoanCommand::CTakeBankLoanCommand(const CCountryTag& country)
	: CCountryCommand(KEYWORD_TAKE_BANK_LOAN, country)
{
	MakeDynamicId(m_Id);
}

CTakeBankLoanCommand::CTakeBankLoanCommand(const CCountryTag& country, SLaterId)
	: CCountryCommand(KEYWORD_TAKE_BANK_LOAN, country)
{
}

void CTakeBankLoanCommand::AssignId()
{
	// A second call changes nothing, so an id already given to others stays good.
	if (m_Id.IsNull())
		MakeDynamicId(m_Id);
}

void CTakeBankLoanCommand::WriteMembers(CScriptWriter& writer) const
{
	CCountryCommand::WriteMembers(writer);
	writer.WriteId(KEYWORD_ID, m_Id);
}

void CTakeBankLoanCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_ID:
		reader.ReadId(m_Id);
		break;
	default:
		CCountryCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CTakeBankLoanCommand::IsValid() const
{
	const CCountry* country = NCommandFields::FindCountry(GetCountry());
	return country != nullptr && NCommandFields::IsFreeId(m_Id) && country->CanTakeLoan();
}

void CTakeBankLoanCommand::Execute()
{
	CCountry& country = *GetCountry().GetCountry();
	// Interest, amount and prestige cost are read before the country changes, so the loan, the
	// booking and the message share the same terms.
	const CFixedPoint interest = country.GetLoanInterest();
	const int amount = country.GetLoanAmount();
	const CFixedPoint prestige = NCommandFields::GetLoanPrestigeCost(country);
	// The empty tag stands where a lending country would be named, since the bank lends.
	country.AddLoan(std::make_unique<CLoan>(CCountryTag(), m_Id, interest, amount, CLoan::BANK_LOAN_MONTHS, true));
	country.AddIncome(INCOME_AGREEMENTS, CFixedPoint(amount));
	country.AddPrestige(-prestige);
	CMessageParameterList parameters;
	parameters.Add("VALUE", std::to_string(amount));
	parameters.Add("PRESTIGE", FixedPointToDisplayString(prestige, 2));
	parameters.Add("INTEREST", FixedPointToDisplayString(interest, 2));
	NCommandFields::ShowToPlayer("BANKLOAN", parameters, GetCountry(), CCountryTag());
}

CCommand* CTakeBankLoanCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}
