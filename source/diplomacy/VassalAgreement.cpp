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
	const CountryDatabase* database = CountryDatabase::GetInstanceIfCreated();
	for (const CCountryTag& tag : {GetFirst(), GetSecond()})
	{
		if (CCountry* country = database != nullptr && tag.IsValid() ? database->GetCountry(tag) : nullptr)
			country->UpdateOverlord();
	}
}
