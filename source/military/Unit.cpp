/*
 * Holds what armies and navies share: their sub-units, leaders, supply, place on the map,
 * hostility and saved form. The sub-units lie in one list, cut into flanks by the positions in
 * m_FlankStart, which InsertSubUnits and RemoveSubUnit keep in step; strength, morale and combat
 * values are worked out from that list at each call. Supply use and capacity are stored instead
 * and stay as they were until RecomputeSupplyNeeds runs. The unit deletes its sub-units but only
 * detaches its leaders. On loading, ReadMember takes the keys one by one and PostRead must follow
 * to settle the id and the supply needs.
 */
#include "military/Unit.h"

#include "core/Log.h"
#include "core/SoundSystem.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/FlankLeaderEntry.h"
#include "military/Leader.h"
#include "military/SubUnit.h"
#include "rules/Localise.h"
#include "rules/ModifierKey.h"
#include "rules/SubUnitDefinition.h"
#include "rules/SubUnitType.h"
#include "rules/SubUnitTypeCounts.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <cstdint>

namespace
{
// Turns men into thousands in the combat values: 1000 men count as 1, 500 as 0.5.
constexpr CFixedPoint THOUSANDTH = CFixedPoint::FromRaw(1);
// 0.010 for each point of experience, so 100 points double the defence.
constexpr CFixedPoint EXPERIENCE_DEFENSE_FACTOR = CFixedPoint::FromRaw(10);

// The ship types of a navy's count text, with their localisation keys.
struct SShipCountKey
{
	int type;
	const char* key;
};
const SShipCountKey kShipCountKeys[] = {{SUBUNIT_BIG_SHIP, "FLEET_ONMAP_TOOLTIP_SOL_NAME"},
	{SUBUNIT_LIGHT_SHIP, "FLEET_ONMAP_TOOLTIP_LIGHTSHIP_NAME"}, {SUBUNIT_GALLEY, "FLEET_ONMAP_TOOLTIP_GALLEY_NAME"},
	{SUBUNIT_TRANSPORT, "FLEET_ONMAP_TOOLTIP_TRANSPORT_NAME"}};

bool IsSubUnitType(int type)
{
	return type >= 0 && type < NUM_SUBUNIT_TYPES;
}

// An average of raw values over a count, 0 for none.
CFixedPoint Average(std::int64_t sum, int count)
{
	// The sum is in 64 bits because raw values are thousandths and add up quickly. The division
	// cuts off: raw 2501 over 2 gives 1250, which is 1.250.
	return count > 0 ? CFixedPoint::FromRaw(static_cast<std::int32_t>(sum / count)) : CFixedPoint();
}

void WriteYes(CScriptWriter& writer, int keyword, bool value)
{
	if (value)
		writer.WriteKeywordValue(keyword, KEYWORD_YES);
}

bool ReadsYes(const CScriptReader& reader)
{
	return reader.GetValue().type == KEYWORD_YES;
}
}

CUnit::CUnit()
{
	// An empty slot holds the no-leader object and not null, so the code can ask IsReal of a slot
	// without a null test.
	std::fill(std::begin(m_Leaders), std::end(m_Leaders), CLeader::GetNoLeader());
}

CUnit::~CUnit()
{
	// Lost with the unit; the record of fallen regiments is kept by the game state where it has one.
	for (CSubUnit* subUnit : m_SubUnits)
		delete subUnit;
	// Emptied before the province and the game state are told, so that nothing they ask of the
	// unit reaches a deleted sub-unit.
	m_SubUnits.clear();
	if (m_Location != nullptr)
		m_Location->RemoveUnit(this);
	// Asks only for a game state that already exists, so that destroying a unit does not create
	// one.
	if (CGameState* state = CGameState::GetInstanceIfCreated())
		state->RemoveChangedUnit(this);
	for (CLeader* leader : m_Leaders)
	{
		if (leader->IsReal())
			leader->Detach();
	}
}

void CUnit::OnMapClick(CMapSelection&)
{
	if (CGameState::GetInstance()->HasIdler())
		GetSoundSystem()->PlayByName("click");
}

bool CUnit::IsPlayerUnit() const
{
	const CGameState* state = CGameState::GetInstance();
	return state->HasIdler() && state->GetPlayerTag().GetIndex() == m_Country.GetIndex();
}

std::string CUnit::GetShortName(int maxLength) const
{
	// With a limit of 10, a longer name keeps 7 letters and gets three dots. A limit of 2 or less
	// has no room for the dots and returns the whole name.
	if (maxLength <= 2 || static_cast<int>(m_Name.size()) <= maxLength)
		return m_Name;
	return m_Name.substr(0, static_cast<std::size_t>(maxLength - 3)) + "...";
}

