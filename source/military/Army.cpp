/*
 * Keeps an army's regiments by flank, works out its reinforcement and its hiding in fortresses,
 * and reads and writes its members as script. DailyUpdate settles m_Hidden before the unit's own
 * day, because the reinforcement permission depends on it, and without that permission
 * GetReinforceRate gives 0. Reinforce and GetReinforceManpowerNeed both take a regiment's step
 * from GetReinforcement, so payment and estimate follow one formula. WriteMembers and ReadMember
 * share the flank key arrays and must change together.
 */
#include "military/Army.h"

#include "core/Log.h"
#include "country/Country.h"
#include "country/Idea.h"
#include "gamestate/GameState.h"
#include "diplomacy/Relation.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/FlankLeaderEntry.h"
#include "military/Leader.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "rules/Defines.h"
#include "rules/ModifierKey.h"
#include "rules/NamedModifier.h"
#include "rules/SubUnitDefinition.h"
#include "rules/SubUnitType.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

namespace
{
// The keys of the flanks' sub-units and of the first three flanks' combat commands.
const int kFlankKeys[CUnit::NUM_FLANKS] = {KEYWORD_CENTER, KEYWORD_LEFT, KEYWORD_RIGHT, KEYWORD_RESERVES};
// The reserves have no combat command. FLANK_RESERVES serves as the count here, which works only
// while the reserves are the last flank.
const int kFlankCommandKeys[CUnit::FLANK_RESERVES] = {
	KEYWORD_FLANK_COMMAND_CENTRE, KEYWORD_FLANK_COMMAND_LEFT, KEYWORD_FLANK_COMMAND_RIGHT};

// The position in the array is the flank's number, since WriteMembers indexes the same arrays by
// flank; -1 means the key is not among them.
int FlankOfKey(int keyword, const int* keys, int count)
{
	const int* found = std::find(keys, keys + count, keyword);
	return found != keys + count ? static_cast<int>(found - keys) : -1;
}
}

// Without this the carrying navy would keep a pointer to a deleted army.
CArmy::~CArmy()
{
	if (m_Transport != nullptr)
		m_Transport->RemoveArmy(this);
}

void CArmy::AddSubUnits(const std::vector<CSubUnit*>& subUnits)
{
	if (subUnits.empty())
		return;
	// Only a strictly smaller flank takes over, so ties go to the earlier one: sizes 3, 2, 2 and 4
	// for centre, left, right and reserves pick the left.
	int flank = FLANK_CENTRE;
	for (int candidate = FLANK_LEFT; candidate < NUM_FLANKS; ++candidate)
	{
		if (GetFlankSize(candidate) < GetFlankSize(flank))
			flank = candidate;
	}
	const auto services = std::count_if(subUnits.begin(), subUnits.end(),
		[](const CSubUnit* subUnit) { return subUnit->GetType() == SUBUNIT_SERVICE; });
	// Doubling avoids rounding: 1 service regiment of 2 sends the whole group to the reserves, 1
	// of 3 does not.
	if (2 * services >= static_cast<long>(subUnits.size()))
		flank = FLANK_RESERVES;
	if (std::any_of(subUnits.begin(), subUnits.end(), [](const CSubUnit* subUnit) { return subUnit->IsGarrison(); }))
		m_Garrison = true;
	InsertSubUnits(subUnits, flank);
}

bool CArmy::CanEnter(const CProvince& province) const
{
	if (!IsLandProvince(province))
	{
		for (const CUnit* unit : province.GetUnits())
		{
			if (unit->IsNavy() && unit->AsNavy()->CanTransport(*this))
				return true;
		}
		return false;
	}
	const CProvince* location = GetLocation();
	// This comes before the country's own checks, so a leaving army can cross its present owner's
	// land without the right to enter it.
	if (IsLeaving() && location != nullptr && province.GetOwner() == location->GetOwner())
		return true;
	const CCountry* country = GetCountry().GetCountry();
	if (country == nullptr)
		return false;
	// Where it stands on the land of a country it has a truce with, it may walk on into that country's land.
	const CRelation* relation = country->GetRelation(province.GetController().GetIndex());
	const bool truce = relation != nullptr && relation->HasTruce();
	if (truce && location != nullptr && province.GetController() == location->GetController())
		return true;
	return CUnit::CanEnter(province);
}

