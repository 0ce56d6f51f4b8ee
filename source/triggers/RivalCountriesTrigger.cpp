#include "triggers/RivalCountriesTrigger.h"

#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "rules/Localise.h"

namespace
{
const std::vector<CCountryAI::SCountryWish>* RivalsOf(const CScriptScope& scope)
{
	const CCountry* country = scope.FindCountry();
	return country ? &country->GetCountryAI().GetRivals() : nullptr;
}
}

bool CRivalCountriesTrigger::VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const
{
	const auto* rivals = RivalsOf(scope);
	return rivals && VisitCountries(*rivals, WishCountry, copy, visit);
}

std::string CRivalCountriesTrigger::GetLabel(CScriptScope&) const
{
	return Localise("RIVAL_COUNTRY_STARTS");
}

std::string CRivalCountriesTrigger::GetBlockTooltip(CScriptScope& scope, bool negated, int depth) const
{
	if (IsRandomLogEnabled())
		return GetRivalListing(scope, negated, depth);
	return CIteratingScopeTrigger::GetBlockTooltip(scope, negated, depth);
}

std::string CRivalCountriesTrigger::GetRivalListing(CScriptScope& scope, bool negated, int depth) const
{
	const auto* rivals = RivalsOf(scope);
	if (!rivals)
		return std::string();
	std::string text;
	for (const CCountryAI::SCountryWish& rival : *rivals)
	{
		CScriptScope copy(scope);
		copy.SetCountry(rival.country);
		// The listing stars a rival red when the whole block holds for it.
		text += EvaluateChildren(copy) ? "(\xA7R*\xA7W)" : "(\xA7G*\xA7W)";
		text += "(";
		text += rival.country.GetLetters();
		text += ") >>> \n";
		text += GetChildrenTooltip(scope, negated, depth + 1);
		text += "\n";
	}
	return text;
}
