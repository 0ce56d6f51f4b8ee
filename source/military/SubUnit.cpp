/*
 * Holds the state of one regiment or ship: strength, morale, experience and the record of its end.
 * Base values come from the definition of its brigade, which is also where its full strength is
 * set, and the plain getters pass them on without country modifiers; those enter in the supply
 * capacity and the tooltip. Changes of strength and morale go through setters that keep them in
 * range, while loading writes the members directly and PostRead afterwards settles the id.
 */
#include "military/SubUnit.h"

#include "core/Log.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "rules/Brigade.h"
#include "rules/BrigadeDatabase.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/SubUnitDefinition.h"
#include "rules/SubUnitType.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/ValueText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace
{
// A hex escape takes in as many hex digits as follow it. Y, G and ! are none, so the escape ends
// by itself; a colour letter from A to F would need the string split.
const char* const YELLOW = "\xA7Y";
const char* const GREEN = "\xA7G";
const char* const END = "\xA7!";
constexpr CFixedPoint ONE = CFixedPoint(1);
// Frontage and supply are given per 1000 men.
constexpr CFixedPoint THOUSAND = CFixedPoint(1000);
constexpr CFixedPoint HALF = CFixedPoint::FromRaw(500);
// Each point of experience adds 1% to the defense shown, so 50 points give a factor of 1.5.
constexpr CFixedPoint EXPERIENCE_DEFENSE_FACTOR = CFixedPoint::FromRaw(10);

std::string Line(const char* key, const std::string& name, const std::string& value)
{
	return Localise1(key, name, value) + "\n";
}

// An obsolete key of older files: logged with its value and passed over.
void LogObsolete(CScriptReader& reader, const char* message)
{
	CLog("subunit", __LINE__, LOG_ERROR) << message << reader.GetValue().text << " in file: " << reader.GetFileName()
										 << std::endl;
}
}

// Starting from the default brigade means neither pointer is null. The definition is taken from
// the template, so m_Template must be declared before m_Definition in the class.
CSubUnit::CSubUnit()
	: m_Template(CBrigadeDatabase::GetInstance()->GetDefaultBrigade())
	, m_Definition(&m_Template->GetDefinition())
{
}

void CSubUnit::SetTemplate(const CBrigade* brigade)
{
	m_Template = brigade != nullptr ? brigade : CBrigadeDatabase::GetInstance()->GetDefaultBrigade();
	m_Definition = &m_Template->GetDefinition();
	// A new template also fills the sub-unit up to full strength. This must come last, because the
	// maximum is read from the template just set.
	m_Strength = GetMaxStrength();
}

std::string CSubUnit::GetDefinitionName() const
{
	return m_Definition->GetName();
}

bool CSubUnit::IsLand() const
{
	return m_Definition->IsLand();
}

int CSubUnit::GetType() const
{
	return m_Definition->GetType();
}

CFixedPoint CSubUnit::GetSpeed() const
{
	return m_Definition->GetSpeed();
}

CFixedPoint CSubUnit::GetAttack(int phase) const
{
	return m_Definition->GetAttack(phase);
}

CFixedPoint CSubUnit::GetDefense(int phase) const
{
	return m_Definition->GetDefense(phase);
}

int CSubUnit::GetInitiative(int phase) const
{
	return m_Definition->GetInitiative(phase);
}

int CSubUnit::GetRateOfFire(int phase) const
{
	return m_Definition->GetRateOfFire(phase);
}

CFixedPoint CSubUnit::GetBaseMorale() const
{
	return m_Definition->GetMorale();
}

CFixedPoint CSubUnit::GetEvasion() const
{
	return m_Definition->GetEvasion();
}

bool CSubUnit::IsScreen() const
{
	return m_Definition->IsScreen();
}

bool CSubUnit::IsBackRow() const
{
	return m_Definition->IsBackRow();
}

bool CSubUnit::IsGarrison() const
{
	return m_Definition->IsGarrison();
}

bool CSubUnit::IsTransport() const
{
	return m_Definition->IsTransport();
}

bool CSubUnit::HasNoCombatAttack() const
{
	return m_Definition->GetAttack(PHASE_COMBAT) <= CFixedPoint();
}

CFixedPoint CSubUnit::GetMaxStrength() const
{
	return CFixedPoint(m_Template->GetCount());
}

int CSubUnit::GetMaxStrengthInt() const
{
	return m_Template->GetCount();
}

