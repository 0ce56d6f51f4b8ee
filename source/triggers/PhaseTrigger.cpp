#include "triggers/PhaseTrigger.h"

#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/Token.h"

bool CPhaseTrigger::Evaluate(CScriptScope& scope) const
{
	const CCombatContext& context = scope.GetCombatContext();
	return m_Phase != NO_PHASE && context.HasCombat() && context.GetPhase() == m_Phase;
}

void CPhaseTrigger::ReadValue(const CToken& value)
{
	m_Phase = GetPhaseOfToken(value);
}

std::string CPhaseTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	static const char* const PHASE_KEYS[NO_PHASE] = {"PHASE_BOMBARD", "PHASE_COMBAT", "PHASE_PURSUE"};
	if (m_Phase == NO_PHASE)
		return std::string();
	return LocaliseSense("PHASE_IS", "PHASE_IS_NOT", negated) + ": '\xA7Y" + Localise(PHASE_KEYS[m_Phase]) + "\xA7!'\n";
}

int CPhaseTrigger::GetPhaseOfToken(const CToken& value)
{
	if (value.IsType(KEYWORD_BOMBARD))
		return CCombatContext::PHASE_BOMBARD;
	if (value.IsType(KEYWORD_COMBAT))
		return CCombatContext::PHASE_COMBAT;
	if (value.IsType(KEYWORD_PURSUE))
		return CCombatContext::PHASE_PURSUE;
	return NO_PHASE;
}
