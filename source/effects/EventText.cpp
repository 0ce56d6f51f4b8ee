/*
 * Renders a localisation key for a script scope by binding country, ruler, province and year
 * variables to one text object and localising it at the end. The root country and the FROM side
 * are bound first, then the subject country with its ruler, then the year, then the province. This
 * order matters because the first binding of a name holds. Some missing things are bound as an
 * empty text or a general word; others, such as the ruler's pronouns, are not bound at all.
 */
#include "effects/EventText.h"

#include "country/Country.h"
#include "country/Monarch.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Continent.h"
#include "map/Province.h"
#include "map/Region.h"
#include "rules/Culture.h"
#include "rules/Localise.h"
#include "rules/RebelType.h"
#include "rules/RebelTypeDatabase.h"
#include "script/TextObject.h"

namespace
{
// A text key with a female and a male form, chosen by the ruler's sex.
struct SRulerWord
{
	const char* variable;
	const char* female;
	const char* male;
};

const SRulerWord kRulerWords[] = {
	{"RULER_CAP_S_PRONOUN", "CAP_S_F_PRONOUN", "CAP_S_M_PRONOUN"},
	{"RULER_S_PRONOUN", "S_F_PRONOUN", "S_M_PRONOUN"},
	{"RULER_CAP_O_PRONOUN", "CAP_O_F_PRONOUN", "CAP_O_M_PRONOUN"},
	{"RULER_O_PRONOUN", "O_F_PRONOUN", "O_M_PRONOUN"},
	{"RULER_CAP_POSS_PRONOUN", "CAP_POSS_F_PRONOUN", "CAP_POSS_M_PRONOUN"},
	{"RULER_POSS_PRONOUN", "POSS_F_PRONOUN", "POSS_M_PRONOUN"},
	{"RULER_CAP_ADJ", "CAP_F_ADJ", "CAP_M_ADJ"},
	{"RULER_ADJ", "F_ADJ", "M_ADJ"},
};

// The province's own city name, else its name.
std::string CityName(const CProvince& province)
{
	return province.GetCityName().empty() ? province.GetName() : province.GetCityName();
}

// S: the scope's country, or the controller of the scope's province when the scope has no valid country.
const CCountry* SubjectCountry(const CScriptScope& scope)
{
	if (scope.GetCountry().IsValid())
		return scope.GetCountry().GetCountry();
	const CProvince* province = scope.FindProvince();
	if (province == nullptr || !province->GetController().IsValid())
		return nullptr;
	// The controller stands in here, not the owner, so in a province held by another country
	// COUNTRY and OWNERNAME can name different countries.
	return province->GetController().GetCountry();
}

void BindCountry(CTextObject& text, const CCountry& country)
{
	const CMonarch& ruler = country.GetMonarch();
	const bool hasRuler = ruler.IsRealMonarch();
	// The forms are chosen only for a real monarch; otherwise the pronoun and adjective variables
	// of the table stay unbound.
	if (hasRuler)
	{
		for (const SRulerWord& word : kRulerWords)
			text.AddVariable(word.variable, Localise(ruler.IsFemale() ? word.female : word.male));
	}
	text.AddVariable("COUNTRY", country.GetName());
	// The adjective's key is built from the tag: a tag text of ABC looks up ABC_ADJ.
	text.AddVariable("COUNTRY_ADJ", LocaliseKey(country.GetTag().GetText() + "_ADJ"));
	// Without a real monarch MONARCH still gets words, and they differ for the player's own
	// country.
	if (hasRuler)
		text.AddVariable("MONARCH", ruler.GetName());
	else
		text.AddVariable("MONARCH", Localise(country.GetTag() == CGameState::GetInstance()->GetPlayerTag() ? "OUR_RULER" : "THEIR_RULER"));
	text.AddVariable("MONARCHTITLE", country.GetRulerTitle());
	const CProvince* capital = CGameState::GetInstance()->FindProvince(country.GetCapital());
	text.AddVariable("CAPITAL", capital != nullptr ? capital->GetName() : std::string());
	text.AddVariable("CAPITAL_CITY", capital != nullptr ? CityName(*capital) : std::string());
	const CCulture* culture = country.GetPrimaryCulture();
	text.AddVariable("PRIMARY_CULTURE", culture != nullptr ? culture->GetLocalisedName() : std::string());
	// The front of the list is taken as the previous ruler; front() needs a list that is not
	// empty, so that check must come first.
	const auto& previous = country.GetPreviousMonarchs();
	if (!previous.empty() && previous.front()->IsRealMonarch())
		text.AddVariable("PREVIOUS_MONARCH", previous.front()->GetName());
	else
		text.AddVariable("PREVIOUS_MONARCH", Localise("A_PREVIOUS_RULER"));
}

void BindProvince(CTextObject& text, const CProvince& province, const CCountryTag& owner)
{
	text.AddVariable("PROVINCENAME", province.GetName());
	text.AddVariable("PROVINCECAPITAL", CityName(province));
	const CCulture* culture = province.GetCulture();
	text.AddVariable("PROVINCECULTURE", culture != nullptr ? culture->GetLocalisedName() : std::string());
	const CRebelType* rebels = CRebelTypeDatabase::GetInstance()->PickRebelType(province);
	text.AddVariable("LIKELYREBELS", rebels != nullptr ? rebels->GetTitle() : std::string());
	const auto& regions = province.GetRegions();
	text.AddVariable("REGIONNAME", regions.empty() ? std::string() : LocaliseKey(regions.front()->GetName()));
	const CContinent* continent = province.GetContinent();
	text.AddVariable("CONTINENTNAME", continent != nullptr ? LocaliseKey(continent->GetName()) : std::string());
	const CCountryTag& named = owner.IsValid() ? owner : province.GetOwner();
	text.AddVariable("OWNERNAME", named.IsValid() ? named.GetName() : std::string());
}
}

