/*
 * Holds the shared work of effects that move their children into other scopes. Reading splits a
 * block into limit triggers and child effects. At run time the helpers draw one province or walk a
 * list of countries, and they move a copy of the scope, so the caller's country and province stay
 * put. Drawing a candidate does advance the caller's generator.
 */
#include "effects/ScopeEffect.h"

#include "country/Country.h"
#include "country/CountryTag.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <cstdint>

void CScopeEffect::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_LIMIT)
	{
		ReadEffect(reader, keyword);
		return;
	}
	if (reader.GetValue().IsType(TOKEN_OPEN_BRACE))
		m_Limit.Read(reader);
	else
		ReportStatement(reader, "A limit takes a block, not a value,");
}

size_t CScopeEffect::DrawIndex(CScriptScope& scope, size_t count)
{
	// The cast reads the draw as 32 unsigned bits, so the remainder is a valid index: the bits of
	// -1 are 4294967295, which among 7 candidates gives index 3.
	return static_cast<uint32_t>(scope.GetRandom().GetNext()) % count;
}

bool CScopeEffect::PickProvince(CScriptScope& scope, const std::vector<int>& candidates, CScriptScope& chosen)
{
	if (candidates.empty())
		return false;
	const size_t index = DrawIndex(scope, candidates.size());
	// Copying after the draw hands the advanced generator to the chosen scope; a copy made earlier
	// would repeat the same number on its next draw.
	chosen = scope;
	chosen.SetProvinceId(candidates[index]);
	return true;
}

std::string CScopeEffect::HighlightedHeader(const std::vector<std::string>& names)
{
	std::string joined;
	for (size_t i = 0; i < names.size(); ++i)
		joined += (i == 0 ? "\xA7Y" : ", \xA7Y") + names[i] + "\xA7W";
	return ScopeHeader(joined);
}

bool CScopeEffect::Exists(const CCountryTag& tag)
{
	const CCountry* country = tag.GetCountry();
	return country != nullptr && country->GetNumOwnedProvinces() > 0;
}

void CScopeEffect::RunForOtherCountries(const std::vector<CCountryTag>& countries, CScriptScope& scope, int flag)
{
	CScriptScope copy(scope);
	for (const CCountryTag& country : countries)
	{
		copy.SetCountry(country);
		// The limit is tested just before each country's turn, so it sees what the children
		// already did for earlier countries. The shared copy also carries its generator state from
		// one country to the next.
		if (!(country == scope.GetCountry()) && LimitHolds(copy))
			RunChildren(copy, flag);
	}
}

std::string CScopeEffect::DescribeOtherCountries(const std::vector<CCountryTag>& countries, CScriptScope& scope,
	int depth, const std::string& pending, int flag)
{
	std::string text;
	CScriptScope copy(scope);
	for (const CCountryTag& country : countries)
	{
		copy.SetCountry(country);
		if (!(country == scope.GetCountry()) && LimitHolds(copy))
			text += ScopeHeader(country.GetName()) + DescribeChildren(copy, depth, pending, flag);
	}
	return text;
}

std::vector<int> CScopeEffect::GetNeighbourProvinces(const CScriptScope& scope)
{
	std::vector<int> ids;
	const CProvince* province = scope.FindProvince();
	const CProvinceTemplate* provinceTemplate = province ? province->GetTemplate() : nullptr;
	if (provinceTemplate != nullptr)
	{
		for (const CAdjacency& border : provinceTemplate->GetAdjacencies())
			ids.push_back(border.neighbour);
	}
	return ids;
}

bool CScopeEffect::HasValidOwner(int province)
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	const CProvince* found = state ? state->FindProvince(province) : nullptr;
	return found != nullptr && found->GetOwner().IsValid();
}
