/*
 * Holds what land battles, naval battles and sieges share: two sides, their countries, the
 * province, and the links from units back to the combat. When loading, CreateForLoading makes the
 * sides, ReadMember fills them and PostRead links the units. FinishRound closes a round by
 * settling broken flanks, targets, phases and the dead, then asks CheckEnd whether the fight is
 * over. EndBattle needs the units still in place, so overruns and departures call it before taking
 * units away. Close releases the units and the province.
 */
#include "military/Combat.h"

#include "core/Log.h"
#include "core/SynchedRandom.h"
#include "core/Utilities.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/Idea.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/TerrainCategory.h"
#include "military/CombatSide.h"
#include "military/LandCombat.h"
#include "military/NavalCombat.h"
#include "military/Siege.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/ModifierDatabase.h"
#include "rules/NamedModifier.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <atomic>

namespace
{
// The serial of the last combat made; combats are made on the game's thread and on loading threads alike.
std::atomic<uint64_t> s_LastCombatSerial{0};

// The map's text slots of the two sides' floating texts.
constexpr int ATTACKER_TEXT_SLOT = 9;
constexpr int DEFENDER_TEXT_SLOT = 10;

CCountryTag FirstOrNone(const std::vector<CCountryTag>& tags)
{
	return tags.empty() ? CCountryTag() : tags.front();
}

// Two countries that fight: at war, or either of them the rebels.
bool AreEnemies(const CCountryTag& a, const CCountryTag& b)
{
	// A country is not its own enemy, and this comes before the rebel test so that two units under
	// the same rebel tag are not taken for foes.
	if (a == b)
		return false;
	if (a.IsRebel() || b.IsRebel())
		return true;
	const CCountry* country = a.GetCountry();
	return country != nullptr && country->IsAtWarWith(b);
}

bool HoldsEnemyOf(const CUnitList& units, const CCountryTag& country)
{
	for (const CUnit* unit : units)
	{
		if (AreEnemies(unit->GetCountry(), country))
			return true;
	}
	return false;
}

CIdlerServices* Idler()
{
	return CGameState::GetInstance()->GetIdler();
}
}

// Gives 0 to count - 1. With a count of zero or less it returns 0 without drawing, so the
// synchronised sequence does not advance; adding or skipping a draw changes every later one.
int CombatRandom(int count)
{
	return count > 0 ? GetSynchedRandom() % count : 0;
}

// The atomic increment gives each combat its own number, starting at 1, even when several threads
// make combats at once.
CCombat::CCombat(int kind)
	: m_Kind(kind)
	, m_Serial(++s_LastCombatSerial)
{
}

CCombat::~CCombat() = default;

// The sides must exist before reading starts, because ReadMember skips the data of a side that is
// missing. An unknown keyword gives null.
std::unique_ptr<CCombat> CCombat::CreateForLoading(int keyword)
{
	switch (keyword)
	{
	case KEYWORD_LAND_COMBAT:
	{
		auto combat = std::make_unique<CLandCombat>();
		combat->CreateSidesWithoutDice();
		return combat;
	}
	case KEYWORD_NAVAL_COMBAT:
	{
		auto combat = std::make_unique<CNavalCombat>();
		combat->CreateSidesWithoutDice();
		return combat;
	}
	case KEYWORD_SIEGE_COMBAT:
	{
		auto combat = std::make_unique<CSiege>();
		combat->CreateSidesForLoading();
		return combat;
	}
	default:
		return nullptr;
	}
}

void CCombat::SetSides(std::unique_ptr<CCombatSide> attacker, std::unique_ptr<CCombatSide> defender)
{
	m_AttackerSide = std::move(attacker);
	m_DefenderSide = std::move(defender);
}

const CUnitList& CCombat::GetAttackerUnits() const
{
	// An empty list that lives on, so that a reference can be returned even before the sides are
	// set.
	static const CUnitList none;
	return m_AttackerSide != nullptr ? m_AttackerSide->GetUnits() : none;
}

