/*
 * Raises a one-regiment army or one-squadron navy in a province. Running and describing take the
 * same path: the value gives a province, the province gives the receiving country, and the country
 * gives the brigade. A null at any of these steps ends the effect without a unit or a text, so the
 * two stay in agreement.
 */
#include "effects/AddSubUnitEffect.h"

#include "core/Log.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/Army.h"
#include "military/CombatManager.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "rules/Brigade.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/Token.h"

void CAddSubUnitEffect::ReadValue(const CToken& value)
{
	m_Current = value.IsType(KEYWORD_CURRENT);
	m_Value = m_Current ? 0 : ReadIntValue(value);
	const CGameState* state = CGameState::GetInstanceIfCreated();
	// A plain id is checked only when the game state already holds provinces; otherwise every id
	// would be reported as missing. The value is kept either way, and ResolveProvince looks it up
	// again at run time.
	if (!m_Current && !IsThis() && !IsFrom() && state != nullptr && !state->GetProvinces().empty() &&
		state->FindProvince(m_Value) == nullptr)
		ReportValue("Province " + value.text + " is not on the map; the effect does nothing,");
}

// The tag is ignored here and serves overriding classes that choose a brigade by country.
const CBrigade* CAddSubUnitEffect::GetBrigade(const CCountryTag&) const
{
	return m_Brigade;
}

CProvince* CAddSubUnitEffect::ResolveProvince(const CScriptScope& scope) const
{
	int id = m_Value;
	// THIS and FROM are taken from the root scope, while "current" uses the scope passed in, whose
	// province an enclosing effect may have changed.
	if (IsThis())
		id = scope.GetRoot().GetProvinceId();
	else if (IsFrom())
		id = scope.GetRoot().GetFromProvince();
	else if (m_Current)
		id = scope.GetProvinceId();
	const CGameState* state = CGameState::GetInstanceIfCreated();
	return state ? state->FindProvince(id) : nullptr;
}

CCountry* CAddSubUnitEffect::ResolveCountry(const CProvince& province)
{
	if (province.GetOwner().IsValid())
		return province.GetOwner().GetCountry();
	const CGameState* state = CGameState::GetInstance();
	if (!province.IsLand() && state->IsTutorial() && state->GetPlayerTag().IsValid())
		return state->GetPlayerTag().GetCountry();
	// Nobody is there to lead a unit raised in land nobody owns.
	return nullptr;
}

// Builds the sub-unit first, then the unit that holds it, each with its own id from the game
// state.
CUnit* CAddSubUnitEffect::Raise(CCountry& country, CProvince& province, const CBrigade& brigade) const
{
	CGameState* state = CGameState::GetInstance();
	const bool land = brigade.IsLand();
	auto* subUnit = new CSubUnit();
	subUnit->Create(state->NewUnitId());
	subUnit->SetName(country.GetNewRegimentName(brigade, province, false));
	subUnit->SetTemplate(&brigade);
	subUnit->SetCountry(country.GetTag());
	const CFixedPoint morale = land ? country.GetLandMorale() : country.GetNavalMorale();
	subUnit->SetMorale(morale);
	if (IsRandomLogEnabled())
		CLog("effect", __LINE__, LOG_RANDOM) << "EffectMorale" << morale.ToFloat() << std::endl;

	// The brigade alone, not the kind of province, decides between army and navy; the same flag
	// chose the morale above and picks the naming below.
	CUnit* unit = land ? static_cast<CUnit*>(new CArmy()) : static_cast<CUnit*>(new CNavy());
	unit->Create(state->NewUnitId());
	unit->SetName(country.GetNewUnitName(!land, province));
	country.AddUnit(unit);
	unit->SetLocation(&province, true);
	unit->AddSubUnits({subUnit});
	return unit;
}

void CAddSubUnitEffect::Execute(CScriptScope& scope, int)
{
	CProvince* province = ResolveProvince(scope);
	CCountry* country = province ? ResolveCountry(*province) : nullptr;
	if (country == nullptr)
		return;
	const CBrigade* brigade = GetBrigade(country->GetTag());
	if (brigade == nullptr || !brigade->IsValid())
		return;
	CUnit* unit = Raise(*country, *province, *brigade);
	// Comes last, when the unit has its country, location and sub-unit, so the combat check meets
	// a complete unit.
	CGameState::GetInstance()->GetCombatManager().CheckUnit(*unit, province);
}

std::string CAddSubUnitEffect::GetText(CScriptScope& scope, const std::string& pending, int)
{
	const CProvince* province = ResolveProvince(scope);
	const CCountry* country = province ? ResolveCountry(*province) : nullptr;
	// Where nobody receives the unit nothing is raised, and nothing is told.
	if (country == nullptr)
		return std::string();
	const CBrigade* brigade = GetBrigade(country->GetTag());
	if (brigade == nullptr || !brigade->IsValid())
		return std::string();
	const std::string where = GetProvinceName(province->GetId());
	return Line(Localise2("ADD_SUB_UNIT_EFFECT", "WHERE", "\xA7Y" + pending + where + "\xA7W", "UNIT",
						  "\xA7Y" + brigade->GetLocalisedName() + "\xA7W"));
}
