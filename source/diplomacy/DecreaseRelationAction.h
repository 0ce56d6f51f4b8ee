// A mission to set the recipient against the actor's coalition target: for some months the target's relation towards
// the recipient falls each month. It costs prestige and needs no answer.
#pragma once

#include "diplomacy/DiplomaticAction.h"

class CDecreaseRelationAction : public CDiplomaticAction
{
public:
	CDecreaseRelationAction() = default;
	CDecreaseRelationAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date);

	// Extends the mission's end date on the target's relation (never shortens it) and pays the prestige.
	void Execute() override;
	// The diplomat texts, else "DECREASE_RELATION_DESC".
	std::string GetTooltip() const override;
	std::string GetDescription() const override;
	// The prestige to pay, a real target other than the recipient, and its relation towards the recipient above the
	// minimum.
	bool CheckRules() const override;
	bool CanSend() const override;
	int GetType() const override;
	std::unique_ptr<CDiplomaticAction> Clone() const override;
	int GetAcceptance() const override { return 0; }
	bool NeedsAnswer() const override { return false; }
	const char* GetNameKey() const override { return "DECREASE"; }

	// The target of the actor's coalition, else the coalition target found for the actor; "---" for none.
	CCountryTag GetDecreaseTarget() const;

protected:
	CDecreaseRelationAction(const CDecreaseRelationAction& other) = default;

private:
	std::string LocaliseTerms(const char* key) const;
};