bool CUnit::CanEnter(const CProvince& province) const
{
	const CProvinceTemplate* provinceTemplate = province.GetTemplate();
	if (provinceTemplate != nullptr && provinceTemplate->IsImpassable())
		return false;
	const CCountry* country = m_Country.GetCountry();
	return country != nullptr && country->CanEnterProvince(province);
}

bool CUnit::IsSupplied() const
{
	// A unit without sub-units has nothing to feed and counts as supplied.
	return m_SupplyValue > 0 || m_SubUnits.empty();
}

// Keeps the province's list of units and m_Location in agreement: out of the old province, into
// the new one. Null takes the unit off the map. The flag plays no part here.
void CUnit::SetLocation(CProvince* province, bool)
{
	if (m_Location != nullptr)
		m_Location->RemoveUnit(this);
	m_Location = province;
	if (m_Location != nullptr)
		m_Location->AddUnit(this);
}

bool CUnit::IsLandProvince(const CProvince& province)
{
	return province.IsLand();
}

void CUnit::SetCountry(const CCountryTag& country, bool onlyWhereUnset)
{
	m_Country = country;
	for (CSubUnit* subUnit : m_SubUnits)
	{
		const CCountryTag& own = subUnit->GetCountry();
		// A tag with index 0 or invalid letters counts as unset; with the flag, sub-units that
		// have a valid country keep it.
		if (!onlyWhereUnset || own.GetIndex() == 0 || own.HasInvalidLetters())
			subUnit->SetCountry(country);
	}
}

// Flank f covers the positions from m_FlankStart[f] up to, but not including, m_FlankStart[f + 1],
// and the last entry is the length of the list. With starts 0, 2, 3, 3, 4 a sub-unit for flank 1
// goes in at position 3 and the starts become 0, 2, 4, 4, 5. The sub-units must not be in a unit
// already, as nothing here takes them out.
void CUnit::InsertSubUnits(const std::vector<CSubUnit*>& subUnits, int flank)
{
	if (!IsFlank(flank))
		return;
	for (CSubUnit* subUnit : subUnits)
	{
		m_SubUnits.insert(m_SubUnits.begin() + m_FlankStart[flank + 1], subUnit);
		for (int later = flank + 1; later <= NUM_FLANKS; ++later)
			++m_FlankStart[later];
		subUnit->SetUnit(this);
	}
}

void CUnit::AddSubUnit(CSubUnit* subUnit, int flank)
{
	if (subUnit == nullptr || !IsFlank(flank))
		return;
	// Also right when the sub-unit is already in this unit: it leaves its place and is put at the
	// end of the wanted flank.
	if (subUnit->GetUnit() != nullptr)
		subUnit->GetUnit()->RemoveSubUnit(subUnit);
	InsertSubUnits({subUnit}, flank);
}

void CUnit::RemoveSubUnit(CSubUnit* subUnit)
{
	if (CArmy* army = AsArmy(); army != nullptr && subUnit->IsGarrison())
	{
		// The sub-unit is still in the list here, so it has to be left out when looking for
		// another garrison.
		const bool otherGarrison = std::any_of(m_SubUnits.begin(), m_SubUnits.end(),
			[subUnit](const CSubUnit* other) { return other != subUnit && other->IsGarrison(); });
		army->SetGarrison(otherGarrison);
	}
	const auto found = std::find(m_SubUnits.begin(), m_SubUnits.end(), subUnit);
	if (found == m_SubUnits.end())
		return;
	const int index = static_cast<int>(found - m_SubUnits.begin());
	m_SubUnits.erase(found);
	for (int flank = 1; flank <= NUM_FLANKS; ++flank)
	{
		// Only boundaries behind the removed position move. Taking out position 2 with starts 0,
		// 2, 3, 3, 4 leaves 0, 2, 2, 2, 3.
		if (m_FlankStart[flank] > index)
			--m_FlankStart[flank];
	}
	subUnit->SetUnit(nullptr);
}

int CUnit::GetFlankSize(int flank) const
{
	return IsFlank(flank) ? m_FlankStart[flank + 1] - m_FlankStart[flank] : 0;
}

// Finds the first flank that ends behind the sub-unit's position, which passes over empty flanks.
// A sub-unit that is not in the unit also gives the centre, so the answer does not prove
// membership.
int CUnit::GetFlankOfSubUnit(const CSubUnit* subUnit) const
{
	const auto found = std::find(m_SubUnits.begin(), m_SubUnits.end(), subUnit);
	if (found == m_SubUnits.end())
		return FLANK_CENTRE;
	const int index = static_cast<int>(found - m_SubUnits.begin());
	for (int flank = 0; flank < NUM_FLANKS; ++flank)
	{
		if (m_FlankStart[flank + 1] > index)
			return flank;
	}
	return FLANK_CENTRE;
}

