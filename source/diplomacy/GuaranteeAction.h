// A guarantee of the recipient's independence, declared by the actor: one-sided, it needs no answer and leaves a
// guarantee agreement between the two and a better relation.
#pragma once

#include "diplomacy/DiplomaticAction.h"

class CGuaranteeAction : public CDiplomaticAction
{
public:
	CGuaranteeAction() = default;
	CGuaranteeAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date);

	// The guarantee agreement from the actor to the recipient, the relation 10 points up, and the news.
	void Execute() override;
	// "HASGUARANT", "THEYGUARANT", the diplomat texts, "WEWAR", else "GUARANTDESC".
	std::string GetTooltip() const override;
	std::string GetDescription() const override;
	// Not at war with each other and no guarantee between them, either way.
	bool CheckRules() const override;
	bool CanSend() const override;
	int GetType() const override;
	std::unique_ptr<CDiplomaticAction> Clone() const override;
	int GetAcceptance() const override { return 0; }
	bool NeedsAnswer() const override { return false; }
	const char* GetNameKey() const override { return "GUARANT"; }

protected:
	CGuaranteeAction(const CGuaranteeAction& other) = default;
};
