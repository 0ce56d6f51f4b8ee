/*
 * Resolves an idea name when the script is read, then asks one country for it, chosen from the
 * scope at each evaluation.
 */
#include "triggers/IdeaTrigger.h"

#include "country/Country.h"
#include "country/Idea.h"
#include "country/IdeaDatabase.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "script/Token.h"

bool CIdeaTrigger::Evaluate(CScriptScope& scope) const
{
	if (m_Idea == nullptr)
		return false;
	const CCountry* country = nullptr;
	// A valid country tag decides the choice: if its country is not found the test fails, and the
	// province's owner is not tried.
	if (scope.GetCountry().IsValid())
		country = scope.FindCountry();
	else if (const CProvince* province = scope.GetProvinceId() != 0 ? scope.FindProvince() : nullptr)
		country = GetCountryOf(province->GetOwner());
	return country != nullptr && country->HasIdea(*m_Idea);
}

void CIdeaTrigger::ReadValue(const CToken& value)
{
	m_Idea = IdeaDatabase::GetInstance()->GetIdea(value.text);
}

std::string CIdeaTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("HAVE", "HAVE_NOT", negated, m_Idea ? m_Idea->GetLocalisedName() : std::string());
}
