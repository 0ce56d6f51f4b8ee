// The report of a finished naval battle: the common report with four ship classes and the final positions of
// both fleets, each against the cap its admiral could reach.
#pragma once

#include "core/FixedPoint.h"
#include "warviews/EndOfCombatPopup.h"

class CEndOfNavalCombatPopup : public CEndOfCombatPopup
{
public:
	CEndOfNavalCombatPopup(CViewContext& context, const CMessageValue& message);

protected:
	// "A_POS" with its cap fills the left position, "D_POS" the right one.
	void ApplyOwnParameter(const std::vector<const CMessageParameter*>& parameters, size_t& position) override;
	bool GetOwnTooltip(const std::string& name, CTooltipInfo& info) const override;

private:
	CFixedPoint m_LeftCap;
	CFixedPoint m_RightCap;
};
