// Military access offered to the recipient in the actor's own land, or taken back from it: an offer the recipient
// answers, and a revocation that takes effect at once.
#pragma once

#include "diplomacy/DiplomaticAction.h"

class COfferMilAccessAction : public CDiplomaticAction
{
public:
	COfferMilAccessAction() = default;
	// With offer set, the offer of access; without, the revocation of the access the recipient holds.
	COfferMilAccessAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date, bool offer);

	// An accepted offer opens the actor's land, a declined one costs relation, a revocation closes it.
	void Execute() override;
	std::string GetTooltip() const override;
	// "OFFERMILACCNEWDESC" or "REVOKEMILACCNEWDESC" with the recipient's name.
	std::string GetDescription() const override;
	// Not the recipient's vassal, not at war with it, a vassal recipient only while its overlord fights it;
	// offering needs that the recipient holds no access yet, revoking that it holds it.
	bool CheckRules() const override;
	bool CanSend() const override;
	int GetType() const override;
	std::unique_ptr<CDiplomaticAction> Clone() const override;
	// The recipient's chance to accept: relation, memory, trust and the actor's diplomacy. Not clamped.
	int GetAcceptance() const override;
	bool NeedsAnswer() const override { return GetAnswer() == ANSWER_PENDING && GetValue(); }
	const char* GetNameKey() const override { return GetValue() ? "OFFERMILACC" : "REVOKEMILACC"; }

protected:
	COfferMilAccessAction(const COfferMilAccessAction& other) = default;
};
