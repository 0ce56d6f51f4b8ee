// An insult: the actor lets the recipient know what it thinks of it. Relations fall, the recipient distrusts the actor
// more and the actor pays prestige; no answer is needed.
#pragma once

#include "diplomacy/DiplomaticAction.h"

class CInsultAction : public CDiplomaticAction
{
public:
	CInsultAction() = default;
	CInsultAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date);

	void Execute() override;
	// The diplomat texts, "WEWAR", else "INSULTDESC".
	std::string GetTooltip() const override;
	std::string GetDescription() const override;
	// No war between the two, and a relation above its minimum.
	bool CheckRules() const override;
	bool CanSend() const override;
	int GetType() const override;
	std::unique_ptr<CDiplomaticAction> Clone() const override;
	int GetAcceptance() const override { return 0; }
	bool NeedsAnswer() const override { return false; }
	const char* GetNameKey() const override { return "INSULT"; }

protected:
	CInsultAction(const CInsultAction& other) = default;
};