int CSubUnit::GetStrengthInt() const
{
	// Rounds up, so a sub-unit with 0.2 men left still shows 1 and only a strength of zero shows
	// 0. The wider type keeps the added 999 from overflowing.
	return static_cast<int>((static_cast<std::int64_t>(m_Strength.GetRaw()) + 999) / 1000);
}

void CSubUnit::SetStrength(CFixedPoint strength)
{
	// Losses greater than the strength stop at 0 and reinforcements at the brigade's full count.
	// AddStrength relies on this for its range.
	m_Strength = std::clamp(strength, CFixedPoint(), std::max(GetMaxStrength(), CFixedPoint()));
}

void CSubUnit::AddStrength(CFixedPoint delta)
{
	SetStrength(m_Strength + delta);
}

CFixedPoint CSubUnit::GetEffectiveStrength(bool applyMorale) const
{
	// Morale can only weaken: 800 men count as 400 at morale 0.5 but remain 800 at 1.5.
	if (applyMorale && m_Morale < ONE)
		return m_Strength * m_Morale;
	return m_Strength;
}

CFixedPoint CSubUnit::GetMaxMorale() const
{
	const CCountry* country = m_Country.GetCountry();
	if (country == nullptr)
		return CFixedPoint();
	return IsLand() ? country->GetLandMorale() : country->GetNavalMorale();
}

void CSubUnit::SetMorale(CFixedPoint morale)
{
	// There is a floor but no ceiling here; a caller that wants an upper limit uses ChangeMorale.
	m_Morale = std::max(morale, CFixedPoint());
}

void CSubUnit::AddMorale(CFixedPoint delta)
{
	SetMorale(m_Morale + delta);
}

void CSubUnit::ChangeMorale(CFixedPoint delta, CFixedPoint maximum, bool applyUnitFactors, CFixedPoint reduction)
{
	// The factors multiply: a change of 0.3 for a moving unit, with a reduction of 0.2 and a
	// leader's bonus of 0.1, becomes 0.3 * 0.5 * 0.8 * 1.1 = 0.132. Without applyUnitFactors the
	// reduction is ignored as well.
	CFixedPoint factor = ONE;
	if (applyUnitFactors && m_Unit != nullptr)
	{
		// An unsupplied army gets nothing at all.
		if (!m_Unit->IsSupplied())
			return;
		if (m_Unit->IsMoving())
			factor = factor * HALF;
		factor = factor * (ONE - reduction);
		if (m_Unit->HasLeader())
		{
			const int key = m_Unit->IsArmy() ? MODIFIER_LAND_MORALE : MODIFIER_NAVAL_MORALE;
			factor = factor * (ONE + m_Unit->GetLeader()->GetModifier().GetValue(key));
		}
	}
	// Morale already above the maximum is pulled down to it, even by a change of zero.
	m_Morale = std::clamp(m_Morale + delta * factor, CFixedPoint(), std::max(maximum, CFixedPoint()));
}

int CSubUnit::GetExperienceLevel() const
{
	// Fractions are dropped first, so 0.9 is still level 1. Points 1 to 25 give level 2, 26 to 50
	// level 3, 51 to 75 level 4, 76 to 99 level 5, and 100 or more level 6.
	const int whole = m_Experience.GetRaw() / 1000;
	if (whole >= 100)
		return 6;
	if (whole > 75)
		return 5;
	if (whole > 50)
		return 4;
	if (whole > 25)
		return 3;
	if (whole > 0)
		return 2;
	return 1;
}

CFixedPoint CSubUnit::GetFrontage() const
{
	return GetFrontageRaw() / THOUSAND;
}

CFixedPoint CSubUnit::GetFrontageRaw() const
{
	// Not yet divided by a thousand; GetFrontage does that, so 600 men with a frontage of 1 give
	// 600 here and 0.6 there.
	return m_Definition->GetFrontage() * GetWholeStrength();
}

CFixedPoint CSubUnit::GetSupplyConsumption() const
{
	return m_Definition->GetSupply() * GetWholeStrength() / THOUSAND;
}

CFixedPoint CSubUnit::GetSupplyCapacity() const
{
	const CFixedPoint storage = m_Definition->GetSupplyStorage() * (ONE + GetCountryModifier(MODIFIER_SUPPLY_STORAGE));
	// The country's bonus enlarges only the storage part. With supply 1, storage 0.5 and a bonus
	// of 0.2, the first factor is 1 + 0.6 = 1.6, which is then scaled by thousands of men and by
	// the supply days.
	return (m_Definition->GetSupply() + storage) * (GetWholeStrength() * NMilitary::BASIC_SUPPLY_DAYS / THOUSAND);
}