const CUnitList& CCombat::GetDefenderUnits() const
{
	static const CUnitList none;
	return m_DefenderSide != nullptr ? m_DefenderSide->GetUnits() : none;
}

void CCombat::WriteMembers(CScriptWriter& writer) const
{
	for (const CCountryTag& tag : m_Attackers)
		writer.WriteString(KEYWORD_ATTACKERS, tag.GetText());
	for (const CCountryTag& tag : m_Defenders)
		writer.WriteString(KEYWORD_DEFENDERS, tag.GetText());
	// Zero stands for no location; reading accepts only ids above zero.
	writer.WriteInt(KEYWORD_LOCATION, m_Location != nullptr ? m_Location->GetId() : 0);
	writer.WriteInt(KEYWORD_ROUND, m_Round);
	if (m_AttackerSide != nullptr)
		writer.WriteObject(KEYWORD_ATTACKER, *m_AttackerSide);
	if (m_DefenderSide != nullptr)
		writer.WriteObject(KEYWORD_DEFENDER, *m_DefenderSide);
	if (m_Terrain != nullptr)
		writer.WriteString(KEYWORD_TERRAIN, m_Terrain->GetScriptName());
	writer.WriteInt(KEYWORD_EVENT, m_Event);
	// Both kinds of river crossing are saved as a plain river. The pontoneers' flag has to follow
	// it, since reading upgrades the crossing only if the river is already known.
	if (m_Crossing == CROSSING_RIVER || m_Crossing == CROSSING_RIVER_PONTONEERS)
		writer.WriteInt(KEYWORD_ADJACENCIES, CROSSING_RIVER);
	else if (m_Crossing == CROSSING_STRAIT)
		writer.WriteInt(KEYWORD_ADJACENCIES, CROSSING_STRAIT);
	// The pontoneers' lighter crossing decides later rounds: it is kept beside the river.
	if (m_Crossing == CROSSING_RIVER_PONTONEERS)
		writer.WriteBool(KEYWORD_PONTONEERS, true);
	if (m_Assault)
	{
		writer.WriteBool(KEYWORD_ASSAULT, m_Assault);
		writer.WriteBool(KEYWORD_BREACH, m_Breach);
	}
	// Losses not yet shown over the map.
	if (m_AttackerLosses != 0)
		writer.WriteNamedFixedPoint("attacker_losses", CFixedPoint(m_AttackerLosses));
	if (m_DefenderLosses != 0)
		writer.WriteNamedFixedPoint("defender_losses", CFixedPoint(m_DefenderLosses));
}

