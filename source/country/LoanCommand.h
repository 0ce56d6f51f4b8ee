// What the commands on one loan of a country share: the debtor and the loan it names by id. A loan that is not
// in the debtor's list makes such a command invalid.
#pragma once

#include "country/CountryCommand.h"
#include "gamestate/MessageParameterList.h"
#include "script/ObjectRef.h"

class CCountry;
class CLoan;

class CLoanCommand : public CCountryCommand
{
public:
	// After the base keys: "country" and "loan" (the loan's id block).
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The loan names a loan the country owes.
	bool IsValid() const override;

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
	CObjectRef m_Loan;
};
