/*
 * Fills a unit definition from script keys and turns it into a statistics text and a build score.
 * ReadMember sends a key to a plain field, a flag, ReadType or a per-phase array; ReadType also
 * marks the definition as land, naval or unknown. GetStatsText and GetAIValue then calculate from
 * those fields in thousandths, where 1000 stands for 1.0. The type keywords must be registered
 * before definitions are read, or no type is recognised.
 */
#include "rules/SubUnitDefinition.h"

#include "core/Log.h"
#include "rules/DataFile.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/Modifier.h"
#include "rules/SubUnitType.h"
#include "script/KeywordRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/TextColour.h"
#include "script/ValueText.h"

#include <cstdint>

namespace
{

// Indexed by ECombatPhase, so the order must follow that enum.
const char* const kPhaseKeys[NUM_COMBAT_PHASES] = {"PHASE_BOMBARD", "PHASE_COMBAT", "PHASE_PURSUE"};

// The country's value of a modifier key; 0 for a key that is none.
std::int64_t CountryModifierValue(const CModifier& modifier, int key)
{
	// The range check catches NO_MODIFIER_KEY (-1), so a number that is no type gets no bonus.
	return key >= 0 && key < NUM_MODIFIER_KEYS ? modifier.GetValue(key).GetRaw() : 0;
}

// a x b / 1000 in 64 bits, truncated toward zero.
std::int64_t Times(std::int64_t a, std::int64_t b)
{
	// 2500 x 1100 / 1000 = 2750, that is 2.5 x 1.1 = 2.75. Dividing first would lose the
	// thousandths.
	return a * b / 1000;
}

CFixedPoint Fixed(std::int64_t raw)
{
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(raw));
}

std::string Line(const char* key, const std::string& name, const std::string& value)
{
	return Localise1(key, name, value) + "\n";
}

// The phase of a per-phase key, or -1.
int PhaseOf(int keyword, int first)
{
	// The three keywords of a group must be numbered in a row, in phase order: first + 2 gives
	// phase 2, first + 3 gives -1.
	const int phase = keyword - first;
	return CSubUnitDefinition::IsPhase(phase) ? phase : -1;
}

bool IsDefinitionKey(int keyword)
{
	// Decides only whether a block under the key is reported, so a single-value key added to
	// ReadMember belongs here too.
	static const int kScalarKeys[] = {KEYWORD_BUILD_COST, KEYWORD_BUILD_COST_MANPOWER, KEYWORD_BUILD_TIME,
		KEYWORD_MAINTENANCE, KEYWORD_SUPPLY, KEYWORD_SUPPLY_STORAGE, KEYWORD_MORALE, KEYWORD_FRONTAGE, KEYWORD_SPEED,
		KEYWORD_EVASION, KEYWORD_GARRISON, KEYWORD_TRANSPORT, KEYWORD_SCREEN, KEYWORD_BACK_ROW, KEYWORD_TYPE};
	for (int key : kScalarKeys)
	{
		if (key == keyword)
			return true;
	}
	for (int first : {KEYWORD_ATTACK_BOMBARD, KEYWORD_DEFENSE_BOMBARD, KEYWORD_INITIATIVE_BOMBARD, KEYWORD_RATE_OF_FIRE_BOMBARD})
	{
		if (PhaseOf(keyword, first) >= 0)
			return true;
	}
	return false;
}
}

std::string ColouredFixedPoint(CFixedPoint value, int decimals)
{
	return ColouredFixedPoint(value, value > CFixedPoint() ? 'G' : 'R', decimals);
}

// The localised name is rendered once, here, and does not follow a later change of language.
CSubUnitDefinition::CSubUnitDefinition(const std::string& name, int index)
	: m_Name(name)
	, m_LocalisedName(LocaliseKey(name))
	, m_Index(index)
	, m_NameToken(RegisterDynamicKeyword(name, false))
{
}