void CCombat::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_TERRAIN:
	{
		const CMap* map = CMap::GetInstance();
		m_Terrain = map != nullptr ? map->FindTerrainCategory(std::string(reader.GetValueText())) : nullptr;
		return;
	}
	case KEYWORD_LOCATION:
	{
		int id = 0;
		reader.ReadInt(id);
		CGameState* state = CGameState::GetInstance();
		// An id outside the list of provinces, or zero, leaves the combat without a location
		// instead of indexing past the end.
		CProvince* province = id > 0 && id < static_cast<int>(state->GetProvinces().size()) ? state->GetProvince(id) : nullptr;
		if (province == nullptr)
			return;
		m_Location = province;
		// The province is pointed back at this combat. This depends on the combat's kind, as a
		// province holds its siege and its battle separately.
		if (IsSiege())
			province->SetSiege(this);
		else
			province->SetBattle(this);
		return;
	}
	case KEYWORD_ATTACKERS:
	case KEYWORD_DEFENDERS:
	{
		const CCountryTag tag = CountryDatabase::GetInstance()->FindValidTag(std::string(reader.GetValueText()));
		std::vector<CCountryTag>& tags = keyword == KEYWORD_ATTACKERS ? m_Attackers : m_Defenders;
		// Unknown and repeated tags are dropped. The order of the file is kept, because the first
		// tag on each list is the main country.
		if (tag.IsValid() && !VectorContains(tags, tag))
			tags.push_back(tag);
		return;
	}
	case KEYWORD_ATTACKER:
		if (m_AttackerSide != nullptr)
			reader.ReadObject(*m_AttackerSide);
		else
			reader.SkipValue();
		return;
	case KEYWORD_DEFENDER:
		if (m_DefenderSide != nullptr)
			reader.ReadObject(*m_DefenderSide);
		else
			reader.SkipValue();
		return;
	case KEYWORD_ASSAULT:
		reader.ReadBool(m_Assault);
		return;
	case KEYWORD_BREACH:
		reader.ReadBool(m_Breach);
		return;
	case KEYWORD_EVENT:
		reader.ReadInt(m_Event);
		return;
	case KEYWORD_ROUND:
		reader.ReadInt(m_Round);
		// A lower number in the file is raised to -1.
		m_Round = std::max(m_Round, -1);
		return;
	case KEYWORD_ADJACENCIES:
	{
		int crossing = 0;
		reader.ReadInt(crossing);
		SetCrossing(crossing);
		return;
	}
	case KEYWORD_PONTONEERS:
	{
		bool pontoneers = false;
		reader.ReadBool(pontoneers);
		if (pontoneers && m_Crossing == CROSSING_RIVER)
			m_Crossing = CROSSING_RIVER_PONTONEERS;
		return;
	}
	default:
		break;
	}
	const std::string& key = reader.GetKey().text;
	// These two were written by name and not by keyword, so they are matched by text after the
	// switch. They are stored as fixed point values and cut back to whole numbers.
	if (key == "attacker_losses" || key == "defender_losses")
	{
		CFixedPoint losses;
		reader.ReadFixedPoint(losses);
		(key == "attacker_losses" ? m_AttackerLosses : m_DefenderLosses) = losses.ToInt();
		return;
	}
	CPersistent::ReadMember(reader, keyword);
}

// The units of each side get their link to this combat here, once all members have been read.
void CCombat::PostRead()
{
	for (CCombatSide* side : {m_AttackerSide.get(), m_DefenderSide.get()})
	{
		if (side == nullptr)
			continue;
		for (CUnit* unit : side->GetUnits())
			LinkUnit(unit);
	}
}

bool CCombat::DoRound(bool, int)
{
	return false;
}

// A unit joins only when the choice is clear: hostile to all of one side and not to the other. If
// it is hostile to both or to neither, nothing changes and the result is false.
bool CCombat::TryJoin(CUnit* unit)
{
	const bool hostileToAttackers = m_AttackerSide->IsHostileToAll(unit);
	const bool hostileToDefenders = m_DefenderSide->IsHostileToAll(unit);
	if (hostileToDefenders && !hostileToAttackers)
	{
		AddAttackingUnit(unit);
		return true;
	}
	if (hostileToAttackers && !hostileToDefenders)
	{
		AddDefendingUnit(unit);
		return true;
	}
	return false;
}

void CCombat::SetAssault(bool assault, bool breach)
{
	m_Assault = assault;
	m_Breach = breach;
}

void CCombat::SetCrossingForUnit(const CUnit& unit, int adjacencyType)
{
	if (adjacencyType == CROSSING_RIVER)
	{
		const CCountry* country = unit.GetCountry().GetCountry();
		// The lighter crossing needs both the country's idea and a service sub-unit with strength
		// left in this unit; either one alone gives the ordinary river crossing.
		const bool pontoneers = country != nullptr && country->HasIdeaAbility(IDEA_PONTONEERS) &&
			unit.GetStrengthOfType(SUBUNIT_SERVICE) > 0;
		m_Crossing = pontoneers ? CROSSING_RIVER_PONTONEERS : CROSSING_RIVER;
	}
	else if (adjacencyType == CROSSING_STRAIT)
		m_Crossing = CROSSING_STRAIT;
}

// Accepts only the plain river and the strait. Any other value, the pontoneers' one included,
// leaves the crossing as it was.
void CCombat::SetCrossing(int crossing)
{
	if (crossing == CROSSING_RIVER || crossing == CROSSING_STRAIT)
		m_Crossing = crossing;
}

