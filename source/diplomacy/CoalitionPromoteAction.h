// The actor offers the recipient the lead of a coalition: the one they share and the actor leads, the actor's
// own (which the recipient then joins), or a new one against the target the actor would choose.
#pragma once

#include "diplomacy/DiplomaticAction.h"

class CCoalitionPromoteAction : public CDiplomaticAction
{
public:
	CCoalitionPromoteAction() = default;
	CCoalitionPromoteAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date);

	// Accepted, the recipient leads; a declined or new request changes nothing.
	void Execute() override;
	std::string GetTooltip() const override;
	std::string GetDescription() const override;
	// No vassal on either side; the actor leads the recipient's coalition, or the two may form one.
	bool CheckRules() const override;
	bool CanSend() const override;
	int GetType() const override;
	std::unique_ptr<CDiplomaticAction> Clone() const override;
	// The computer's judgement comes with its evaluation of requests; until then it declines.
	int GetAcceptance() const override { return 0; }
	bool NeedsAnswer() const override { return true; }
	const char* GetNameKey() const override { return "COALITION_PROMOTE"; }

protected:
	CCoalitionPromoteAction(const CCoalitionPromoteAction& other) = default;

private:
	// The actor leads the coalition the recipient belongs to.
	bool LeadsRecipientsCoalition() const;
};