int CSubUnit::GetTransportCapacity() const
{
	return IsTransport() ? NMilitary::TRANSPORT_CAPACITY : 0;
}

CFixedPoint CSubUnit::GetCountryModifier(const CCountryTag& tag, int key)
{
	const CCountry* country = tag.GetCountry();
	// A missing country or a key outside the table counts as no modifier, so callers can add the
	// answer to 1 without a test.
	if (country == nullptr || key < 0 || key >= NUM_MODIFIER_KEYS)
		return CFixedPoint();
	return country->GetModifier().GetValue(key);
}

void CSubUnit::SetKiller(const CSubUnit* killer)
{
	// A null killer clears the reference.
	m_Killer = killer != nullptr ? CObjectRef(killer, killer->GetName()) : CObjectRef();
}

void CSubUnit::AddCapturedFlag(const CSubUnit* loser)
{
	if (loser != nullptr)
		m_CapturedFlags.emplace_back(loser, loser->GetName());
}

std::string CSubUnit::GetTooltip(bool withoutTypeLine) const
{
	const int type = GetType();
	// A full regiment of 1000 men, or one ship, has the size 1.
	const CFixedPoint size = IsLand() ? m_Strength / THOUSAND : m_Strength;
	// Experience enters only the defense line below, not attack or initiative.
	const CFixedPoint experienceFactor = ONE + EXPERIENCE_DEFENSE_FACTOR * m_Experience;
	const CFixedPoint attackFactor = ONE + GetCountryModifier(GetAttackModifierKey(type));
	const CFixedPoint defenseFactor = ONE + GetCountryModifier(GetDefenseModifierKey(type));
	// Initiative is a whole number, so a fractional bonus is cut off: 1.5 adds 1.
	const int initiativeBonus = GetCountryModifier(GetInitiativeModifierKey(type)).GetRaw() / 1000;
	const CFixedPoint speed = m_Definition->GetSpeed() * (ONE + GetCountryModifier(GetSpeedModifierKey(type)));

	std::string text;
	if (!withoutTypeLine)
		text += Line("UNIT_TYPE", "TYPE", YELLOW + GetSubUnitTypeText(type) + END);
	if (IsTransport())
		text += Line("UNIT_CAN_TRANSPORT", "STATUS", std::string(GREEN) + "Yes" + END) + "\n";
	if (IsGarrison())
		text += Localise("GARRISON_UNIT") + ": " + GREEN + Localise("Yes") + END + "\n\n";
	text += Line("UNIT_MORALE", "NUM", ColouredFixedPoint(m_Definition->GetMorale() * size, 2));
	text += Line("UNIT_FRONTAGE", "NUM", ColouredFixedPoint(GetFrontage(), 2));
	text += Line("UNIT_SPEED", "NUM", ColouredFixedPoint(speed, 2)) + "\n";
	std::string attack;
	std::string defense;
	std::string initiative;
	for (int phase = 0; phase < NUM_COMBAT_PHASES; ++phase)
	{
		const char* separator = phase > 0 ? " \\ " : "";
		// An attack of 3 with a country bonus of 10% and 500 men shows 3 * 1.1 * 0.5 = 1.65. The
		// phases follow one another on a single line, parted by backslashes.
		attack += separator + ColouredFixedPoint(GetAttack(phase) * attackFactor * size, 2);
		defense += separator + ColouredFixedPoint(GetDefense(phase) * defenseFactor * experienceFactor * size, 2);
		initiative += separator + ColouredInt(GetInitiative(phase) + initiativeBonus, 'G');
	}
	text += Line("UNIT_ATTACK", "NUM", attack);
	text += Line("UNIT_DEFENSE", "NUM", defense);
	text += Line("UNIT_INITIATIVE", "NUM", initiative);
	return text;
}

void CSubUnit::WriteMembers(CScriptWriter& writer) const
{
	CId::WriteMembers(writer);
	writer.WriteString(KEYWORD_NAME, m_Name);
	writer.WriteFixedPoint(KEYWORD_MORALE, m_Morale);
	writer.WriteString(KEYWORD_COUNTRY, m_Country.GetLetters());
	writer.WriteString(KEYWORD_TEMPLATE, m_Template->GetName());
	writer.WriteFixedPoint(KEYWORD_STRENGTH, m_Strength);
	writer.WriteFixedPoint(KEYWORD_EXPERIENCE, m_Experience);
	writer.WriteString(KEYWORD_DEATH_DATE, m_DeathDate.ToString());
	writer.WriteInt(KEYWORD_DEATH_REASON, m_DeathReason);
	writer.WriteId(KEYWORD_KILLER, m_Killer.GetPair());
	writer.WriteObjectList(KEYWORD_CAPTURED_FLAGS, m_CapturedFlags);
}