const CNamedModifier* CCombat::GetCrossingModifier() const
{
	const char* name = nullptr;
	switch (m_Crossing)
	{
	case CROSSING_RIVER:
		name = "river_crossing";
		break;
	case CROSSING_RIVER_PONTONEERS:
		name = "river_crossing_pontoneers";
		break;
	case CROSSING_STRAIT:
		name = "strait_crossing";
		break;
	default:
		return nullptr;
	}
	return CModifierDatabase::GetInstance()->GetModifier(name);
}

// Sets only the combat's own pointer; the province is not told, whereas reading a location sets
// both.
void CCombat::SetLocation(CProvince* province)
{
	m_Location = province;
}

// Siege and battle are separate links on a unit, which is why ClearUnitLink tests both and clears
// only those that point here.
void CCombat::LinkUnit(CUnit* unit)
{
	if (IsSiege())
		unit->SetSiege(this);
	else
		unit->SetCombat(this);
}

void CCombat::ClearUnitLink(CUnit* unit)
{
	if (unit->GetCombat() == this)
		unit->ClearCombat();
	if (unit->GetSiege() == this)
		unit->ClearSiege();
}

void CCombat::AddAttackingUnit(CUnit* unit)
{
	if (unit == nullptr)
		return;
	m_AttackerSide->AddUnit(unit);
	AddAttackerTag(unit->GetCountry());
	LinkUnit(unit);
}

void CCombat::AddAttackerTag(const CCountryTag& tag)
{
	if (VectorContains(m_Attackers, tag))
		return;
	// An overlord goes in just before the first of its vassals on the list, any other country at
	// the end. If a vassal stands alone and its overlord joins, the overlord becomes first and so
	// the main attacker.
	auto vassal = std::find_if(m_Attackers.begin(), m_Attackers.end(), [&tag](const CCountryTag& listed) {
		const CCountry* country = listed.GetCountry();
		return country != nullptr && country->GetOverlordTag() == tag;
	});
	m_Attackers.insert(vassal, tag);
}

void CCombat::AddDefenderTag(const CCountryTag& tag)
{
	if (!VectorContains(m_Defenders, tag))
		m_Defenders.push_back(tag);
}

void CCombat::AddDefendingUnit(CUnit* unit)
{
	if (unit == nullptr)
		return;
	m_DefenderSide->AddUnit(unit);
	AddDefenderTag(unit->GetCountry());
	LinkUnit(unit);
}

void CCombat::RemoveUnit(CUnit* unit)
{
	// Without sides there is nothing to end or to remove from, so only the links are cut.
	if (m_AttackerSide == nullptr)
	{
		ClearUnitLink(unit);
		return;
	}
	if (IsBattle())
	{
		for (CCombatSide* side : {m_AttackerSide.get(), m_DefenderSide.get()})
		{
			const CUnitList& units = side->GetUnits();
			// The last unit of a side is about to leave, so the battle is settled now in favour of
			// the other side. After the removal EndBattle would find an empty side and record
			// nothing.
			if (units.GetCount() == 1 && units.GetHead()->m_Value == unit)
				EndBattle(!side->IsAttacker());
		}
	}
	ClearUnitLink(unit);
	m_AttackerSide->RemoveUnit(unit);
	m_DefenderSide->RemoveUnit(unit);
}

void CCombat::ShowLosses(int losses, bool attacker) const
{
	CIdlerServices* idler = Idler();
	// Losses are shown as a negative number, 300 as "-300". Without an idler or a location nothing
	// is shown.
	if (idler != nullptr && m_Location != nullptr)
		idler->ShowCombatMapText(*m_Location, attacker ? ATTACKER_TEXT_SLOT : DEFENDER_TEXT_SLOT, std::to_string(-losses));
}

void CCombat::AddLosses(int attackerLosses, int defenderLosses)
{
	m_AttackerLosses += attackerLosses;
	m_DefenderLosses += defenderLosses;
}

void CCombat::ResetLosses()
{
	m_AttackerLosses = 0;
	m_DefenderLosses = 0;
}