CFixedPoint CUnit::GetTotalStrength() const
{
	CFixedPoint total;
	for (const CSubUnit* subUnit : m_SubUnits)
		total += subUnit->GetStrength();
	return total;
}

// Rounds up for each sub-unit before adding, so it can exceed GetTotalStrength: two regiments of
// 500.2 men give 1002 here and 1000.4 there.
int CUnit::GetTotalStrengthInt() const
{
	int total = 0;
	for (const CSubUnit* subUnit : m_SubUnits)
		total += subUnit->GetStrengthInt();
	return total;
}

CFixedPoint CUnit::GetFullCombatStrength() const
{
	CFixedPoint total;
	for (const CSubUnit* subUnit : m_SubUnits)
		total += subUnit->GetMaxStrength();
	return total;
}

int CUnit::GetFullStrength() const
{
	int total = 0;
	for (const CSubUnit* subUnit : m_SubUnits)
		total += subUnit->GetMaxStrengthInt();
	return total;
}

int CUnit::GetStrengthOfType(int type) const
{
	if (!IsSubUnitType(type))
		return 0;
	int total = 0;
	for (const CSubUnit* subUnit : m_SubUnits)
	{
		if (subUnit->GetType() == type)
			total += subUnit->GetStrengthInt();
	}
	return total;
}

void CUnit::GetTypeCounts(CSubUnitTypeCounts& counts) const
{
	AddTypeCounts(counts, m_SubUnits);
}

void CUnit::GetTypeCounts(CSubUnitTypeCounts& counts, int flank) const
{
	AddTypeCounts(counts, GetFlankSubUnits(flank));
}

void CUnit::AddTypeCounts(CSubUnitTypeCounts& counts, std::span<CSubUnit* const> subUnits)
{
	for (const CSubUnit* subUnit : subUnits)
	{
		const int type = subUnit->GetType();
		if (!IsSubUnitType(type))
			continue;
		// Adds to what the counts already hold, so one object can gather several units or flanks;
		// a fresh count needs a fresh object.
		counts.SetCurrent(type, counts.GetCurrent(type) + subUnit->GetStrengthInt());
		counts.SetMaximum(type, counts.GetMaximum(type) + subUnit->GetMaxStrengthInt());
	}
}

std::span<CSubUnit* const> CUnit::GetFlankSubUnits(int flank) const
{
	if (!IsFlank(flank))
		return {};
	// A view into m_SubUnits and not a copy: adding or removing a sub-unit makes it invalid.
	return std::span<CSubUnit* const>(m_SubUnits).subspan(
		static_cast<std::size_t>(m_FlankStart[flank]), static_cast<std::size_t>(GetFlankSize(flank)));
}

CFixedPoint CUnit::GetStrengthSquareSum() const
{
	CFixedPoint total;
	for (const CSubUnit* subUnit : m_SubUnits)
		total += CFixedPoint(subUnit->GetStrengthInt()) * subUnit->GetStrength();
	return total;
}

CFixedPoint CUnit::GetMorale() const
{
	return WeighMorale(m_SubUnits);
}

CFixedPoint CUnit::GetFlankMorale(int flank) const
{
	return WeighMorale(GetFlankSubUnits(flank));
}

// Weighs by maximum strength, so losses do not lessen a regiment's say. Morale 1.000 at a maximum
// of 1000 and 0.500 at 3000 give (1 x 1000 + 0.5 x 3000) / 4000 = 0.625. The raw product for a
// single full-morale regiment of 1000 is already 1,000,000,000, hence the 64-bit sums. No
// sub-units give 0.
CFixedPoint CUnit::WeighMorale(std::span<CSubUnit* const> subUnits)
{
	std::int64_t weighted = 0;
	std::int64_t strength = 0;
	for (const CSubUnit* subUnit : subUnits)
	{
		weighted += static_cast<std::int64_t>(subUnit->GetMorale().GetRaw()) * subUnit->GetMaxStrength().GetRaw();
		strength += subUnit->GetMaxStrength().GetRaw();
	}
	if (strength <= 0)
		return CFixedPoint();
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(weighted / strength));
}

CFixedPoint CUnit::GetMaxMorale() const
{
	const CCountry* country = m_Country.GetCountry();
	if (country == nullptr)
		return CFixedPoint();
	if (IsArmy())
		return country->GetLandMorale();
	return IsNavy() ? country->GetNavalMorale() : CFixedPoint();
}

CSubUnit* CUnit::FindBySpeed(bool slowest) const
{
	CSubUnit* found = nullptr;
	for (CSubUnit* subUnit : m_SubUnits)
	{
		// The comparison is strict, so among equally fast sub-units the first in the list is
		// returned.
		if (found == nullptr || (slowest ? subUnit->GetSpeed() < found->GetSpeed() : subUnit->GetSpeed() > found->GetSpeed()))
			found = subUnit;
	}
	return found;
}

