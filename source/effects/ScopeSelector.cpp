/*
 * Turns a block's key into the scope its statements run in. The constructor settles province
 * numbers and country tags once, and Resolve answers those before it looks at scope words, which
 * depend on the scope passed in. Words for a single country or province clear the other half, THIS
 * and FROM replace both, and the two drawn words change the country alone.
 */
#include "effects/ScopeSelector.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/Coalition.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Unit.h"
#include "script/Keywords.h"

#include <vector>

namespace
{
CCountryTag OwnerOf(const CProvince* province)
{
	return province ? province->GetOwner() : CCountryTag();
}

int CapitalIdOfTag(const CCountryTag& tag)
{
	const CCountry* country = CountryDatabase::GetInstance()->GetCountry(tag);
	return country ? country->GetCapital() : 0;
}

int Draw(CScriptScope& scope, size_t count)
{
	// The count is a divisor and must not be 0, which is why both callers return before drawing
	// when they have nobody to choose from.
	return static_cast<int>(static_cast<uint32_t>(scope.GetRandom().GetNext()) % count);
}

// A member of the coalition of the scope's country, by a draw of the given scope's generator.
bool ResolveAlly(CScriptScope& scope, CScriptScope& result)
{
	const CCountry* country = scope.FindCountry();
	const CCoalition* coalition = country ? country->GetCoalition() : nullptr;
	if (!coalition || coalition->GetNumMembers() == 0)
		return false;
	// The province of the scope is kept here, unlike with "owner" or "overlord", so the children
	// still have it to work on.
	result.SetCountry(coalition->GetMembers()[Draw(scope, coalition->GetMembers().size())]);
	return true;
}

// The country of a unit in the province that fights a battle and is not the owner's, by a draw.
bool ResolveLocalEnemy(CScriptScope& scope, CScriptScope& result)
{
	const CProvince* province = scope.FindProvince();
	if (!province)
		return false;
	std::vector<CCountryTag> enemies;
	for (const CUnit* unit : province->GetUnits())
	{
		// A country is added once per fighting unit, which weights the draw: with two units of one
		// country and one of another, the first is entered twice among three.
		if (unit->IsInCombat() && unit->GetCountry().GetIndex() != province->GetOwner().GetIndex())
			enemies.push_back(unit->GetCountry());
	}
	if (enemies.empty())
		return false;
	result.SetCountry(enemies[Draw(scope, enemies.size())]);
	return true;
}

void SetCountryOnly(CScriptScope& result, const CCountryTag& country)
{
	result.SetCountry(country);
	result.SetProvinceId(0);
}

void SetProvinceOnly(CScriptScope& result, int province)
{
	result.SetCountry(CCountryTag());
	result.SetProvinceId(province);
}
}

CScopeSelector::CScopeSelector(const CToken& key) : m_Key(key)
{
	int number = 0;
	// Province 0 stands for no province, so a key of 0 is not taken as a number and goes on to the
	// string test.
	if (key.ParseInt(number) && number != 0)
		m_Province = number;
	else if (key.IsType(TOKEN_STRING))
		m_Country = CountryDatabase::GetInstance()->FindTag(key.text);
}

CScriptScope CScopeSelector::Resolve(CScriptScope& scope) const
{
	CScriptScope result(scope);
	if (m_Country.IsValid())
	{
		SetCountryOnly(result, m_Country);
		return result;
	}
	if (m_Province != 0)
	{
		SetProvinceOnly(result, m_Province);
		return result;
	}
	switch (m_Key.type)
	{
	case KEYWORD_THIS:
		// The root's country and province are copied as stored. Unlike GetThisCountry, this does
		// not fall back to the owner when the root has only a province.
		result.SetCountry(scope.GetRoot().GetCountry());
		result.SetProvinceId(scope.GetRoot().GetProvinceId());
		break;
	case KEYWORD_FROM:
		result.SetCountry(scope.GetFromCountry());
		result.SetProvinceId(scope.GetFromProvince());
		break;
	case KEYWORD_OWNER:
		SetCountryOnly(result, OwnerOf(scope.FindProvince()));
		break;
	case KEYWORD_CONTROLLER:
	{
		const CProvince* province = scope.FindProvince();
		SetCountryOnly(result, province ? province->GetController() : CCountryTag());
		break;
	}
	case KEYWORD_OVERLORD:
	{
		const CCountry* country = scope.FindCountry();
		SetCountryOnly(result, country ? country->GetOverlordTag() : CCountryTag());
		break;
	}
	case KEYWORD_CAPITAL_SCOPE:
	{
		// One branch yields a temporary, so the conditional makes a new tag whose life the const
		// reference extends; it does not refer into the scope.
		const CCountryTag& country = scope.GetCountry().IsValid() ? scope.GetCountry() : OwnerOf(scope.FindProvince());
		SetProvinceOnly(result, country.IsValid() ? CapitalIdOfTag(country) : 0);
		break;
	}
	case KEYWORD_SEA_ZONE:
	{
		const CProvince* province = scope.FindProvince();
		const CProvinceTemplate* provinceTemplate = province ? province->GetTemplate() : nullptr;
		SetProvinceOnly(result, provinceTemplate ? provinceTemplate->GetPortSeaZone() : 0);
		break;
	}
	case KEYWORD_ALLY:
		// Only the drawn words mark the result invalid when they find nothing. "owner" without a
		// province, for instance, gives a valid scope whose country is "---".
		if (!ResolveAlly(scope, result))
			result.SetValid(false);
		break;
	case KEYWORD_LOCAL_ENEMY:
		if (!ResolveLocalEnemy(scope, result))
			result.SetValid(false);
		break;
	default:
		result.SetUnknownKey(true);
		break;
	}
	return result;
}