// Shows losses still waiting, frees the units of both sides and takes the combat off the map.
// Reset follows the showing, so a second call does not show them again.
void CCombat::Close()
{
	if (m_AttackerLosses != 0 || m_DefenderLosses != 0)
	{
		ShowLosses(m_DefenderLosses, false);
		ShowLosses(m_AttackerLosses, true);
		ResetLosses();
	}
	for (CCombatSide* side : {m_AttackerSide.get(), m_DefenderSide.get()})
	{
		if (side != nullptr)
			side->ReleaseUnits();
	}
	if (m_Location == nullptr)
		return;
	// The province is cleared only if it still points to this combat; otherwise a newer battle or
	// siege there would be lost.
	if (IsSiege() && m_Location->GetSiege() == this)
		m_Location->SetSiege(nullptr);
	else if (IsBattle() && m_Location->GetBattle() == this)
		m_Location->ClearBattle();
}

CCountryTag CCombat::GetMainAttacker() const
{
	return FirstOrNone(m_Attackers);
}

CCountryTag CCombat::GetMainDefender() const
{
	return FirstOrNone(m_Defenders);
}

bool CCombat::HasLastedMinDays() const
{
	return m_Round > NMilitary::MIN_COMBAT_DAYS;
}

bool CCombat::IsValid() const
{
	for (const CCombatSide* side : {m_AttackerSide.get(), m_DefenderSide.get()})
	{
		const CCombatSide* other = side == m_AttackerSide.get() ? m_DefenderSide.get() : m_AttackerSide.get();
		for (const CUnit* unit : side->GetUnits())
		{
			// Each unit needs at least one enemy on the other side and none on its own. Both sides
			// must exist, but sides without units pass.
			if (HoldsEnemyOf(side->GetUnits(), unit->GetCountry()) || !HoldsEnemyOf(other->GetUnits(), unit->GetCountry()))
				return false;
		}
	}
	return true;
}

// Finds the entry of this sub-unit in its side's flanks and follows its target number. Null means
// that it has no target, is not in this combat, or points past the end of the list.
CSubUnit* CCombat::GetTargetSubUnit(const CSubUnit* subUnit) const
{
	if (subUnit == nullptr || m_AttackerSide == nullptr)
		return nullptr;
	CUnit* unit = subUnit->GetUnit();
	for (CCombatSide* side : {m_AttackerSide.get(), m_DefenderSide.get()})
	{
		if (side->GetUnits().FindFrom(side->GetUnits().GetHead(), unit) == nullptr)
			continue;
		for (int index = 0; index < CCombatSide::NUM_FLANKS; ++index)
		{
			const CCombatFlank& flank = side->GetFlank(index);
			for (const CFlankEntry& entry : flank.GetEntries())
			{
				if (entry.subUnit != subUnit)
					continue;
				if (entry.target == -1)
					return nullptr;
				const std::vector<CFlankEntry>* entries = &flank.GetEntries();
				// Zero and above index the flank opposite. Numbers below -1 name an entry of the
				// sub-unit's own flank in complement form: -3 becomes 2. As -1 already means no
				// target, entry 0 of the own flank cannot be named this way.
				int target = entry.target;
				if (target >= 0)
				{
					const CCombatFlank* opposing = flank.GetTargetFlank();
					if (opposing == nullptr)
						return nullptr;
					entries = &opposing->GetEntries();
				}
				else
					target = ~target;
				return target < static_cast<int>(entries->size()) ? (*entries)[static_cast<size_t>(target)].subUnit : nullptr;
			}
		}
		return nullptr;
	}
	return nullptr;
}