CSubUnit* CUnit::GetSlowestSubUnit() const
{
	return FindBySpeed(true);
}

CFixedPoint CUnit::GetShipPositionSum() const
{
	CFixedPoint sum;
	for (const CSubUnit* ship : m_SubUnits)
		sum += ship->GetFrontageRaw();
	return sum;
}

CSubUnit* CUnit::GetFastestSubUnit() const
{
	return FindBySpeed(false);
}

std::vector<CSubUnit*> CUnit::GetSlowestSubUnits() const
{
	std::vector<CSubUnit*> slowest;
	const CSubUnit* first = GetSlowestSubUnit();
	if (first == nullptr)
		return slowest;
	for (CSubUnit* subUnit : m_SubUnits)
	{
		if (subUnit->GetSpeed() == first->GetSpeed())
			slowest.push_back(subUnit);
	}
	return slowest;
}

// The average is per sub-unit, whatever its size. With attack 4 and a country bonus of 0.100, 1000
// men give 1.1 x 4 x 1 = 4.4 and 500 men give 2.2, so a flank of these two has 3.3. An empty flank
// gives 0.
CFixedPoint CUnit::GetFlankAttack(int flank, int phase) const
{
	std::int64_t sum = 0;
	for (const CSubUnit* subUnit : GetFlankSubUnits(flank))
	{
		const int key = GetAttackModifierKey(subUnit->GetType());
		const CFixedPoint factor = FIXED_1 + CSubUnit::GetCountryModifier(m_Country, key);
		// The thousandth comes last: fixed point keeps three decimals, and scaling down earlier
		// would lose digits.
		sum += (factor * subUnit->GetAttack(phase) * CFixedPoint(subUnit->GetStrengthInt()) * THOUSANDTH).GetRaw();
	}
	return Average(sum, GetFlankSize(flank));
}

CFixedPoint CUnit::GetFlankDefense(int flank, int phase) const
{
	std::int64_t sum = 0;
	for (const CSubUnit* subUnit : GetFlankSubUnits(flank))
	{
		const int key = GetDefenseModifierKey(subUnit->GetType());
		const CFixedPoint factor = FIXED_1 + CSubUnit::GetCountryModifier(m_Country, key);
		// Experience hardens the defence only, not the attack above: 50 points give a factor of
		// 1.500.
		const CFixedPoint experience = FIXED_1 + EXPERIENCE_DEFENSE_FACTOR * subUnit->GetExperience();
		sum += (factor * subUnit->GetDefense(phase) * CFixedPoint(subUnit->GetStrengthInt()) * experience * THOUSANDTH)
				   .GetRaw();
	}
	return Average(sum, GetFlankSize(flank));
}

CFixedPoint CUnit::GetFlankInitiative(int flank, int phase) const
{
	std::int64_t sum = 0;
	for (const CSubUnit* subUnit : GetFlankSubUnits(flank))
	{
		const int key = GetInitiativeModifierKey(subUnit->GetType());
		const CFixedPoint bonus = CSubUnit::GetCountryModifier(m_Country, key);
		// The country's bonus is added and not multiplied, and strength plays no part: initiative
		// 2 with a bonus of 0.500 gives 2.500 even for a weakened regiment.
		sum += (bonus + CFixedPoint(subUnit->GetInitiative(phase))).GetRaw();
	}
	return Average(sum, GetFlankSize(flank));
}

CFixedPoint CUnit::GetFlankFrontage(int flank, std::string* text) const
{
	if (!IsFlank(flank))
		return CFixedPoint();
	CFixedPoint frontage;
	for (const CSubUnit* subUnit : GetFlankSubUnits(flank))
		frontage += subUnit->GetFrontage();
	CFixedPoint factor = FIXED_1 + CSubUnit::GetCountryModifier(m_Country, MODIFIER_LAND_FRONTAGE);
	const CLeader* commander = GetLeader();
	const CLeader* flankLeader = GetFlankLeader(flank);
	// Without a real commander GetLeader falls back to a flank's leader, who may be the leader of
	// this very flank; he is then replaced by the no-leader object so that his bonus counts once.
	// Bonuses add up: 0.100 from the country and 0.100 from each of two leaders make 1.300.
	for (const CLeader* leader : {commander, flankLeader == commander ? CLeader::GetNoLeader() : flankLeader})
	{
		if (!leader->IsReal())
			continue;
		const CFixedPoint bonus = leader->GetModifier().GetValue(MODIFIER_LAND_FRONTAGE);
		factor += bonus;
		if (text != nullptr)
			*text += leader->GetName() + ": " + ColouredFixedPoint(bonus, 2) + "\n";
	}
	return frontage * factor;
}