std::string CArmy::GetSizeText() const
{
	return FormatStrength(GetTotalStrength());
}

CFixedPoint CArmy::GetReinforceCost() const
{
	CFixedPoint cost;
	for (const CSubUnit* subUnit : m_SubUnits)
		cost += (subUnit->GetMaxStrength() - subUnit->GetStrength()) * subUnit->GetDefinition().GetManpowerCost();
	return cost;
}

// Counts full strength, so losses do not make an army cheaper to keep, while GetReinforceCost
// counts just the missing men.
CFixedPoint CArmy::GetMaintenance() const
{
	CFixedPoint cost;
	for (const CSubUnit* subUnit : m_SubUnits)
		cost += subUnit->GetMaxStrength() * subUnit->GetDefinition().GetManpowerCost();
	return cost;
}

void CArmy::SetHideInFortress(bool hide)
{
	// UpdateHidden may clear the flag again at once, when the army is moving in a province that
	// shelters it.
	m_HideInFortress = hide;
	UpdateHidden();
}

void CArmy::SetGarrison(bool garrison)
{
	if (garrison == m_Garrison)
		return;
	m_Garrison = garrison;
	UpdateHidden();
}

void CArmy::UpdateHidden()
{
	const bool wasHidden = m_Hidden;
	CProvince* location = GetLocation();
	const CCountry* controller = location != nullptr && location->GetController().IsValid()
		? location->GetController().GetCountry()
		: nullptr;
	// The fortress shelters its own side while no battle is fought there.
	const bool sheltered = location != nullptr && location->GetFortLevel() > 0 && controller != nullptr &&
		controller->HasAccessTo(GetCountry(), true) && location->GetBattle() == nullptr;
	// A battle, a lost fortress or lost access ends hiding here, whatever the garrison flag says.
	if (!sheltered)
		m_Hidden = false;
	else if (IsMoving())
		m_HideInFortress = false;
	else if (m_Garrison)
		m_Hidden = true;
	else
		m_Hidden = m_HideInFortress && location->HasSiege();
	if (wasHidden && !m_Hidden)
		CGameState::GetInstance()->GetCombatManager().CheckUnit(*this, location);
}

void CArmy::UpdateReinforcementPermission()
{
	// The base goes first because it sets the permission anew; the siege rule after it can only
	// withdraw it.
	CUnit::UpdateReinforcementPermission();
	const CProvince* location = GetLocation();
	if (m_Hidden && location != nullptr && location->HasSiege() && !(location->IsOwnedPort() && !location->IsBlockaded()))
		SetReinforcementAllowed(false);
}

void CArmy::DailyUpdate()
{
	UpdateHidden();
	ForcedMarchDay();
	CUnit::DailyUpdate();
}

CFixedPoint CArmy::GetReinforceRate() const
{
	const CProvince* location = GetLocation();
	if (!IsReinforcementAllowed() || location == nullptr)
		return CFixedPoint();
	// The province's value already includes the winter's part, which is taken out again unless the
	// country is at war with the owner: with -0.5 in all and -0.3 from winter, -0.2 remains. In
	// such a war winter counts in full, or is eased by WINTER_SUPPLY_MULTIPLIER for a country with
	// the winter supplies ability.
	CFixedPoint local = location->GetModifier().GetValue(MODIFIER_LOCALARMY_REINFORCE_SPEED);
	if (const CNamedModifier* winter = location->GetWinterModifier())
	{
		const CCountry* country = GetCountry().GetCountry();
		const bool atWar = country != nullptr && country->IsAtWarWith(location->GetOwner());
		const CFixedPoint share = winter->GetValue(MODIFIER_LOCALARMY_REINFORCE_SPEED);
		if (!atWar)
			local -= share;
		else if (country->HasIdeaAbility(IDEA_WINTER_SUPPLIES))
			local -= share * NMilitary::WINTER_SUPPLY_MULTIPLIER;
	}
	const CFixedPoint rate = GetLocationReinforceCoefficient() *
		(CFixedPoint(1) + CSubUnit::GetCountryModifier(GetCountry(), MODIFIER_REINFORCE_SPEED) + local);
	return std::min(rate, CFixedPoint(1));
}