// Tests both directions, the defenders being overrun first. Strengths are compared as whole
// numbers, and the product is taken in 64 bits.
bool CCombat::CheckOverrun(int factor)
{
	const std::int64_t attackers = GetAttackerUnits().GetTotalStrength().GetRaw() / 1000;
	const std::int64_t defenders = GetDefenderUnits().GetTotalStrength().GetRaw() / 1000;
	for (bool defenderOverrun : {true, false})
	{
		const std::int64_t strong = defenderOverrun ? attackers : defenders;
		const std::int64_t weak = defenderOverrun ? defenders : attackers;
		// The strong side must exceed the multiple, not just reach it. With a factor of 10 against
		// 100, a strength of 1000 is not enough and 1001 is. Against zero, any strength of 1 or
		// more overruns.
		if (strong <= weak * factor)
			continue;
		CIdlerServices* idler = Idler();
		if (idler != nullptr && m_Location != nullptr)
			idler->ShowCombatMapText(*m_Location, defenderOverrun ? DEFENDER_TEXT_SLOT : ATTACKER_TEXT_SLOT, Localise("OVERRUN"));
		CCombatSide& loser = defenderOverrun ? *m_DefenderSide : *m_AttackerSide;
		// The order is needed: the mark makes EndBattle count the side's full strength as lost,
		// and EndBattle must see the units before they are destroyed.
		loser.SetOverrun(true);
		EndBattle(defenderOverrun);
		loser.DestroyAllUnits();
		return true;
	}
	return false;
}

std::string CCombat::GetCombatName() const
{
	return Localise1(IsSiege() ? "SIEGE_OF" : "BATTLE_OF", "PROVINCE", m_Location != nullptr ? m_Location->GetName() : std::string());
}

void CCombat::CheckFlankCollapse(CCombatSide& side, CCombatSide& opponent)
{
	if (!side.IsFieldSide())
		return;
	for (int index = 0; index < CCombatSide::NUM_FLANKS; ++index)
	{
		CCombatFlank& flank = side.GetFlank(index);
		if (flank.GetPhase() == CCombatFlank::PHASE_PURSUE)
			continue;
		const CFixedPoint morale = flank.GetMorale();
		// In a siege a flank breaks only at zero morale; in battle it breaks as soon as morale
		// falls below the threshold.
		const bool broken = IsSiege() ? morale.GetRaw() == 0 : morale < NMilitary::MORALE_COLLAPSE_THRESHOLD;
		if (!broken)
			continue;
		// A broken flank runs only if somebody can press it: an enemy flank that aims at it, has
		// strength and is not itself retreating. Otherwise it stays in its phase.
		bool pressed = false;
		for (int other = 0; other < CCombatSide::NUM_FLANKS; ++other)
		{
			const CCombatFlank& enemy = opponent.GetFlank(other);
			if (enemy.GetTarget() == index && enemy.HasStrength() && !enemy.IsRetreatingInPursuit())
				pressed = true;
		}
		if (!pressed)
			continue;
		flank.SetPhase(CCombatFlank::PHASE_PURSUE);
		flank.SetRetreat(true);
		// All enemy flanks aiming at the broken one turn to pursuit together, so that their phases
		// match that of their target.
		for (int other = 0; other < CCombatSide::NUM_FLANKS; ++other)
		{
			CCombatFlank& enemy = opponent.GetFlank(other);
			if (enemy.GetTarget() != index)
				continue;
			enemy.SetPhase(CCombatFlank::PHASE_PURSUE);
			enemy.SetPursue(true);
		}
	}
}