int CUnit::GetFlankCommand(int flank) const
{
	return IsFlank(flank) ? m_FlankCommands[flank] : 0;
}

void CUnit::SetFlankCommand(int flank, int command)
{
	if (IsFlank(flank))
		m_FlankCommands[flank] = command;
}

// The first real leader in this order speaks for the unit. Without one the commander's slot is
// returned as it is, so callers test IsReal and not null.
CLeader* CUnit::GetLeader() const
{
	for (int slot : {SLOT_COMMANDER, FLANK_CENTRE, FLANK_RIGHT, FLANK_LEFT})
	{
		if (m_Leaders[slot]->IsReal())
			return m_Leaders[slot];
	}
	return m_Leaders[SLOT_COMMANDER];
}

bool CUnit::HasLeader() const
{
	return GetLeader()->IsReal();
}

CLeader* CUnit::GetFlankLeader(int slot) const
{
	return slot >= 0 && slot < NUM_LEADER_SLOTS ? m_Leaders[slot] : CLeader::GetNoLeader();
}

bool CUnit::SetFlankLeader(int slot, CLeader* leader)
{
	if (slot < 0 || slot >= NUM_LEADER_SLOTS)
		return false;
	CLeader* current = m_Leaders[slot];
	if (leader == nullptr || !leader->IsReal())
	{
		// Null or the no-leader object is the way to empty a slot, and counts as success.
		current->Detach();
		return true;
	}
	// A leader without an id (the leader database's stand-in for unknown ids) could not be saved with the unit.
	if (leader->GetPair().IsNull())
		return false;
	current->Detach();
	// The newcomer leaves his former post before taking this one, so that he does not lead in two
	// places.
	leader->Detach();
	m_Leaders[slot] = leader;
	leader->SetUnit(this);
	return true;
}

int CUnit::GetLeaderSlot(const CLeader* leader) const
{
	for (int slot = 0; slot < NUM_LEADER_SLOTS; ++slot)
	{
		if (m_Leaders[slot] == leader)
			return slot;
	}
	return NO_SLOT;
}

void CUnit::ReleaseLeaderSlot(const CLeader* leader)
{
	const int slot = GetLeaderSlot(leader);
	if (slot != NO_SLOT)
		m_Leaders[slot] = CLeader::GetNoLeader();
}

void CUnit::SetRetreating(bool retreating)
{
	m_Retreating = retreating;
	// A retreat ends the patrol for good: clearing the retreat later does not bring it back.
	if (retreating)
		m_Patrol = false;
}

void CUnit::SetRebel(bool rebel)
{
	m_Rebel = rebel;
	// Home is the province where the unit stands at this call, so the location must be set first;
	// it is 0 for a unit off the map or no longer rebel.
	m_Home = rebel && m_Location != nullptr ? m_Location->GetId() : 0;
}

void CUnit::SetLeaving(bool leaving)
{
	m_Leaving = leaving && !m_Country.IsRebel();
}

CProvince* CUnit::GetNextProvince() const
{
	// The head of the path is the next step and its tail the destination; an empty path gives null
	// for both.
	return m_Path.GetHead() != nullptr ? CGameState::GetInstance()->FindProvince(m_Path.GetHead()->m_Value) : nullptr;
}

CProvince* CUnit::GetDestination() const
{
	return m_Path.GetTail() != nullptr ? CGameState::GetInstance()->FindProvince(m_Path.GetTail()->m_Value) : nullptr;
}

bool CUnit::IsHostileTo(const CUnit& other) const
{
	if (m_Leaving || other.m_Leaving)
		return false;
	// Between two rebel units only the faction decides; the tests below for battles, retreat and
	// terrain do not apply to them.
	if (m_Country.IsRebel() && other.m_Country.IsRebel())
	{
		const CGameState* state = CGameState::GetInstance();
		return state->GetRebelFactionOfUnit(*this) != state->GetRebelFactionOfUnit(other);
	}
	if (this == &other || m_Country.GetIndex() == other.m_Country.GetIndex())
		return false;
	// Units tied up in two different battles leave each other alone, but a unit in a battle and
	// one in none can still be hostile.
	if (m_Combat != nullptr && other.m_Combat != nullptr && m_Combat != other.m_Combat)
		return false;
	if (m_Retreating || other.m_Retreating || IsArmy() != other.IsArmy())
		return false;
	// Only this unit's own place is looked at: an army must stand on land and a navy at sea. The
	// caller sees to it that both units are in the same place.
	if (m_Location == nullptr || IsLandProvince(*m_Location) != IsArmy())
		return false;
	if (m_Friend == other.m_Country || other.m_Friend == m_Country)
		return false;
	const CCountry* country = m_Country.GetCountry();
	return country != nullptr && country->IsAtWarWith(other.m_Country);
}

