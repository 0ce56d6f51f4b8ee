/*
 * Takes owning at least one province as the sign that a country exists. ReadValue stores either a
 * tag or a yes or no, and the validity of the tag decides which of the two the other methods use.
 */
#include "triggers/ExistsTrigger.h"

#include "ai/CountryAI.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/Token.h"

bool CExistsTrigger::Evaluate(CScriptScope& scope) const
{
	if (m_Tag.IsValid())
	{
		// With a tag, m_Value plays no part.
		const CCountry* country = GetCountryOf(m_Tag);
		return country != nullptr && country->GetNumOwnedProvinces() > 0;
	}
	const CCountry* country = scope.FindCountry();
	return country != nullptr && (country->GetNumOwnedProvinces() > 0) == m_Value;
}

void CExistsTrigger::ReadValue(const CToken& value)
{
	m_Value = value.IsType(KEYWORD_YES);
	// "yes" and "no" clear the tag, which sends Evaluate to the scope's country.
	m_Tag = m_Value || value.IsType(KEYWORD_NO) ? CCountryTag() : CountryDatabase::GetInstance()->FindTag(value.text);
}

std::string CExistsTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	const bool named = m_Tag.IsValid();
	// "no" turns the sense round, so "no" under a "not" reads as exists.
	const bool exists = named || m_Value ? !negated : negated;
	const CCountryTag& country = named ? m_Tag : scope.GetCountry();
	return Highlight(country.GetName()) + Localise(exists ? "EXISTS" : "DOSNT_EXISTS") + "\n";
}

void CExistsTrigger::AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const
{
	if (negated && Evaluate(scope))
		ai.AddAntagonize(m_Tag, weight);
}
