/*
 * Picks one province owned by the scope's country that passes the limit, and runs or describes the
 * children in it. Execute and Describe share Choose, so either one refills the candidate list and
 * logs an error when the scope has no country.
 */
#include "effects/RandomOwnedEffect.h"

#include "core/Log.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CRandomOwnedEffect::Choose(CScriptScope& scope, CScriptScope& chosen)
{
	m_Candidates.clear();
	const CCountry* country = scope.GetCountry().IsValid() ? scope.FindCountry() : nullptr;
	if (country == nullptr)
	{
		CLog("effect", __LINE__, LOG_ERROR) << "random_owned used in a non-country scope" << std::endl;
		return false;
	}
	for (int province : country->GetOwnedProvinces())
	{
		CScriptScope copy(scope);
		copy.SetProvinceId(province);
		if (LimitHolds(copy))
			m_Candidates.push_back(province);
	}
	return PickProvince(scope, m_Candidates, chosen);
}

void CRandomOwnedEffect::Execute(CScriptScope& scope, int flag)
{
	CScriptScope chosen;
	if (Choose(scope, chosen))
		RunChildren(chosen, flag);
}

std::string CRandomOwnedEffect::Describe(CScriptScope& scope, int depth, const std::string& pending, int flag)
{
	CScriptScope chosen;
	if (!Choose(scope, chosen))
		return std::string();
	// The header names the drawn province, so the children sit one level deeper.
	return ScopeHeader(GetProvinceName(chosen.GetProvinceId())) + DescribeChildren(chosen, depth + 1, pending, flag);
}