void CSubUnitDefinition::ReadMember(CScriptReader& reader, int keyword)
{
	// Every key takes a single value. A block is passed over whole: reported under a key of the
	// definition, silently under any other key.
	if (reader.GetValue().type == TOKEN_OPEN_BRACE)
	{
		if (IsDefinitionKey(keyword))
			SkipBlockValue(reader);
		else
			reader.SkipValue();
		return;
	}
	const CToken& value = reader.GetValue();
	int phase = -1;
	switch (keyword)
	{
	case KEYWORD_BUILD_COST:
		m_BuildCost = value.ToFixedPoint();
		return;
	case KEYWORD_BUILD_COST_MANPOWER:
		m_ManpowerCost = value.ToFixedPoint();
		return;
	case KEYWORD_BUILD_TIME:
		m_BuildTime = value.ToFixedPoint();
		return;
	case KEYWORD_MAINTENANCE:
		reader.ReadFixedPoint(m_Maintenance);
		return;
	case KEYWORD_SUPPLY:
		reader.ReadFixedPoint(m_Supply);
		return;
	case KEYWORD_SUPPLY_STORAGE:
		reader.ReadFixedPoint(m_SupplyStorage);
		return;
	case KEYWORD_MORALE:
		reader.ReadFixedPoint(m_Morale);
		return;
	case KEYWORD_FRONTAGE:
		reader.ReadFixedPoint(m_Frontage);
		return;
	case KEYWORD_SPEED:
		reader.ReadFixedPoint(m_Speed);
		return;
	case KEYWORD_EVASION:
		reader.ReadFixedPoint(m_Evasion);
		return;
	case KEYWORD_GARRISON:
		reader.ReadBool(m_Garrison);
		return;
	case KEYWORD_TRANSPORT:
		// Once set, the flag stays set: a later "no" does not clear it.
		m_Transport = m_Transport || value.text == "yes";
		return;
	case KEYWORD_SCREEN:
		m_Screen = m_Screen || value.text == "yes";
		return;
	case KEYWORD_BACK_ROW:
		m_BackRow = m_BackRow || value.text == "yes";
		return;
	case KEYWORD_TYPE:
		ReadType(reader);
		return;
	default:
		break;
	}
	// The offset within the group is the array index: KEYWORD_DEFENSE_BOMBARD + 1 gives phase 1
	// and fills m_Defense[1]. The first matching group wins, so the groups' numbers must not
	// overlap.
	if ((phase = PhaseOf(keyword, KEYWORD_ATTACK_BOMBARD)) >= 0)
		reader.ReadFixedPoint(m_Attack[phase]);
	else if ((phase = PhaseOf(keyword, KEYWORD_DEFENSE_BOMBARD)) >= 0)
		reader.ReadFixedPoint(m_Defense[phase]);
	else if ((phase = PhaseOf(keyword, KEYWORD_INITIATIVE_BOMBARD)) >= 0)
		reader.ReadInt(m_Initiative[phase]);
	else if ((phase = PhaseOf(keyword, KEYWORD_RATE_OF_FIRE_BOMBARD)) >= 0)
		reader.ReadInt(m_RateOfFire[phase]);
	else
		reader.SkipValue();
}

void CSubUnitDefinition::ReadType(CScriptReader& reader)
{
	const CToken& value = reader.GetValue();
	const int type = GetSubUnitTypeFromToken(value.type);
	if (type == SUBUNIT_TYPE_UNKNOWN)
	{
		// Logged before SkipValue, while the reader still stands on the value. m_Type keeps its
		// earlier number, so callers must ask HasUnknownType.
		CLog("subunitdefinition", __LINE__, LOG_ERROR)
			<< "Unknown unit type '" << value.text << "' for unit " << m_Name << " in file: " << reader.GetFileName()
			<< " near line: " << reader.GetLine() << std::endl;
		m_UnknownType = true;
		reader.SkipValue();
		return;
	}
	// Without a type key m_Type stays 1, infantry, while the land and naval flags both stay false.
	m_Type = type;
	if (IsNavalSubUnitType(type))
		m_IsNaval = true;
	else
		m_IsLand = true;
}

std::string CSubUnitDefinition::GetStatsText(const CModifier& countryModifier, bool omitHeader, bool omitStatistics) const
{
	std::string text;
	if (!omitHeader)
		text += Line("UNIT_TYPE", "TYPE", COLOUR_YELLOW + GetSubUnitTypeText(m_Type) + COLOUR_END);
	if (m_Transport)
		text += Line("UNIT_CAN_TRANSPORT", "STATUS", std::string(COLOUR_GREEN) + "Yes" + COLOUR_END);
	if (m_Garrison)
		text += Localise("GARRISON_UNIT") + ": " + COLOUR_GREEN + Localise("Yes") + COLOUR_END + "\n";
	if (omitStatistics)
		return text;
	// The country's morale is the whole factor here, not a bonus on top of 1: 500 x 2500 / 1000 =
	// 1250, shown as 1.25. A country value of 0 therefore shows zero morale.
	const CFixedPoint morale = Fixed(Times(m_Morale.GetRaw(), CountryModifierValue(countryModifier, GetMoraleModifierKey(m_Type))));
	text += "\n";
	text += Line("UNIT_MORALE", "NUM", ColouredFixedPoint(morale, 2));
	text += Line("UNIT_FRONTAGE", "NUM", ColouredFixedPoint(m_Frontage, 2));
	text += Line("UNIT_SPEED", "NUM", ColouredFixedPoint(m_Speed, 2));
	text += Line("UNIT_EVASION", "NUM", ColouredFixedPoint(m_Evasion, 2));
	for (int phase = 0; phase < NUM_COMBAT_PHASES; ++phase)
		text += GetPhaseText(phase, countryModifier);
	return text;
}