void CSubUnit::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	case KEYWORD_MORALE:
		reader.ReadFixedPoint(m_Morale);
		break;
	case KEYWORD_COUNTRY:
		m_Country = CountryDatabase::GetInstance()->FindValidTag(reader.GetValue().text);
		break;
	case KEYWORD_TEMPLATE:
		ReadTemplate(reader, false);
		break;
	case KEYWORD_TYPE:
		ReadTemplate(reader, true);
		break;
	case KEYWORD_STRENGTH:
		// Read straight into the member, not through SetStrength: its limit depends on the
		// template, which may come later in the file.
		reader.ReadFixedPoint(m_Strength);
		break;
	case KEYWORD_EXPERIENCE:
		reader.ReadFixedPoint(m_Experience);
		break;
	case KEYWORD_DEATH_DATE:
		reader.ReadDate(m_DeathDate);
		break;
	case KEYWORD_DEATH_REASON:
		reader.ReadInt(m_DeathReason);
		break;
	case KEYWORD_KILLER:
	{
		CIdPair pair;
		reader.ReadId(pair);
		// Only the id pair is restored here, as only the pair is written.
		m_Killer.SetPair(pair);
		break;
	}
	case KEYWORD_CAPTURED_FLAGS:
		if (reader.GetValue().type == TOKEN_OPEN_BRACE)
			reader.ReadObjectList(m_CapturedFlags);
		else
			reader.SkipUnexpected();
		break;
	case KEYWORD_SIZE:
		LogObsolete(reader, "size not used anymore ");
		break;
	case KEYWORD_SHIP:
	case KEYWORD_REGIMENT_NAMES:
		LogObsolete(reader, "regiment and ship names not used anymore ");
		reader.SkipValue();
		break;
	case KEYWORD_HOME:
		LogObsolete(reader, "home for division not used anymore ");
		break;
	case KEYWORD_LEADER:
		LogObsolete(reader, "leader for division not used anymore ");
		reader.SkipValue();
		break;
	case KEYWORD_LEADER_NAME:
		LogObsolete(reader, "SubUnitLeader not used anymore ");
		reader.SkipValue();
		break;
	default:
		CId::ReadMember(reader, keyword);
		break;
	}
}

void CSubUnit::ReadTemplate(CScriptReader& reader, bool logUnknown)
{
	const std::string& name = reader.GetValue().text;
	const CBrigade* brigade = CBrigadeDatabase::GetInstance()->GetBrigade(name);
	if (logUnknown && !brigade->IsValid())
		CLog("subunit", __LINE__, LOG_ERROR) << "Invalid Template Name: " << name << " in file: " << reader.GetFileName()
											 << std::endl;
	// SetTemplate is not used, since it would refill the strength and undo a value already read.
	// An unknown name is expected to yield a brigade whose IsValid is false, not a null pointer.
	m_Template = brigade;
	m_Definition = &brigade->GetDefinition();
}

void CSubUnit::PostRead()
{
	CGameState* state = CGameState::GetInstance();
	// A sub-unit loaded without an id draws a fresh one from the counter and is done; only an id
	// that came from the file has to raise the counter.
	if (GetPair().IsNull())
	{
		Create(state->NewUnitId());
		return;
	}
	Create(GetPair());
	// Sub-units draw their ids from the units' counter: a loaded one must not be drawn again.
	state->RaiseNextUnitId(GetPair());
}

std::string FormatStrength(CFixedPoint value)
{
	const int whole = value.GetRaw() / 1000;
	// Fractions are dropped, not rounded: 123456 becomes "123K" and 12345 becomes "12,345".
	if (whole >= 100000)
		return std::to_string(whole / 1000) + "K";
	if (whole >= 1000)
	{
		char remainder[8];
		// The padding to three digits keeps the zeros after the comma, so 1005 reads "1,005" and
		// not "1,5".
		std::snprintf(remainder, sizeof(remainder), "%03d", whole % 1000);
		return std::to_string(whole / 1000) + "," + remainder;
	}
	return std::to_string(whole);
}
