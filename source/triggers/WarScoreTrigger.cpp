/*
 * Goes through the enemies of the scope's country and holds as soon as one war score against a
 * side's leader reaches the value. Without such an enemy it fails, even for a value of 0 or less.
 */
#include "triggers/WarScoreTrigger.h"

#include "country/Country.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "effects/ScriptScope.h"

bool CWarScoreTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	if (country == nullptr)
		return false;
	for (const CCountryTag& enemy : country->GetEnemies())
	{
		const CRelation* relation = country->GetRelation(enemy.GetIndex());
		const CWar* war = relation != nullptr ? relation->GetWar() : nullptr;
		if (war == nullptr)
			continue;
		// The first tag of each list is taken as the side's leader; the empty checks must come
		// first, as front() on an empty list is undefined.
		const bool leadsASide = (!war->GetAttackers().empty() && war->GetAttackers().front() == enemy) ||
			(!war->GetDefenders().empty() && war->GetDefenders().front() == enemy);
		if (leadsASide && IsReachedBy(war->GetWarScore(country->GetTag(), enemy)))
			return true;
	}
	return false;
}

void CWarScoreTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadFixedValue(value);
}

std::string CWarScoreTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return LocaliseSense("WARSCORE_MORE_THAN", "WARSCORE_LESS_THAN", negated) + " " +
		Highlight(FixedPointToDisplayString(m_Value, 1) + "%") + "\n";
}

bool CWarScoreTrigger::IsReachedBy(int score) const
{
	// Division truncates towards zero, so a raw -25900 asks for -25, not -26.
	return score >= m_Value.GetRaw() / 1000;
}