CArmy::SReinforcement CArmy::GetReinforcement(const CSubUnit& subUnit, CFixedPoint rate, CFixedPoint available,
	bool foreign)
{
	const CFixedPoint maximum = subUnit.GetMaxStrength();
	if (foreign && subUnit.GetStrength() * CFixedPoint(2) > maximum)
		rate = rate * NMilitary::HALF_STRENGTH_FOREIGN_REINFORCE_MULTIPLIER;
	SReinforcement step;
	// The smaller of the missing men and the day's share of the maximum. With maximum 1, strength
	// 0.9, rate 0.5 and a daily share of 0.1 that is 0.05 men; at cost 2 they need 0.1 manpower,
	// and if only 0.06 is left, 0.03 men come.
	step.men = std::min(maximum - subUnit.GetStrength(), maximum * rate * NMilitary::DAILY_REINFORCE);
	const CFixedPoint cost = subUnit.GetDefinition().GetManpowerCost();
	step.manpower = step.men * cost;
	if (step.manpower > available)
	{
		step.manpower = available;
		step.men = FixedQuotient(available, cost);
	}
	return step;
}

bool CArmy::IsForeignLocation() const
{
	return GetLocation() == nullptr || GetLocation()->GetOwner().GetIndex() != GetCountry().GetIndex();
}

// Serves the regiments in order from what is left of the manpower, so the first ones gain when it
// runs short, and the country pays once at the end. For rebels the stock is not drawn down and the
// result is 0.
CFixedPoint CArmy::Reinforce(bool allowed)
{
	const CProvince* location = GetLocation();
	CCountry* country = GetCountry().GetCountry();
	if (!allowed || location == nullptr || country == nullptr)
		return CFixedPoint();
	const bool rebels = GetCountry().IsRebel();
	const CFixedPoint rate = GetReinforceRate();
	const bool foreign = IsForeignLocation();
	const bool home = !foreign && location->GetController().GetIndex() == GetCountry().GetIndex();
	const CFixedPoint startExperience = CSubUnit::GetCountryModifier(GetCountry(), MODIFIER_START_EXPERIENCE);
	CFixedPoint available = rebels ? REBEL_MANPOWER : country->GetManpower();
	CFixedPoint total;
	for (CSubUnit* subUnit : m_SubUnits)
	{
		const int whole = subUnit->GetStrengthInt();
		// An empty regiment is raised again only where the country both owns and controls the
		// province.
		if (whole <= 0 && !home)
			continue;
		const SReinforcement step = GetReinforcement(*subUnit, rate, available, foreign);
		if (!rebels)
		{
			available -= step.manpower;
			total += step.manpower;
		}
		if (step.men <= FIXED_0_001)
			continue;
		// A regiment raised again from nothing is all newcomers.
		const CFixedPoint share = whole > 0 ? step.men / CFixedPoint(whole) : CFixedPoint(1);
		// A mean weighted by the newcomers' ratio to the men already there: 10 men with experience
		// 40, joined by 1 with starting experience 10, give 40 * 0.9 + 10 * 0.1 = 37. With more
		// newcomers than men the first weight falls below 0, and the clamp keeps the result within
		// 0 to 100.
		const CFixedPoint experience =
			subUnit->GetExperience() * (CFixedPoint(1) - share) + startExperience * share;
		subUnit->SetExperience(std::clamp(experience, CFixedPoint(), CFixedPoint(100)));
		subUnit->AddStrength(step.men);
	}
	if (!rebels)
		country->SpendManpower(total);
	return total;
}

// REBEL_MANPOWER stands in for the country's stock, so the need is not cut down to what the
// country has. Without permission the rate is 0, and so is the need.
CFixedPoint CArmy::GetReinforceManpowerNeed() const
{
	const CFixedPoint rate = GetReinforceRate();
	const bool foreign = IsForeignLocation();
	CFixedPoint total;
	for (const CSubUnit* subUnit : m_SubUnits)
		total += GetReinforcement(*subUnit, rate, REBEL_MANPOWER, foreign).manpower;
	return total;
}

