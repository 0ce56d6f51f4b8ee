// One of the actor's armies offered to a coalition partner: once accepted it serves the partner, and its regiments
// and ships keep their own country.
#pragma once

#include "diplomacy/ExpeditionaryForceAction.h"

class CSendExpeditionaryForceAction : public CExpeditionaryForceAction
{
public:
	CSendExpeditionaryForceAction() = default;
	CSendExpeditionaryForceAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date, const CUnit* army);

	// Accepted: the army's own and the partner's sub-units go to the partner; declined: only the news.
	void Execute() override;
	std::string GetTooltip() const override;
	std::string GetDescription() const override;
	bool CheckRules() const override;
	bool CanSend() const override;
	int GetType() const override;
	std::unique_ptr<CDiplomaticAction> Clone() const override;
	bool NeedsAnswer() const override { return true; }
	const char* GetNameKey() const override { return "SENDEXPEDITION"; }

protected:
	CSendExpeditionaryForceAction(const CSendExpeditionaryForceAction& other) = default;
};