std::string ReplaceEventTextVariables(const std::string& key, const CScriptScope& scope, const CCountryTag& owner)
{
	CTextObject text(key);
	const CCountryTag& root = scope.GetRoot().GetCountry();
	if (root.IsValid())
		text.AddVariable("THISCOUNTRY", root.GetName());
	if (scope.GetFromCountry().IsValid())
		text.AddVariable("FROMCOUNTRY", scope.GetFromCountry().GetName());
	// Id 0 means no FROM province, so it is refused even if the lookup returns something for it.
	if (const CProvince* from = CGameState::GetInstance()->FindProvince(scope.GetFromProvince());
		from != nullptr && scope.GetFromProvince() != 0)
	{
		text.AddVariable("FROM", from->GetName());
		// Shown only where FROM names no country of its own: the first binding of a name holds.
		text.AddVariable("FROMCOUNTRY", from->GetOwner().IsValid() ? from->GetOwner().GetName() : std::string());
	}
	if (const CCountry* subject = SubjectCountry(scope))
		BindCountry(text, *subject);
	// The subtraction is done in 64 bits, and both divisions drop the remainder: one day short of
	// three full years past YEAR_ZERO gives YEAR 2.
	const int64_t days = (int64_t{CGameState::GetInstance()->GetDate().GetHours()} - CDate::YEAR_ZERO) / CDate::HOURS_PER_DAY;
	text.AddIntVariable("YEAR", static_cast<int>(days / CDate::DAYS_PER_YEAR));
	// The lookup is tried only for a nonzero id, and an id that finds no province leaves the
	// province variables unbound.
	if (scope.GetProvinceId() != 0)
	{
		if (const CProvince* province = scope.FindProvince())
			BindProvince(text, *province, owner);
	}
	return LocaliseText(text);
}

std::string GetScopeCountryName(const CScriptScope& scope)
{
	if (scope.GetCountry().IsValid())
		return scope.GetCountry().GetName();
	// Unlike SubjectCountry, this falls back to the owner rather than the controller, and to the
	// province's own name when it has no owner.
	const CProvince* province = scope.GetProvinceId() != 0 ? scope.FindProvince() : nullptr;
	if (province == nullptr)
		return std::string();
	return province->GetOwner().IsValid() ? province->GetOwner().GetName() : province->GetName();
}
