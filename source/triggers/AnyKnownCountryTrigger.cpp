/*
 * Goes through the country database and stops at the first suitable country that fulfils the
 * block.
 */
#include "triggers/AnyKnownCountryTrigger.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "rules/Localise.h"

bool CAnyKnownCountryTrigger::VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const
{
	for (const CCountry* country : CountryDatabase::GetInstance()->GetCountries())
	{
		const CCountryTag& tag = country->GetTag();
		// Owning a province is what puts a country on the map here.
		if (tag.IsRebel() || country->GetOwnedProvinces().empty() || tag.GetIndex() == scope.GetCountry().GetIndex())
			continue;
		// One copy serves every candidate, so its country is set before each visit.
		copy.SetCountry(tag);
		if (visit(copy))
			return true;
	}
	return false;
}

std::string CAnyKnownCountryTrigger::GetLabel(CScriptScope&) const
{
	return Localise("KNOWN_COUNTRY_STARTS");
}
