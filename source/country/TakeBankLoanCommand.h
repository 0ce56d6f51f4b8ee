// A country borrows from the bank: a new loan of five years under an id the poster drew, so that the commands
// that repay, extend or drop it later can name it.
#pragma once

#include "core/IdPair.h"
#include "country/CountryCommand.h"

class CTakeBankLoanCommand : public CCountryCommand
{
public:
	CTakeBankLoanCommand();
	// Asks the constructor to leave the id for AssignId.
	struct SLaterId
	{
	};

	// Draws the new loan's id.
	explicit CTakeBankLoanCommand(const CCountryTag& country);
	// Without an id yet: a poster on a worker thread leaves the drawing to the thread that posts the command.
	CTakeBankLoanCommand(const CCountryTag& country, SLaterId);
	CTakeBankLoanCommand(const CTakeBankLoanCommand& other) = default;

	// After the base keys: "country" and "id".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
	// A real country below its loan limit.
	bool IsValid() const override;

	const CIdPair& GetLoanId() const { return m_Id; }
	// Draws the id unless the command has one.
	void AssignId();

private:
	CIdPair m_Id;
};
