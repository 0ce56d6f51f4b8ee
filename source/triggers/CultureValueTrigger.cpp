/*
 * Holds the value shared by the culture conditions and turns it into a culture. ReadValue stores a
 * named culture at once and otherwise a mark, which GetTargetCulture resolves when asked. THIS and
 * FROM are resolved in the root scope, a province going before a country. A missing object along
 * the way gives null, which callers must test for.
 */
#include "triggers/CultureValueTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/Culture.h"
#include "rules/CultureDatabase.h"
#include "rules/RebelFaction.h"
#include "script/Keywords.h"
#include "script/Token.h"

namespace
{
const CCulture* CultureOfProvince(int id)
{
	// Does not create a game state; without one there is no culture.
	const CGameState* state = CGameState::GetInstanceIfCreated();
	const CProvince* province = state ? state->FindProvince(id) : nullptr;
	return province ? province->GetCulture() : nullptr;
}
}

void CCultureValueTrigger::ReadValue(const CToken& value)
{
	// Both members are cleared first, so that the early return below leaves nothing of an earlier
	// value.
	m_Culture = nullptr;
	m_Rebels = false;
	if (ReadThisOrFrom(value) || value.IsType(KEYWORD_CAPITAL))
		return;
	if (value.text == "REB")
		m_Rebels = true;
	else
		m_Culture = CultureDatabase::GetInstance()->GetCulture(value.text);
}

const CCulture* CCultureValueTrigger::GetThisCulture(const CScriptScope& scope)
{
	const CScriptScope& root = scope.GetRoot();
	if (root.GetProvinceId() != 0)
		return CultureOfProvince(root.GetProvinceId());
	return GetPrimaryCultureOf(root.GetCountry());
}

const CCulture* CCultureValueTrigger::GetFromCulture(const CScriptScope& scope)
{
	const CScriptScope& root = scope.GetRoot();
	// A FROM province hides the FROM country: if that province has no culture, the result is null
	// and not the country's primary culture.
	if (root.GetFromProvince() != 0)
		return CultureOfProvince(root.GetFromProvince());
	return GetPrimaryCultureOf(root.GetFromCountry());
}

const CCulture* CCultureValueTrigger::GetPrimaryCultureOf(const CCountryTag& tag)
{
	const CCountry* country = GetCountryOf(tag);
	return country ? country->GetPrimaryCulture() : nullptr;
}

const CCulture* CCultureValueTrigger::GetTargetCulture(const CScriptScope& scope) const
{
	if (IsThis())
		return GetThisCulture(scope);
	if (IsFrom())
		return GetFromCulture(scope);
	if (m_Rebels)
	{
		const CRebelFaction* faction = GetRebelFactionOf(scope);
		return faction != nullptr ? faction->GetCulture() : nullptr;
	}
	return m_Culture;
}

std::string CCultureValueTrigger::GetCultureLine(const char* key, const char* negatedKey, bool negated, const CCulture* culture)
{
	if (culture == nullptr)
		return std::string();
	return GetKeyedLine(key, negatedKey, negated, culture->GetLocalisedName());
}