// The phase is used as an index unchecked and must be 0 to 2, as in the loop of GetStatsText.
std::string CSubUnitDefinition::GetPhaseText(int phase, const CModifier& countryModifier) const
{
	const std::int64_t attackBonus = CountryModifierValue(countryModifier, GetAttackModifierKey(m_Type));
	const std::int64_t defenseBonus = CountryModifierValue(countryModifier, GetDefenseModifierKey(m_Type));
	const std::int64_t initiativeBonus = CountryModifierValue(countryModifier, GetInitiativeModifierKey(m_Type));
	// The bonus is a share added to 1: attack 2000 with a bonus of 250 gives 2000 x 1250 / 1000 =
	// 2500.
	const CFixedPoint attack = Fixed(Times(m_Attack[phase].GetRaw(), 1000 + attackBonus));
	const CFixedPoint defense = Fixed(Times(m_Defense[phase].GetRaw(), 1000 + defenseBonus));
	// Initiative is a plain integer, so the bonus counts in whole points, cut toward zero: 1900
	// adds 1, -900 adds nothing.
	const int initiative = static_cast<int>(m_Initiative[phase] + initiativeBonus / 1000);
	// Scaled up to thousandths for the fixed-point display: 3 becomes 3000.
	const CFixedPoint rateOfFire = Fixed(static_cast<std::int64_t>(m_RateOfFire[phase]) * 1000);

	std::string text = "\n";
	text += COLOUR_YELLOW + Localise(kPhaseKeys[phase]) + COLOUR_END + "\n";
	text += Line("UNIT_ATTACK", "NUM", ColouredFixedPoint(attack, 2));
	text += Line("UNIT_DEFENSE", "NUM", ColouredFixedPoint(defense, 2));
	text += Line("UNIT_INITIATIVE", "NUM", ColouredInt(initiative, 'G'));
	text += Line("UNIT_RATE_OF_FIRE", "NUM", ColouredFixedPoint(rateOfFire, 2));
	return text;
}

CFixedPoint CSubUnitDefinition::GetAIValue() const
{
	const std::int64_t phaseWeights[NUM_COMBAT_PHASES] = {
		NAI::BOMBARD_VALUE.GetRaw(), NAI::COMBAT_VALUE.GetRaw(), NAI::PURSUE_VALUE.GetRaw()};
	std::int64_t value = 0;
	for (int phase = 0; phase < NUM_COMBAT_PHASES; ++phase)
	{
		std::int64_t attack = Times(m_Attack[phase].GetRaw(), NAI::ATTACK_VALUE.GetRaw());
		// A negative attack counts as none, while a negative defense still lowers the score.
		if (attack < 0)
			attack = 0;
		const std::int64_t defense = Times(m_Defense[phase].GetRaw(), NAI::DEFENSE_VALUE.GetRaw());
		// With attack 1500, defense 500 and a phase weight of 2000 the phase adds 2000 x 2000 /
		// 1000 = 4000.
		value += Times(attack + defense, phaseWeights[phase]);
	}
	// Supply use and frontage count against the unit, so the score can fall below zero.
	value -= Times(m_Supply.GetRaw(), NAI::SUPPLY_COST.GetRaw());
	value += Times(m_SupplyStorage.GetRaw(), NAI::SUPPLY_STORAGE_VALUE.GetRaw());
	value -= Times(m_Frontage.GetRaw(), NAI::FRONTAGE_COST.GetRaw());
	value += Times(m_Morale.GetRaw(), NAI::MORALE_VALUE.GetRaw());
	value += Times(m_Speed.GetRaw(), NAI::SPEED_VALUE.GetRaw());
	return Fixed(value);
}