bool CUnit::CanSiege() const
{
	if (IsMoving() || m_Retreating)
		return false;
	const bool canAttack = std::any_of(
		m_SubUnits.begin(), m_SubUnits.end(), [](const CSubUnit* subUnit) { return !subUnit->HasNoCombatAttack(); });
	// The total must exceed 0.001, so a unit worn down to a last thousandth cannot besiege.
	return canAttack && GetTotalStrength() > THOUSANDTH;
}

int CUnit::GetTransportCapacity() const
{
	int capacity = 0;
	for (const CSubUnit* subUnit : m_SubUnits)
		capacity += subUnit->GetTransportCapacity();
	return capacity;
}

void CUnit::AddSupply(int amount)
{
	// The stock stays within 0 and the capacity: 95 plus 10 at a capacity of 100 gives 100, and
	// the surplus is lost.
	m_SupplyValue = std::clamp(m_SupplyValue + amount, 0, std::max(m_SupplyCapacity, 0));
}

int CUnit::ConsumeSupply()
{
	const int before = m_SupplyValue;
	m_SupplyValue = std::clamp(m_SupplyValue - m_SupplyUse, 0, std::max(m_SupplyCapacity, 0));
	// Returns what was lacking and not what was eaten: a use of 10 with 4 in stock empties the
	// stock and returns 6.
	return before < m_SupplyUse ? m_SupplyUse - before : 0;
}

int CUnit::GetSupplyRoom() const
{
	const int twoDays = 2 * m_SupplyUse;
	if (twoDays < 0)
		return 0;
	// The stock is refilled by no more than two days' use at a time: use 10, capacity 100 and
	// stock 50 give 20, while stock 95 gives 5.
	return std::min(m_SupplyCapacity - m_SupplyValue, twoDays);
}

void CUnit::RecomputeSupplyNeeds()
{
	int use = 0;
	int capacity = 0;
	for (const CSubUnit* subUnit : m_SubUnits)
	{
		// Fractions are dropped for each sub-unit and not from the sum: two that use 1.7 each make
		// 2, not 3.
		use += subUnit->GetSupplyConsumption().GetRaw() / 1000;
		capacity += subUnit->GetSupplyCapacity().GetRaw() / 1000;
	}
	m_SupplyUse = use;
	// At least 1 even for an empty unit, because TransferSubUnit divides by the capacity.
	m_SupplyCapacity = std::max(capacity, 1);
}

void CUnit::FillPlannedSubUnits()
{
	for (CSubUnit* subUnit : m_SubUnits)
	{
		// Adds to whatever the planning list already holds; the unit's own list and its flanks
		// stay untouched.
		m_PlannedSubUnits.PushBack(subUnit);
		subUnit->SetHolder(this);
	}
}

CFixedPoint CUnit::GetPlannedStrength() const
{
	CFixedPoint total;
	for (const CSubUnit* subUnit : m_PlannedSubUnits)
		total += subUnit->GetStrength();
	return total;
}

int CUnit::GetPlannedTransportCapacity() const
{
	int capacity = 0;
	for (const CSubUnit* subUnit : m_PlannedSubUnits)
		capacity += subUnit->GetTransportCapacity();
	return capacity;
}

std::string CUnit::GetShipCountText() const
{
	std::string text;
	for (const SShipCountKey& entry : kShipCountKeys)
	{
		// Counts whole ships by strength and not squadrons; types with none are left out, so a
		// comma only stands between entries shown.
		const int count = GetStrengthOfType(entry.type);
		if (count <= 0)
			continue;
		if (!text.empty())
			text += ", ";
		text += Localise1(entry.key, "SHIP", std::to_string(count));
	}
	return text;
}

void CUnit::WriteMembers(CScriptWriter& writer) const
{
	CId::WriteMembers(writer);
	writer.WriteString(KEYWORD_NAME, m_Name);
	if (m_Previous != nullptr)
		writer.WriteInt(KEYWORD_PREVIOUS, m_Previous->GetId());
	writer.WriteFixedPoint(KEYWORD_MOVEMENT_PROGRESS, m_MovementProgress);
	std::vector<int> path;
	for (int province : m_Path)
		path.push_back(province);
	writer.WriteIntList(KEYWORD_PATH, path, true);
	// 0 stands for no location, since the key is written in either case.
	writer.WriteInt(KEYWORD_LOCATION, m_Location != nullptr ? m_Location->GetId() : 0);
	WriteFlags(writer);
}

