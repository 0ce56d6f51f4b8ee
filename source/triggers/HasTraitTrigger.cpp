/*
 * Resolves a trait name when the script is read, then asks the combat's leader for that trait.
 */
#include "triggers/HasTraitTrigger.h"

#include "effects/ScriptScope.h"
#include "military/Leader.h"
#include "rules/Trait.h"
#include "rules/TraitDatabase.h"
#include "script/Token.h"

bool CHasTraitTrigger::Evaluate(CScriptScope& scope) const
{
	const CLeader* leader = scope.GetCombatContext().GetLeader();
	return leader != nullptr && m_Trait != nullptr && leader->HasTrait(m_Trait);
}

void CHasTraitTrigger::ReadValue(const CToken& value)
{
	m_Trait = CTraitDatabase::GetInstance()->GetTrait(value.text);
}

std::string CHasTraitTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	if (m_Trait == nullptr || !m_Trait->IsReal())
		return std::string();
	// Neither "Y" nor "!" is a hex digit, so each escape ends at A7; a letter from A to F there
	// would join it.
	return LocaliseSense("TRAIT_IS", "TRAIT_IS_NOT", negated) + ": '\xA7Y" + m_Trait->GetLocalisedName() + "\xA7!'\n";
}
