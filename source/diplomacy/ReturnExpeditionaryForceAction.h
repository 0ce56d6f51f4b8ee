// The holder of an expeditionary force hands the recipient's regiments and ships back at once.
#pragma once

#include "diplomacy/ExpeditionaryForceAction.h"

class CReturnExpeditionaryForceAction : public CExpeditionaryForceAction
{
public:
	CReturnExpeditionaryForceAction() = default;
	CReturnExpeditionaryForceAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date, const CUnit* army);

	// Only the recipient's sub-units go back to it.
	void Execute() override;
	std::string GetTooltip() const override;
	std::string GetDescription() const override;
	bool CheckRules() const override;
	bool CanSend() const override;
	int GetType() const override;
	std::unique_ptr<CDiplomaticAction> Clone() const override;
	bool NeedsAnswer() const override { return false; }
	const char* GetNameKey() const override { return "RETURNEXPEDITION"; }

protected:
	CReturnExpeditionaryForceAction(const CReturnExpeditionaryForceAction& other) = default;
};
