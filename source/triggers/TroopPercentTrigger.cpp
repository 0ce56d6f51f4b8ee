/*
 * Tests what part of a combat's troop strength one sub-unit type makes up. ReadValue takes the
 * type and SetShare the threshold; Evaluate and the tooltip both work the present share out afresh
 * through GetCurrentShare.
 */
#include "triggers/TroopPercentTrigger.h"

#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "rules/SubUnitType.h"
#include "rules/SubUnitTypeCounts.h"
#include "script/Token.h"
#include "script/ValueText.h"

#include <algorithm>
#include <cstdint>

namespace
{
// Lies below the 0 to 1 range SetShare keeps, so it can't equal a threshold.
const CFixedPoint NO_SHARE = CFixedPoint::FromRaw(-1);
}

bool CTroopPercentTrigger::Evaluate(CScriptScope& scope) const
{
	if (m_Type == -1 || !scope.GetCombatContext().HasCombat())
		return false;
	const CFixedPoint share = GetCurrentShare(scope);
	return share != NO_SHARE && share >= m_Share;
}

void CTroopPercentTrigger::ReadValue(const CToken& value)
{
	const int type = GetSubUnitTypeFromToken(value.type);
	m_Type = type == SUBUNIT_TYPE_UNKNOWN ? -1 : type;
}

std::string CTroopPercentTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return Localise3(negated ? "TROOP_LESS_THAN" : "TROOP_AT_LEAST", "TROOP", LocaliseKey(GetSubUnitTypeName(m_Type)), "PERCENT",
			   FixedPointToDisplayString(m_Share * CFixedPoint(100), 1), "CURRENT", FormatPercentColoured(GetCurrentShare(scope), 2, true)) +
		"\n";
}

void CTroopPercentTrigger::SetShare(CFixedPoint share)
{
	m_Share = std::clamp(share, CFixedPoint(), CFixedPoint(1));
}

CFixedPoint CTroopPercentTrigger::GetCurrentShare(const CScriptScope& scope) const
{
	CSubUnitTypeCounts counts;
	scope.GetCombatContext().GetTypeCounts(counts);
	const int total = counts.GetTotal();
	if (total == 0 || m_Type == -1)
		return NO_SHARE;
	// Raw units are thousandths and the division cuts off: 1 of 3 gives 1000 / 3 = 333, or 0.333.
	// The product is widened to 64 bits so that large strengths don't overflow before the
	// division.
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(std::int64_t{counts.GetCurrent(m_Type)} * 1000 / total));
}
