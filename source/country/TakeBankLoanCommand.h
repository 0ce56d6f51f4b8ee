// A country borrows from the bank: a new loan of five years under an id the poster drew, so that the commands
// that repay, extend or drop it later can name it.
#pragma once

#include "core/IdPair.h"
#include "country/CountryCommand.h"

class CTakeBankLoanCommand : public CCountryCommand
{
public:
	CTakeBankLoanCommand();
	// Draws the new loan's id.
	explicit CTakeBankLoanCommand(const CCountryTag& country);
	CTakeBankLoanCommand(const CTakeBankLoanCommand& other) = default;

	// After the base keys: "country" and "id".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
	// A real country below its loan limit.
	bool IsValid() const override;

	const CIdPair& GetLoanId() const { return m_Id; }

private:
	CIdPair m_Id;
};
