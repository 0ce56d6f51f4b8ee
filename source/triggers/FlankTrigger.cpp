/*
 * Turns a flank word from script into an index and compares it with the flank of the scope's
 * combat.
 */
#include "triggers/FlankTrigger.h"

#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/Token.h"

bool CFlankTrigger::Evaluate(CScriptScope& scope) const
{
	const CCombatContext& context = scope.GetCombatContext();
	return context.HasCombat() && context.GetFlankIndex() == m_Flank;
}

void CFlankTrigger::ReadValue(const CToken& value)
{
	// These indices must agree with GetFlankIndex and with the order of FLANK_NAMES.
	if (value.IsType(KEYWORD_CENTER) || value.IsType(KEYWORD_CENTRE))
		m_Flank = 0;
	else if (value.IsType(KEYWORD_LEFT))
		m_Flank = 1;
	else if (value.IsType(KEYWORD_RIGHT))
		m_Flank = 2;
	else if (value.IsType(KEYWORD_RESERVES))
		m_Flank = 3;
	else
		m_Flank = NO_FLANK;
}

std::string CFlankTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	// The extra last entry belongs to NO_FLANK, so an unknown word still indexes inside the array.
	static const char* const FLANK_NAMES[NO_FLANK + 1] = {"center", "left", "right", "reserves", "center_u"};
	return Localise1(negated ? "FLANK_IS_NOT" : "FLANK_IS", "FLANK", FLANK_NAMES[m_Flank]) + "\n";
}
