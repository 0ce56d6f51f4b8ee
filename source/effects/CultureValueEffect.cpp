/*
 * Splits the work between reading and use: ReadValue records which word or culture was given, and
 * Resolve works out the culture for the scope at hand, since THIS and its capital depend on it.
 * Each path of Resolve either goes through Real or yields null, so derived effects need only a
 * null check.
 */
#include "effects/CultureValueEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/Culture.h"
#include "rules/CultureDatabase.h"
#include "script/Keywords.h"
#include "script/Token.h"

void CCultureValueEffect::ReadValue(const CToken& value)
{
	// The number is dropped; the call is made for the flag that IsThis reads below.
	ReadIntValue(value);
	m_Capital = value.IsType(KEYWORD_CAPITAL);
	m_Culture = nullptr;
	if (IsThis() || m_Capital)
	{
		if ((IsThis() && !m_ThisAllowed) || (m_Capital && !m_CapitalAllowed))
			ReportValue("The culture '" + value.text + "' is not used here; the effect does nothing,");
		return;
	}
	const CultureDatabase* cultures = CultureDatabase::GetInstance();
	m_Culture = cultures ? cultures->GetCulture(value.text) : nullptr;
	if (m_Culture == nullptr)
		ReportValue("Unknown culture '" + value.text + "'; the effect does nothing,");
}

namespace
{
// The placeholder "noculture" is no culture to act with.
const CCulture* Real(const CCulture* culture)
{
	return culture != nullptr && culture->IsValid() ? culture : nullptr;
}
}

const CCulture* CCultureValueEffect::Resolve(const CScriptScope& scope) const
{
	if (IsThis() && m_ThisAllowed)
	{
		const CCountry* country = scope.GetThisCountry().IsValid() ? scope.GetThisCountry().GetCountry() : nullptr;
		return country ? Real(country->GetPrimaryCulture()) : nullptr;
	}
	if (m_Capital && m_CapitalAllowed)
	{
		const CCountry* country = scope.GetThisCountry().IsValid() ? scope.GetThisCountry().GetCountry() : nullptr;
		const CGameState* state = CGameState::GetInstanceIfCreated();
		const CProvince* capital = country && state ? state->FindProvince(country->GetCapital()) : nullptr;
		return capital ? Real(capital->GetCulture()) : nullptr;
	}
	// A word still set at this point is one the keyword does not honour. With thisAllowed true and
	// capitalAllowed false, for example, "capital" passes both blocks above and ends as null.
	return IsThis() || m_Capital ? nullptr : Real(m_Culture);
}

std::string CCultureValueEffect::GetCultureText(const CCulture& culture)
{
	return "\xA7Y" + culture.GetLocalisedName() + "\xA7W";
}
