// A mission to improve relations: for some months the actor's relation towards the recipient rises each month. It
// costs prestige and needs no answer.
#pragma once

#include "diplomacy/DiplomaticAction.h"

class CIncreaseRelationAction : public CDiplomaticAction
{
public:
	CIncreaseRelationAction() = default;
	CIncreaseRelationAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date);

	// Extends the mission's end date (never shortens it) and pays the prestige.
	void Execute() override;
	// The diplomat texts, else "INCREASE_RELATION_DESC".
	std::string GetTooltip() const override;
	std::string GetDescription() const override;
	// A real recipient that is no enemy, the prestige to pay, and a relation below its maximum.
	bool CheckRules() const override;
	// A whole diplomat, and a real recipient that is no enemy.
	bool CanSend() const override;
	int GetType() const override;
	std::unique_ptr<CDiplomaticAction> Clone() const override;
	int GetAcceptance() const override { return 0; }
	bool NeedsAnswer() const override { return false; }
	const char* GetNameKey() const override { return "INCREASE"; }

protected:
	CIncreaseRelationAction(const CIncreaseRelationAction& other) = default;

private:
	bool IsFriendlyRecipient() const;
	std::string LocaliseTerms(const char* key) const;
};
