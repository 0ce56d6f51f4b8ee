// What the commands on one loan of a country share: the debtor and the loan it names by id. A loan that is not
// in the debtor's list makes such a command invalid.
#pragma once

#include "country/CountryTag.h"
#include "gamestate/MessageParameterList.h"
#include "network/Command.h"
#include "script/ObjectRef.h"

class CCountry;
class CLoan;

class CLoanCommand : public CCommand
{
public:
	// After the base keys: "country" and "loan" (the loan's id block).
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	bool ShouldStoreForSynch() const override { return false; }
	// The loan names a loan the country owes.
	bool IsValid() const override;
	// The machine leads the country.
	bool IsAllowedFrom(int32_t machine) const override;

	const CCountryTag& GetCountry() const { return m_Country; }

protected:
	explicit CLoanCommand(int type);
	// Without a loan the reference is empty.
	CLoanCommand(int type, const CCountryTag& country, const CLoan* loan);
	CLoanCommand(const CLoanCommand& other) = default;

	// The loan, when the country owes it; null otherwise.
	CLoan* FindLoan() const;
	// The player's message parameters with the debtor, the creditor and the messenger.
	static CMessageParameterList GetLoanParameters(const CCountry& debtor, const CLoan& loan);

private:
	CCountryTag m_Country;
	CObjectRef m_Loan;
};
