// The province on the map: the colours of the map modes that colour it by its own rules.
#include "map/Province.h"

#include "core/Random.h"
#include "country/Country.h"
#include "diplomacy/Agreement.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "graphics/Color.h"
#include "map/CityConnectionDatabase.h"
#include "rules/Defines.h"
#include "rules/RebelTypeDatabase.h"

#include <algorithm>

namespace
{
// The neutral colour, used where a map mode has no value to show.
const CColor MAP_GREY(0.5f, 0.5f, 0.5f, 1.0f);

// The country of a tag that names one; null for "---", "XXX" and tags no country answers to.
CCountry* MapColourCountry(const CCountryTag& tag)
{
	return tag.IsValid() ? tag.GetCountry() : nullptr;
}

// A red-to-green scale: red up to the first steps, then green growing with the value up to its top.
CColor ScaleColour(float value, float top)
{
	// Green runs from 0.24 to 0.99: a value of 15 with a top of 30 gives 0.5 * 0.75 + 0.24 =
	// 0.615, and values above the top stay at 0.99.
	return CColor(0.0f, std::min(value / top, 1.0f) * 0.75f + 0.24f, 0.0f, 1.0f);
}
}

CColor CProvince::GetFortColour() const
{
	// A city's first fort level is not counted, so a city at level 1 gets the dull red below and a
	// city at level 2 is coloured like another province at level 1.
	const int level = GetFortLevel() - (IsCity() ? 1 : 0);
	if (level < 1)
		return IsCity() ? CColor(0.5f, 0.2f, 0.2f, 1.0f) : MAP_GREY;
	const float f = static_cast<float>(level);
	// Each level moves a quarter from blue to green: level 1 gives green 0.45 and blue 0.75, level
	// 3 gives 0.95 and 0.25. From level 4 on the limits 0.99 and 0.01 hold.
	return CColor(0.1f, std::min(0.2f + f * 0.25f, 0.99f), std::max(1.0f - f * 0.25f, 0.01f), 1.0f);
}

CColor CProvince::GetPlainColour() const
{
	return MAP_GREY;
}

CColor CProvince::GetCityGroupColour() const
{
	const CCityConnectionDatabase* cities = CCityConnectionDatabase::GetInstance();
	// A city stands for itself and other provinces for the city they are connected to; -1, also
	// used when there is no database, gives white.
	const int city = IsCity() ? GetId() : cities != nullptr ? cities->GetCityOf(GetId()) : -1;
	if (city == -1)
		return CColor(1.0f, 1.0f, 1.0f, 1.0f);
	CRandom random;
	// Seeding with the city's id gives the city and its connected provinces the same colour at
	// every call.
	random.seed = static_cast<std::uint32_t>(city);
	// The draws are stored one by one because C++ does not fix the order in which constructor
	// arguments are evaluated.
	const float first = random.GetNextFloat();
	const float second = random.GetNextFloat();
	const float third = random.GetNextFloat();
	return CColor(third, second, first, 1.0f);
}

CColor CProvince::GetDiplomacyColour() const
{
	const CColor start = IsLand() ? MAP_GREY : CColor(0.2f, 0.263f, 0.337f, 1.0f);
	const CCountryTag& viewer = CGameState::GetInstance()->GetPlayerTag();
	if (viewer.IsValid() && GetOwner() == viewer)
		return CColor(0.1f, 0.66f, 0.1f, 1.0f);
	const CCountry* owner = MapColourCountry(GetOwner());
	if (owner == nullptr || !viewer.IsValid())
		return start;
	const CRelation* relation = owner->GetRelation(viewer.GetIndex());
	if (relation == nullptr)
		return start;
	// The first match decides, so the order of these tests is a ranking: a co-belligerent or
	// vassal agreement hides a war, and a war hides a guarantee.
	if (relation->IsCoBelligerent())
		return CColor(0.1f, 0.7f, 0.5f, 1.0f);
	if (relation->HasVassalAgreement())
		return CColor(0.1f, 0.8f, 0.1f, 1.0f);
	if (owner->IsInCoalitionWith(viewer))
		return CColor(0.1f, 0.7f, 0.4f, 1.0f);
	if (relation->GetWar() != nullptr)
		return CColor(0.7f, 0.1f, 0.1f, 1.0f);
	// Blue when the viewer is the agreement's first party, yellow when it is the other one.
	if (const CAgreement* guarantee = relation->GetGuaranteeAgreement())
		return guarantee->GetFirst() == viewer ? CColor(0.3f, 0.3f, 0.7f, 1.0f) : CColor(0.7f, 0.7f, 0.2f, 1.0f);
	return start;
}

// Shows the player's own tax income, and for a country whose overlord is the player, its reduced
// province tax on the capital alone. Everything else is grey.
CColor CProvince::GetIncomeColour() const
{
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	const CCountry* owner = MapColourCountry(GetOwner());
	if (owner == nullptr || !player.IsValid())
		return MAP_GREY;
	CFixedPoint value;
	if (GetOwner() == player)
		value = GetTaxIncome();
	else if (owner->GetOverlordTag() == player && owner->GetCapital() == GetId())
		value = owner->GetProvinceTaxIncome() * NDiplomacy::VASSAL_TAX_PENALTY;
	else
		return MAP_GREY;
	if (value <= CFixedPoint())
		return MAP_GREY;
	if (value < CFixedPoint(1))
		return CColor(0.5f, 0.0f, 0.0f, 1.0f);
	if (value < CFixedPoint::FromRaw(2500))
		return CColor(0.9f, 0.0f, 0.0f, 1.0f);
	if (value < CFixedPoint(5))
		return CColor(0.9f, 0.9f, 0.0f, 1.0f);
	// Only values from 5 up get here, so green starts at 5 / 30 * 0.75 + 0.24 = 0.365.
	return ScaleColour(value.ToFloat(), 30.0f);
}

CColor CProvince::GetManpowerColour() const
{
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	if (!player.IsValid() || !(GetOwner() == player))
		return MAP_GREY;
	const float manpower = GetTotalManpower().ToFloat();
	if (manpower <= 0.0f)
		return MAP_GREY;
	if (manpower < 200.0f)
		return CColor(0.9f, 0.2f, 0.0f, 1.0f);
	if (manpower < 500.0f)
		return CColor(0.9f, 0.9f, 0.0f, 1.0f);
	// Starts at 500 / 5000 * 0.75 + 0.24 = 0.315 and stops growing at 5000.
	return ScaleColour(manpower, 5000.0f);
}

CColor CProvince::GetRevoltRiskColour() const
{
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	if (!player.IsValid() || !(GetOwner() == player))
		return MAP_GREY;
	// The share is capped at 0.5, which a revolt risk of 10 reaches; higher risks look the same.
	const float risk = std::min(GetRevoltRisk().ToFloat() / 20.0f, 0.5f);
	const float red = 0.1f + risk;
	float green = 0.6f - risk;
	// Red passes green above a risk of about 5. If no rebel type can be picked, green is raised to
	// match and the province turns yellowish: risk 8 gives red 0.5 and green 0.2, or 0.5 for both.
	if (red > green && CRebelTypeDatabase::GetInstance()->PickRebelType(*this) == nullptr)
		green = red;
	return CColor(red, green, 0.1f, 1.0f);
}
