/*
 * Draws one other country and runs or describes the children in its scope. Both paths go through
 * Choose, so each description uses the scope's generator just as an execution does.
 */
#include "effects/RandomCountryEffect.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "effects/ScriptScope.h"

bool CRandomCountryEffect::Choose(CScriptScope& scope, CScriptScope& chosen)
{
	m_Candidates.clear();
	for (const CCountry* country : CountryDatabase::GetInstance()->GetCountries())
	{
		// A country without provinces counts as not existing. It and the scope's own country are
		// dropped before the limit is tested.
		if (country->GetNumOwnedProvinces() == 0 || country->GetTag().GetIndex() == scope.GetCountry().GetIndex())
			continue;
		CScriptScope copy(scope);
		copy.SetCountry(country->GetTag());
		if (LimitHolds(copy))
			m_Candidates.push_back(country->GetTag());
	}
	if (m_Candidates.empty())
		return false;
	// The draw precedes the copy, so chosen starts from the scope as the draw left it. With no
	// candidates nothing is drawn.
	const size_t index = DrawIndex(scope, m_Candidates.size());
	chosen = scope;
	chosen.SetCountry(m_Candidates[index]);
	return true;
}

void CRandomCountryEffect::Execute(CScriptScope& scope, int flag)
{
	CScriptScope chosen;
	if (Choose(scope, chosen))
		RunChildren(chosen, flag);
}

std::string CRandomCountryEffect::Describe(CScriptScope& scope, int depth, const std::string& pending, int flag)
{
	CScriptScope chosen;
	if (!Choose(scope, chosen))
		return std::string();
	return ScopeHeader(chosen.GetCountry().GetName()) + DescribeChildren(chosen, depth + 1, pending, flag);
}