void CUnit::WriteFlags(CScriptWriter& writer) const
{
	WriteYes(writer, KEYWORD_RETREAT, m_Retreating);
	WriteYes(writer, KEYWORD_PATROL, m_Patrol);
	if (m_Rebel)
	{
		writer.WriteKeywordValue(KEYWORD_REBEL, KEYWORD_YES);
		writer.WriteInt(KEYWORD_HOME, m_Home);
	}
	if (m_Friend.IsValid())
		writer.WriteString(KEYWORD_FRIEND, m_Friend.GetLetters());
	writer.WriteInt(KEYWORD_SUPPLYVALUE, m_SupplyValue);
	// Figured at the start of the day and used by its battles until the next: a game loaded within the day goes
	// on with them.
	writer.WriteNamedFixedPoint("supply_use", CFixedPoint(m_SupplyUse));
	writer.WriteNamedFixedPoint("supply_capacity", CFixedPoint(m_SupplyCapacity));
	if (m_MovementDelay > 0)
		writer.WriteInt(KEYWORD_MOVEMENT_DELAY, m_MovementDelay);
	WriteYes(writer, KEYWORD_EVADING, m_Evading);
	// Both ways, so that a unit barred from reinforcements today reads back barred.
	writer.WriteBool(KEYWORD_ALLOWED_REPLACE, m_ReinforcementAllowed);
	// The player's standing choice; a unit without the key takes reinforcements.
	if (!m_ReinforcementDefault)
		writer.WriteBool(KEYWORD_REINFORCE, false);
	WriteYes(writer, KEYWORD_INTERCEPTING, m_Intercepting);
	writer.WriteFixedPoint(KEYWORD_EVASION_VALUE, m_EvasionValue);
	WriteYes(writer, KEYWORD_MARCH_TO_GUNS, m_MarchToGuns);
}

// WriteMembers above does not call this, so a unit that can force march has to write it as well.
// The keys are read back by ReadBaseMember and ReadBaseFlag.
void CUnit::WriteForcedMarch(CScriptWriter& writer) const
{
	WriteYes(writer, KEYWORD_FORCE_MARCH, m_ForceMarch);
	if (m_ForceMarchBonus != CFixedPoint())
		writer.WriteFixedPoint(KEYWORD_FORCE_MARCH_BONUS, m_ForceMarchBonus);
	if (m_ForceMarchDelay > 0)
		writer.WriteInt(KEYWORD_FORCE_MARCH_DELAY, m_ForceMarchDelay);
	if (m_ForceMarchSince > 0)
		writer.WriteInt(KEYWORD_FORCE_MARCH_SINCE, m_ForceMarchSince);
}

void CUnit::ReadMember(CScriptReader& reader, int keyword)
{
	// Each reader returns true once it has used up the value, which stops the chain; only a key
	// that none of them knows reaches CId.
	if (!ReadBaseMember(reader, keyword) && !ReadBaseFlag(reader, keyword) && !ReadSupplyNeeds(reader))
		CId::ReadMember(reader, keyword);
}

bool CUnit::ReadSupplyNeeds(CScriptReader& reader)
{
	// These two keys are written by name and not as keywords, so they are told apart by their
	// text.
	const std::string& key = reader.GetKey().text;
	if (key != "supply_use" && key != "supply_capacity")
		return false;
	CFixedPoint value;
	reader.ReadFixedPoint(value);
	if (key == "supply_use")
		m_SupplyUse = std::max(value.ToInt(), 0);
	else
		m_SupplyCapacity = std::max(value.ToInt(), 1);
	// Tells PostRead to keep the values read instead of working them out anew.
	m_SupplyNeedsRead = true;
	return true;
}

bool CUnit::ReadBaseMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		m_Name = reader.GetValue().text;
		return true;
	case KEYWORD_HOME:
		reader.ReadInt(m_Home);
		return true;
	case KEYWORD_SUPPLYVALUE:
		reader.ReadInt(m_SupplyValue);
		return true;
	case KEYWORD_MOVEMENT_DELAY:
		reader.ReadInt(m_MovementDelay);
		return true;
	case KEYWORD_FORCE_MARCH_DELAY:
		reader.ReadInt(m_ForceMarchDelay);
		return true;
	case KEYWORD_FORCE_MARCH_SINCE:
		reader.ReadInt(m_ForceMarchSince);
		return true;
	case KEYWORD_MOVEMENT_PROGRESS:
		reader.ReadFixedPoint(m_MovementProgress);
		return true;
	case KEYWORD_EVASION_VALUE:
		reader.ReadFixedPoint(m_EvasionValue);
		return true;
	case KEYWORD_FORCE_MARCH_BONUS:
		reader.ReadFixedPoint(m_ForceMarchBonus);
		return true;
	case KEYWORD_PATH:
		if (reader.GetValue().type == TOKEN_OPEN_BRACE)
		{
			std::vector<int> path;
			reader.ReadIntList(path);
			for (int province : path)
				m_Path.PushBack(province);
		}
		else
			reader.SkipUnexpected();
		return true;
	case KEYWORD_PREVIOUS:
		m_Previous = CGameState::GetInstance()->FindProvince(reader.GetValue().ToInt());
		return true;
	case KEYWORD_FRIEND:
		m_Friend = CountryDatabase::GetInstance()->FindValidTag(reader.GetValue().text);
		return true;
	case KEYWORD_LOCATION:
		SetLocation(ReadLocation(reader), true);
		return true;
	case KEYWORD_LEADER:
		// An unknown leader leaves the slot alone, whereas passing null on would empty it.
		if (CLeader* leader = ReadCommander(reader))
			SetFlankLeader(SLOT_COMMANDER, leader);
		return true;
	case KEYWORD_BRIGADE:
	case KEYWORD_SQUADRON:
		ReadNewSubUnit(reader, keyword == KEYWORD_BRIGADE);
		return true;
	default:
		return false;
	}
}

