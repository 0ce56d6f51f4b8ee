/*
 * Releases a country from the scope's country and binds it as a vassal. ReadValue settles whether
 * the target is fixed or random, Resolve turns that into a tag, and Execute checks the tag against
 * the releasable countries before it changes anything. Land is handed over first, then the
 * agreement is made and the relation raised.
 */
#include "effects/ReleaseVassalEffect.h"

#include "country/Country.h"
#include "country/RebelManager.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/VassalAgreement.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/Token.h"

#include <algorithm>
#include <cstdint>
#include <vector>

void CReleaseVassalEffect::ReadValue(const CToken& value)
{
	m_Random = value.IsType(KEYWORD_RANDOM);
	if (m_Random)
		return;
	m_Tag = ReadCountryValue(value);
	// Set when the value was neither "this" nor "from" and gave no valid tag, so Resolve then
	// draws a country.
	m_Random = !IsThis() && !IsFrom() && !m_Tag.IsValid();
}

CCountryTag CReleaseVassalEffect::Resolve(CScriptScope& scope) const
{
	if (IsThis() || IsFrom())
		return GetCountryValue(scope, m_Tag);
	if (!m_Random)
		return m_Tag;
	const CCountry* country = scope.FindCountry();
	if (country == nullptr)
		return CCountryTag();
	const auto releasable = country->GetReleasableCountries();
	// An empty list would make the modulo below divide by zero; no draw is taken in this case.
	if (releasable.empty())
		return CCountryTag();
	// Unsigned, so the index cannot be negative: a draw of 7 among 3 countries gives index 1.
	const std::uint32_t draw = static_cast<std::uint32_t>(scope.GetRandom().GetNext());
	return releasable[draw % releasable.size()].first->GetTag();
}

void CReleaseVassalEffect::Execute(CScriptScope& scope, int)
{
	const CCountryTag other = Resolve(scope);
	CCountry* country = scope.FindCountry();
	CCountry* released = other.GetCountry();
	if (country == nullptr || released == nullptr || other.IsRebel())
		return;
	// A fixed tag, "this" or "from" has not been checked by Resolve, so the list is searched for
	// each kind of target.
	const auto releasable = country->GetReleasableCountries();
	if (std::none_of(releasable.begin(), releasable.end(), [released](const auto& entry) { return entry.first == released; }))
		return;
	CGameState* state = CGameState::GetInstance();
	std::vector<int> provinces;
	for (int id : released->GetCoreProvinces())
	{
		const CProvince* province = state->FindProvince(id);
		// The capital is left out even when it is a core of the released country, so the scope's
		// country keeps it.
		if (province != nullptr && id != country->GetCapital() && province->GetOwner() == country->GetTag() &&
			province->GetController() == country->GetTag())
			provinces.push_back(id);
	}
	// A vassal without land would be nobody's partner: nothing is released then.
	if (provinces.empty())
		return;
	CRebelManager::GetInstance()->GrantIndependence(other, provinces);
	// Not deleted here: the diplomacy object is given the pointer, and the agreement is still used
	// afterwards to apply it.
	auto* vassal = new CVassalAgreement();
	vassal->Init(country->GetTag(), other, state->GetDate());
	state->GetDiplomacy().AddAgreement(vassal, true);
	vassal->Apply();
	country->SetRelation(other, NDiplomacy::RELATION_MAX);
	// Both countries have changed, so the cached data of each is marked for renewal.
	country->SetCachedDataDirty();
	released->SetCachedDataDirty();
}

std::string CReleaseVassalEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CCountryTag other = Resolve(scope);
	if (!other.IsValid() || other.IsRebel())
		return std::string();
	return Line(Localise1("RELEASE_VASSAL_EFFECT", "TARGET", other.GetName()));
}
