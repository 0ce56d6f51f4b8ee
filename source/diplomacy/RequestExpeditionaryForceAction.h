// An overlord takes over one of its vassal's armies, without asking: the vassal's and the overlord's sub-units
// serve the overlord.
#pragma once

#include "diplomacy/ExpeditionaryForceAction.h"

class CRequestExpeditionaryForceAction : public CExpeditionaryForceAction
{
public:
	CRequestExpeditionaryForceAction() = default;
	CRequestExpeditionaryForceAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date, const CUnit* army);

	// The army's own and the actor's sub-units go to the actor at once.
	void Execute() override;
	std::string GetTooltip() const override;
	std::string GetDescription() const override;
	bool CheckRules() const override;
	bool CanSend() const override;
	int GetType() const override;
	std::unique_ptr<CDiplomaticAction> Clone() const override;
	bool NeedsAnswer() const override { return false; }
	const char* GetNameKey() const override { return "REQUESTEXPEDITION"; }

protected:
	CRequestExpeditionaryForceAction(const CRequestExpeditionaryForceAction& other) = default;
};