bool CUnit::ReadBaseFlag(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_EVADING:
		reader.ReadBool(m_Evading);
		return true;
	case KEYWORD_ALLOWED_REPLACE:
		reader.ReadBool(m_ReinforcementAllowed);
		return true;
	case KEYWORD_REINFORCE:
		reader.ReadBool(m_ReinforcementDefault);
		return true;
	case KEYWORD_INTERCEPTING:
		reader.ReadBool(m_Intercepting);
		return true;
	case KEYWORD_MARCH_TO_GUNS:
		reader.ReadBool(m_MarchToGuns);
		return true;
	case KEYWORD_FORCE_MARCH:
		reader.ReadBool(m_ForceMarch);
		return true;
	case KEYWORD_RETREAT:
		// Set directly, not through SetRetreating, which would wipe a patrol flag read earlier.
		m_Retreating = ReadsYes(reader);
		return true;
	case KEYWORD_PATROL:
		m_Patrol = ReadsYes(reader);
		return true;
	case KEYWORD_REBEL:
		// SetRebel is avoided here because it would replace the home province read from the file
		// with the present location.
		m_Rebel = ReadsYes(reader);
		return true;
	default:
		return false;
	}
}

CProvince* CUnit::ReadLocation(CScriptReader& reader)
{
	const CGameState* state = CGameState::GetInstance();
	const int id = reader.GetValue().ToInt();
	// A number within the province list is taken as an id, anything else is looked up as a name.
	// If that fails too, the error is logged and province 0 is used.
	if (id > 0 && id < static_cast<int>(state->GetProvinces().size()))
		return state->FindProvince(id);
	const std::string& name = reader.GetValue().text;
	const CMap* map = CMap::GetInstance();
	const int named = map != nullptr ? map->GetProvinceIdByName(name) : 0;
	if (named > 0)
		return state->FindProvince(named);
	CLog("unit", __LINE__, LOG_ERROR) << "Unknown location: " << name << " in file: " << reader.GetFileName() << std::endl;
	return state->FindProvince(0);
}

CLeader* CUnit::ReadCommander(CScriptReader& reader)
{
	const CToken& value = reader.GetValue();
	if (value.type != TOKEN_INT)
		return ReadNamedLeader(reader, "Unknown leader: ");
	CLeader* leader = CLeader::Find(value.ToInt());
	if (leader == nullptr)
		CLog("unit", __LINE__, LOG_ERROR) << "Unknown leader: " << value.ToInt() << " in file: " << reader.GetFileName()
										  << std::endl;
	return leader;
}

// The caller takes over the new object; once it is in a unit's list, that unit's destructor
// deletes it.
CSubUnit* CUnit::ReadSubUnit(CScriptReader& reader, const CCountryTag& country)
{
	auto* subUnit = new CSubUnit();
	subUnit->SetCountry(country);
	reader.ReadObject(*subUnit);
	return subUnit;
}

void CUnit::ReadNewSubUnit(CScriptReader& reader, bool brigade)
{
	CSubUnit* subUnit = ReadSubUnit(reader, m_Country);
	// Added before it is named, so the count includes it: the third brigade of a unit called
	// "Corps" becomes "3. Corps". The unit's own name must have been read by then.
	AddSubUnits({subUnit});
	if (brigade && subUnit->GetName().empty())
		subUnit->SetName(std::to_string(GetNumSubUnits()) + ". " + m_Name);
}

void CUnit::PostRead()
{
	CGameState* state = CGameState::GetInstance();
	if (GetPair().IsNull())
		Create(state->NewUnitId());
	else
	{
		Create(GetPair());
		// Raises the counter past the id just read, so that NewUnitId does not hand it out a
		// second time.
		state->RaiseNextUnitId(GetPair());
	}
	// Takes the unit out of its province and puts it back, now that its id is settled.
	if (m_Location != nullptr)
		SetLocation(m_Location, false);
	// Only a unit whose file had neither supply key needs the values worked out from its
	// sub-units.
	if (!m_SupplyNeedsRead)
		RecomputeSupplyNeeds();
}
