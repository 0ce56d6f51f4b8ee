/*
 * Finds the neighbours of the scope's country and leaves the limit, the loop and the header to the
 * base class.
 */
#include "effects/AnyNeighborCountryEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

namespace
{
const std::vector<CCountryTag>& Neighbours(const CScriptScope& scope)
{
	// The function returns a reference, so the empty list must outlive the call.
	static const std::vector<CCountryTag> none;
	const CCountry* country = scope.GetCountry().IsValid() ? scope.FindCountry() : nullptr;
	return country ? country->GetNeighbours() : none;
}
}

void CAnyNeighborCountryEffect::Execute(CScriptScope& scope, int flag)
{
	RunForOtherCountries(Neighbours(scope), scope, flag);
}

std::string CAnyNeighborCountryEffect::Describe(CScriptScope& scope, int depth, const std::string& pending, int flag)
{
	return DescribeOtherCountries(Neighbours(scope), scope, depth + 1, pending, flag);
}
