#include "triggers/RelationTrigger.h"

#include "ai/CountryAI.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/Relation.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <cstdint>

void CRelationTrigger::ReadMember(CScriptReader& reader, int keyword)
{
	const CToken& value = reader.GetValue();
	if (value.IsType(TOKEN_OPEN_BRACE) || (keyword != KEYWORD_WHO && keyword != KEYWORD_VALUE))
		reader.SkipValue();
	else if (keyword == KEYWORD_VALUE)
		m_Value = ReadLeadingInt(value);
	else if (!ReadThisOrFrom(value))
		m_Other = CountryDatabase::GetInstance()->FindTag(value.text);
}

bool CRelationTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	const CRelation* relation = country ? country->GetRelation(GetOther(scope).GetIndex()) : nullptr;
	// In 64 bits: a large value must not wrap round.
	return relation != nullptr && relation->GetValue().GetRaw() >= std::int64_t{m_Value} * 1000;
}

std::string CRelationTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return LocaliseSense("HAVE_DIPLOMATIC_RELATION", "HAVE_LESS_DIPLOMATIC_RELATION", negated) + " " +
		Highlight(std::to_string(m_Value)) + " " + Localise("WITHL") + " " + Highlight(GetOther(scope).GetName()) + "\n";
}

void CRelationTrigger::AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const
{
	const CCountryTag other = GetOther(scope);
	const CCountryTag& own = ai.GetCountry();
	if (!(scope.GetCountry() == own) && !(other == own))
		return;
	const CCountryTag& target = other == own ? scope.GetCountry() : other;
	if (negated)
		ai.AddAntagonize(target, weight);
	else
		ai.AddBefriend(target, weight);
}

CCountryTag CRelationTrigger::GetOther(const CScriptScope& scope) const
{
	return ResolveOtherCountry(scope, OTHER_CONTROLLER, m_Other);
}