// Brings each flank's phase into line with that of the flank it aims at. Flanks without troops or
// without a target are left alone, and so are pairs that aim at each other, except that a
// bombarding flank follows its target into combat.
void CCombat::AlignPhases(CCombatSide& side)
{
	for (int index = 0; index < CCombatSide::NUM_FLANKS; ++index)
	{
		CCombatFlank& flank = side.GetFlank(index);
		CSubUnitTypeCounts counts;
		flank.GetTypeCounts(counts);
		CCombatFlank* target = flank.GetTargetFlank();
		if (counts.GetTotal() <= 0 || target == nullptr)
			continue;
		if (flank.GetPhase() == CCombatFlank::PHASE_BOMBARD && target->GetPhase() == CCombatFlank::PHASE_COMBAT)
		{
			flank.SetPhase(CCombatFlank::PHASE_COMBAT);
			continue;
		}
		if (flank.IsRetreatingInPursuit() || target->GetTarget() == index)
			continue;
		if (target->GetPhase() != CCombatFlank::PHASE_PURSUE)
		{
			// Outside pursuit a phase clears retreat, pursuit and the retreat delay.
			flank.SetPhase(target->GetPhase());
		}
		else if (target->IsRetreating())
		{
			if (flank.GetPhase() != CCombatFlank::PHASE_PURSUE)
			{
				flank.SetPhase(CCombatFlank::PHASE_PURSUE);
				flank.SetPursue(true);
			}
		}
		else
		{
			// The target is busy pursuing another flank while this one attacks it. It is turned
			// round to face the attacker and both fight. If flank 0 aims at an enemy flank chasing
			// flank 2, that enemy now aims at flank 0.
			target->SetPhase(CCombatFlank::PHASE_COMBAT);
			target->SetTarget(index);
			flank.SetPhase(CCombatFlank::PHASE_COMBAT);
		}
	}
}

void CCombat::RemoveDestroyedSubUnits()
{
	CGameState* state = CGameState::GetInstance();
	for (CCombatSide* side : {m_AttackerSide.get(), m_DefenderSide.get()})
	{
		for (CUnit* unit : side->GetUnits())
		{
			// A copy, because removing a ship from its unit below changes the unit's own list
			// during the loop.
			const std::vector<CSubUnit*> subUnits = unit->GetSubUnits();
			for (CSubUnit* subUnit : subUnits)
			{
				if (subUnit->GetStrengthInt() >= 1)
					continue;
				side->RemoveSubUnit(subUnit);
				if (subUnit->IsNaval())
				{
					// A ship leaves its unit at once and is handed to the game state as fallen.
					unit->RemoveSubUnit(subUnit);
					state->AddFallenSubUnit(subUnit, 4);
				}
				else if (subUnit->GetDeathReason() == 0)
				{
					// A land sub-unit leaves the side but is only marked here, with reason and
					// date. One already marked keeps its first reason.
					subUnit->SetDeathReason(4);
					subUnit->SetDeathDate(state->GetDate());
				}
			}
		}
	}
}

void CCombat::RemoveDestroyedUnits()
{
	CGameState* state = CGameState::GetInstance();
	for (CCombatSide* side : {m_AttackerSide.get(), m_DefenderSide.get()})
	{
		// Gathered first and removed afterwards, so that the side's list does not change while it
		// is walked.
		std::vector<CUnit*> destroyed;
		for (CUnit* unit : side->GetUnits())
		{
			if (unit->GetTotalStrengthInt() < 1)
				destroyed.push_back(unit);
		}
		for (CUnit* unit : destroyed)
		{
			// The garrison is first taken from its country and stripped of its tag, and only then
			// removed from the game.
			if (unit == side->GetGarrison())
			{
				if (CCountry* country = unit->GetCountry().GetCountry())
					country->RemoveUnit(unit);
				unit->SetCountry(CCountryTag());
			}
			state->RemoveUnit(unit);
		}
	}
}

void CCombat::KeepAttackerTags(const std::vector<CCountryTag>& present)
{
	// The order of the remaining tags is kept, so if the main attacker goes, the next one listed
	// takes its place.
	std::erase_if(m_Attackers, [&present](const CCountryTag& tag) { return !VectorContains(present, tag); });
}

// Both sides choose targets before either aligns phases, since aligning asks who aims at whom.
// Dead sub-units go before empty units, and the end is tested on what is left. The round number
// advances only if the fight goes on; true means that it is over.
bool CCombat::FinishRound(CCombatSide& attacker, CCombatSide& defender)
{
	CheckFlankCollapse(attacker, defender);
	CheckFlankCollapse(defender, attacker);
	attacker.ChooseTargets(defender);
	defender.ChooseTargets(attacker);
	AlignPhases(attacker);
	AlignPhases(defender);
	RemoveDestroyedSubUnits();
	RemoveDestroyedUnits();
	if (CheckEnd())
		return true;
	SetRound(GetRound() + 1);
	return false;
}
