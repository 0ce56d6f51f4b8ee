/*
 * Ties an overlord and its vassal together by setting or clearing the bond on both relations and
 * then having both countries work out their overlord again.
 */
#include "diplomacy/VassalAgreement.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/Relation.h"
#include "script/Keywords.h"

int CVassalAgreement::GetType() const
{
	return KEYWORD_VASSAL;
}

void CVassalAgreement::Apply()
{
	Link(this);
}

void CVassalAgreement::Remove()
{
	Link(nullptr);
}

void CVassalAgreement::Link(CAgreement* agreement) const
{
	for (CRelation* relation : {GetFirstRelation(), GetSecondRelation()})
	{
		if (relation != nullptr)
			relation->SetVassalAgreement(agreement);
	}
	// This follows the relation changes, so the countries are updated with the new links already
	// in place. Without a database, or for an invalid tag, the update is skipped.
	const CountryDatabase* database = CountryDatabase::GetInstanceIfCreated();
	for (const CCountryTag& tag : {GetFirst(), GetSecond()})
	{
		if (CCountry* country = database != nullptr && tag.IsValid() ? database->GetCountry(tag) : nullptr)
			country->UpdateOverlord();
	}
}

std::vector<CCountryTag> CVassalAgreement::FindVassals(const CCountryTag& overlord)
{
	std::vector<CCountryTag> vassals;
	const CountryDatabase* database = CountryDatabase::GetInstanceIfCreated();
	if (database == nullptr || !overlord.IsValid())
		return vassals;
	for (const CCountry* country : database->GetCountries())
	{
		// Only direct vassals match, since each country's own overlord is compared; a vassal's
		// vassal is not listed. The overlord itself is left out even if it were recorded as its
		// own.
		if (country != nullptr && country->GetTag().IsValid() && !(country->GetTag() == overlord) &&
			country->GetOverlordTag() == overlord)
			vassals.push_back(country->GetTag());
	}
	return vassals;
}