void CArmy::WriteMembers(CScriptWriter& writer) const
{
	CUnit::WriteMembers(writer);
	writer.WriteBool(KEYWORD_HIDE_IN_FORTRESS, m_HideInFortress);
	writer.WriteBool(KEYWORD_HIDE, m_Hidden);
	writer.WriteBool(KEYWORD_GARRISON, m_Garrison);
	if (m_Invasion)
		writer.WriteKeywordValue(KEYWORD_INVASION, KEYWORD_YES);
	// The target and the base are the computer player's notes, written by it on the host alone: saves keep them
	// for it, the checksum that compares the machines does not.
	if (!writer.IsForChecksum())
		writer.WriteInt(KEYWORD_TARGET, m_Target);
	writer.WriteInt(KEYWORD_STAGING_PROVINCE, m_StagingProvince);
	if (m_Base > 0 && !writer.IsForChecksum())
		writer.WriteInt(KEYWORD_BASE, m_Base);
	for (int slot = 0; slot < NUM_LEADER_SLOTS; ++slot)
	{
		// A free slot holds the no-leader object rather than null, and that object is not written.
		if (m_Leaders[slot]->IsReal())
			writer.WriteObject(KEYWORD_FLANK_LEADER, CFlankLeaderEntry(m_Leaders[slot], slot));
	}
	for (int flank = 0; flank < NUM_FLANKS; ++flank)
	{
		for (const CSubUnit* subUnit : GetFlankSubUnits(flank))
			writer.WriteObject(kFlankKeys[flank], *subUnit);
	}
	WriteForcedMarch(writer);
	for (int flank = 0; flank < FLANK_RESERVES; ++flank)
	{
		if (m_FlankCommands[flank] != 0)
			writer.WriteInt(kFlankCommandKeys[flank], m_FlankCommands[flank]);
	}
}

void CArmy::ReadMember(CScriptReader& reader, int keyword)
{
	if (ReadFlankMember(reader, keyword))
		return;
	switch (keyword)
	{
	case KEYWORD_TARGET:
		m_Target = reader.GetValue().ToInt();
		break;
	case KEYWORD_STAGING_PROVINCE:
		m_StagingProvince = reader.GetValue().ToInt();
		break;
	case KEYWORD_BASE:
		m_Base = reader.GetValue().ToInt();
		break;
	case KEYWORD_GARRISON:
		reader.ReadBool(m_Garrison);
		break;
	case KEYWORD_HIDE:
		reader.ReadBool(m_Hidden);
		break;
	case KEYWORD_HIDE_IN_FORTRESS:
		reader.ReadBool(m_HideInFortress);
		break;
	case KEYWORD_INVASION:
		m_Invasion = reader.GetValue().type == KEYWORD_YES;
		break;
	case KEYWORD_PARENT_ARMYSTACK:
		CLog("unit", __LINE__, LOG_ERROR) << "Parent Army Stack not used anymore: " << reader.GetFileName()
										  << " line: " << reader.GetLine() << std::endl;
		// The value must still be consumed, or the reader would take its contents for further
		// members.
		reader.SkipValue();
		break;
	default:
		CUnit::ReadMember(reader, keyword);
		break;
	}
}

bool CArmy::ReadFlankMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_FLANK_LEADER)
	{
		// True even if the leader is then dropped: the entry has been read, and ReadMember must
		// not pass the key on to the base.
		ReadFlankLeader(reader);
		return true;
	}
	if (const int flank = FlankOfKey(keyword, kFlankKeys, NUM_FLANKS); flank >= 0)
	{
		InsertSubUnits({ReadSubUnit(reader, CCountryTag())}, flank);
		return true;
	}
	if (const int flank = FlankOfKey(keyword, kFlankCommandKeys, FLANK_RESERVES); flank >= 0)
	{
		m_FlankCommands[flank] = reader.GetValue().ToInt();
		return true;
	}
	return false;
}

void CArmy::ReadFlankLeader(CScriptReader& reader)
{
	CFlankLeaderEntry entry;
	reader.ReadObject(entry);
	if (entry.GetLeader() == nullptr)
		return;
	// Without a flank the file does not say where the leader stands: it stays free.
	if (entry.GetSlot() == CFlankLeaderEntry::NO_FLANK)
	{
		CLog("unit", __LINE__, LOG_ERROR) << "Flank leader without a flank in file: " << reader.GetFileName()
										  << " line: " << reader.GetLine() << std::endl;
		return;
	}
	SetFlankLeader(entry.GetSlot(), entry.GetLeader());
}
