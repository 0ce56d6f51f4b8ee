// The King's services for plans: unit commands, and estimates of the forces around a province.
#include "ai/AIKing.h"

#include "ai/AIController.h"
#include "ai/AIPlan.h"
#include "country/Country.h"
#include "country/CreateUnitCommand.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "map/Adjacency.h"
#include "map/Area.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/AssaultCommand.h"
#include "military/Combat.h"
#include "military/CombatManager.h"
#include "military/CombatSide.h"
#include "military/Siege.h"
#include "military/SubUnit.h"
#include "military/TransferSubunitCommand.h"
#include "military/Unit.h"
#include "network/Session.h"
#include "rules/Defines.h"
#include "rules/SubUnitType.h"
#include "script/IdRegistry.h"

#include <algorithm>
#include <cmath>

namespace
{
// The provinces across the borders of the province that are not impassable and are land.
std::vector<CProvince*> LandNeighbours(const CProvince& province)
{
	std::vector<CProvince*> neighbours;
	// A province without a template yields an empty list, so callers see no neighbours rather than
	// an error.
	if (province.GetTemplate() == nullptr)
		return neighbours;
	const CGameState* state = CGameState::GetInstance();
	for (const CAdjacency& border : province.GetTemplate()->GetAdjacencies())
	{
		if (border.kind == CAdjacency::KIND_IMPASSABLE)
			continue;
		CProvince* neighbour = state->FindProvince(border.neighbour);
		if (neighbour != nullptr && neighbour->IsLand())
			neighbours.push_back(neighbour);
	}
	return neighbours;
}

// Unlike LandNeighbours, this doesn't ask whether the neighbour is land: membership in the area
// decides.
bool BordersProvinceOf(const CProvince& province, const CArea& area)
{
	if (province.GetTemplate() == nullptr)
		return false;
	for (const CAdjacency& border : province.GetTemplate()->GetAdjacencies())
	{
		if (border.kind == CAdjacency::KIND_IMPASSABLE)
			continue;
		const CProvince* neighbour = CGameState::GetInstance()->FindProvince(border.neighbour);
		if (neighbour != nullptr && area.IsMember(neighbour))
			return true;
	}
	return false;
}

int StrengthInThousands(const CUnit& unit)
{
	// Integer division drops the remainder, so a raw value of 2500000 gives 2 and a unit below
	// 1000000 counts as 0.
	return unit.GetTotalStrength().GetRaw() / 1000000;
}

// Areas across the area's borders, in link order.
std::vector<const CArea*> NeighbourAreas(const CArea& area)
{
	std::vector<const CArea*> areas;
	for (const CArea::SLink& link : area.GetLinks())
		areas.push_back(link.area);
	return areas;
}

// Whether the country may march into the area (asked of its first province).
bool MayEnter(const CCountry& country, const CArea& area)
{
	// The first province answers for the whole area. The test for emptiness has to come first,
	// since front() on an empty list is undefined.
	return !area.GetProvinces().empty() && country.CanEnterProvince(*area.GetProvinces().front());
}
}

bool CAIKing::IsHostile(const CCountryTag& other) const
{
	// The own tag is tested before the rebel rule, or a rebel King would count as hostile to
	// itself. After that, rebels are hostile to everyone, and other countries only when at war
	// with this one.
	if (other.GetIndex() == GetCountryTag().GetIndex())
		return false;
	if (other.IsRebel() || GetCountryTag().IsRebel())
		return true;
	const CCountry* country = GetCountryTag().GetCountry();
	return country != nullptr && country->GetWarWith(other) != nullptr;
}

// Unit commands

void CAIKing::PostCreateArmy(const CIdPair& id, CProvince* province)
{
	// The caller supplies the id, so transfers can name the new unit before it exists. The first
	// flag is what differs between this command and the navy's.
	PostCommand(new CCreateUnitCommand(GetCountryTag(), province->GetId(), id, false, false, nullptr));
}

void CAIKing::PostCreateNavy(const CIdPair& id, CProvince* province)
{
	PostCommand(new CCreateUnitCommand(GetCountryTag(), province->GetId(), id, true, false, nullptr));
}

void CAIKing::MoveSubUnit(const CIdPair& target, CSubUnit* subUnit)
{
	// The sub-unit stays where it is until the command runs, on the host as on every other machine; until then the
	// AI counts it as gone.
	const CUnit* from = subUnit->GetUnit();
	if (from == nullptr)
		return;
	// The old unit is recorded so that IsLeaving can tell when the move has happened: once the
	// sub-unit is no longer found there, the entry stops counting.
	m_LeavingSubUnits.push_back({subUnit, from->GetPair(), CGameState::GetInstance()->GetDate().GetHours()});
	PostCommand(new CTransferSubunitCommand(target, *subUnit, false));
}

void CAIKing::MoveSubUnitToNewUnit(const CIdPair& target, CSubUnit* subUnit)
{
	const CUnit* from = subUnit->GetUnit();
	if (from == nullptr)
		return;
	if (FindObjectById(target) != nullptr)
	{
		MoveSubUnit(target, subUnit);
		return;
	}
	// A transfer into a unit whose creation is still on its way would be refused as it is posted: it waits for the
	// next tick, when the unit exists.
	m_LeavingSubUnits.push_back({subUnit, from->GetPair(), CGameState::GetInstance()->GetDate().GetHours()});
	// The source is kept by id, not by pointer, because the unit may be gone when the transfer is
	// taken up again.
	m_DeferredTransfers.push_back({target, subUnit, from->GetPair()});
}

void CAIKing::PostDeferredTransfers()
{
	std::vector<SDeferredTransfer> deferred;
	// The list is emptied before any posting, so a transfer deferred meanwhile lands in the fresh
	// list instead of disturbing this loop. Each entry gets one try here: it is posted or dropped.
	deferred.swap(m_DeferredTransfers);
	for (const SDeferredTransfer& transfer : deferred)
	{
		// The sub-unit may have been destroyed while it waited, so its pointer is only compared
		// with the members of its old unit until it is found there. Dereferencing it earlier could
		// touch freed memory.
		const CUnit* from = dynamic_cast<const CUnit*>(FindObjectById(transfer.from));
		const bool present = from != nullptr && std::find(from->GetSubUnits().begin(), from->GetSubUnits().end(),
													transfer.subUnit) != from->GetSubUnits().end();
		if (present && FindObjectById(transfer.target) != nullptr)
		{
			// The leaving entry dates from the day of deferral. Its time is restarted because the
			// command is only posted now.
			for (SLeaving& leaving : m_LeavingSubUnits)
			{
				if (leaving.subUnit == transfer.subUnit)
					leaving.since = CGameState::GetInstance()->GetDate().GetHours();
			}
			PostCommand(new CTransferSubunitCommand(transfer.target, *transfer.subUnit, false));
		}
		else
			// The new army never came (or the sub-unit is gone): the sub-unit counts where it stands again.
			std::erase_if(m_LeavingSubUnits, [&transfer](const SLeaving& entry) { return entry.subUnit == transfer.subUnit; });
	}
}

// Posts the transfers waiting for this one unit at once, through the controller's PostNow instead
// of PostCommand. Transfers into other units stay in the list for PostDeferredTransfers. Nothing
// happens, and nothing is lost from the list, if the King is inactive, the unit belongs to another
// country, or there is no controller or session.
void CAIKing::PostTransfersInto(const CUnit& unit)
{
	CAIController* controller = GetController();
	CSession* session = CGameState::GetInstance()->GetIdler()->GetSession();
	if (!IsActive() || unit.GetCountry().GetIndex() != GetCountryTag().GetIndex() || controller == nullptr ||
		session == nullptr)
		return;
	// Matching transfers are taken out of the member list before any is posted, so
	// PostDeferredTransfers can't post them a second time.
	std::vector<SDeferredTransfer> waiting;
	for (auto transfer = m_DeferredTransfers.begin(); transfer != m_DeferredTransfers.end();)
	{
		if (transfer->target == unit.GetPair())
		{
			waiting.push_back(*transfer);
			transfer = m_DeferredTransfers.erase(transfer);
		}
		else
			++transfer;
	}
	for (const SDeferredTransfer& transfer : waiting)
	{
		const CUnit* from = dynamic_cast<const CUnit*>(FindObjectById(transfer.from));
		const bool present = from != nullptr && std::find(from->GetSubUnits().begin(), from->GetSubUnits().end(),
													transfer.subUnit) != from->GetSubUnits().end();
		if (!present)
		{
			// The sub-unit left its old unit or the unit is gone, so there is nothing to transfer.
			// Its leaving entries go as well.
			std::erase_if(m_LeavingSubUnits, [&transfer](const SLeaving& entry) { return entry.subUnit == transfer.subUnit; });
			continue;
		}
		for (SLeaving& leaving : m_LeavingSubUnits)
		{
			if (leaving.subUnit == transfer.subUnit)
				leaving.since = CGameState::GetInstance()->GetDate().GetHours();
		}
		controller->PostNow(*session, new CTransferSubunitCommand(transfer.target, *transfer.subUnit, false));
	}
}

// An entry in the list is not enough: the old unit must still exist and still hold the sub-unit. A
// finished transfer therefore stops counting even while its entry remains.
bool CAIKing::IsLeaving(const CSubUnit* subUnit) const
{
	for (const SLeaving& entry : m_LeavingSubUnits)
	{
		const CSubUnit* leaving = entry.subUnit;
		const CIdPair& fromId = entry.from;
		if (leaving != subUnit)
			continue;
		const CUnit* from = dynamic_cast<const CUnit*>(FindObjectById(fromId));
		// The search goes on instead of returning, as the same sub-unit may have another entry
		// with a different source unit.
		if (from == nullptr)
			continue;
		const std::vector<CSubUnit*>& subUnits = from->GetSubUnits();
		if (std::find(subUnits.begin(), subUnits.end(), subUnit) != subUnits.end())
			return true;
	}
	return false;
}

// The strength to plan with: a unit of 10 sub-units with 3 on their way out counts 7.
int CAIKing::CountStayingSubUnits(const CUnit& unit) const
{
	int count = 0;
	for (const CSubUnit* subUnit : unit.GetSubUnits())
	{
		if (!IsLeaving(subUnit))
			++count;
	}
	return count;
}

int CAIKing::SendUnitTo(CUnit* unit, int province)
{
	CProvince* target = CGameState::GetInstance()->FindProvince(province);
	if (target == nullptr)
		return MOVE_NO_PATH;
	const int result = MoveUnit(unit, target, 0);
	// The destination is recorded only once the move is ordered. After a failed move the unit
	// keeps the one it had, and the caller gets the reason in the result.
	if (result == MOVE_ORDERED)
		SetAIDestination(*unit, province);
	return result;
}

// Estimates

void CAIKing::CollectArmiesAround(const CArea& area, std::vector<CUnit*>& hostile, std::vector<CUnit*>& own) const
{
	// Both lists are appended to, not cleared, so the caller must pass empty ones to get this area
	// alone. Without a country they stay untouched.
	const CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr)
		return;
	const auto sort = [&](const CArea& where, bool inside) {
		for (const CProvince* province : where.GetProvinces())
		{
			for (CUnit* army : province->GetUnits())
			{
				if (!army->IsArmy())
					continue;
				// Armies of countries that are neither hostile nor our own end up in neither list.
				if (IsHostile(army->GetCountry()))
					hostile.push_back(army);
				else if (army->GetCountry().GetIndex() == GetCountryTag().GetIndex())
				{
					const CAIAgent* agent = army->GetAgent();
					const bool defending = agent != nullptr && agent->IsDefendPlan();
					// Garrisons are left out only within the area itself, while armies under a
					// defend plan are left out everywhere.
					const bool garrison = inside && army->IsGarrison();
					if (!garrison && !defending)
						own.push_back(army);
				}
			}
		}
	};
	sort(area, true);
	for (const CArea* neighbour : NeighbourAreas(area))
	{
		// Areas the country may not enter are skipped whole, so hostile armies standing there
		// don't show up either.
		if (MayEnter(*country, *neighbour))
			sort(*neighbour, false);
	}
}

// Adds up three sums over the area and its neighbours and leaves the verdict to
// RegimentsFromForces. A province without an area, or a King without a country, needs 0.
int CAIKing::EstimateRegimentsNeeded(const CProvince& province) const
{
	const CArea* area = province.GetArea();
	const CCountry* country = GetCountryTag().GetCountry();
	if (area == nullptr || country == nullptr)
		return 0;
	float hostile = 0.0f;
	float atWar = 0.0f;
	float friendly = 0.0f;
	for (const CProvince* member : area->GetProvinces())
	{
		for (const CUnit* army : member->GetUnits())
		{
			if (!army->IsArmy())
				continue;
			if (IsHostile(army->GetCountry()))
				hostile += static_cast<float>(army->GetNumSubUnits());
			// An army at war with us enters both sums here. That doesn't count it twice, because
			// RegimentsFromForces takes the larger result instead of adding them.
			if (country->GetWarWith(army->GetCountry()) != nullptr)
				atWar += static_cast<float>(army->GetNumSubUnits());
		}
	}
	const CCountry* controller = province.GetController().GetCountry();
	for (const CArea* neighbour : NeighbourAreas(*area))
	{
		const CCountry* holder = neighbour->GetController().GetCountry();
		if (holder == nullptr || holder->GetNumOwnedProvinces() == 0 || !MayEnter(*country, *neighbour))
			continue;
		for (const CProvince* member : neighbour->GetProvinces())
		{
			float regiments = 0.0f;
			for (const CUnit* army : member->GetUnits())
			{
				if (!army->IsArmy())
					continue;
				const bool own = army->GetCountry().GetIndex() == GetCountryTag().GetIndex();
				if (own || (controller != nullptr && controller->IsAtWarWith(army->GetCountry())))
					regiments += static_cast<float>(army->GetNumSubUnits());
				else if (country->GetWarWith(army->GetCountry()) != nullptr)
					atWar += static_cast<float>(army->GetNumSubUnits()) / 10.0f;
			}
			// Support counts double, but only from provinces that touch the area: 5 regiments on
			// its border add 10, and deeper in the neighbouring area they add nothing.
			if (BordersProvinceOf(*member, *area))
				friendly += 2.0f * regiments;
		}
	}
	return RegimentsFromForces(hostile, atWar, friendly, IsHostile(province.GetOwner()));
}

// Friendly forces offset only the atWar sum, never the hostile one. With hostile 4, atWar 12 and
// friendly 6, the larger of 4 and 6 gives 6. A need of 1 or 2 is raised to 3. With hostile 0,
// atWar 2 and friendly 10, the larger of 0 and -8 is 0, which becomes 1 if the owner is hostile.
int CAIKing::RegimentsFromForces(float hostile, float atWar, float friendly, bool ownerHostile)
{
	const int fromWar = static_cast<int>(std::lround(atWar - friendly));
	const int needed = std::max(static_cast<int>(std::lround(hostile)), fromWar);
	if (needed == 1 || needed == 2)
		return 3;
	if (needed >= 3)
		return needed;
	return ownerHostile ? 1 : 0;
}

// Looks only across the borders, so armies inside the province don't count. Each army is rounded
// down on its own: two with a raw strength of 1900000 add up to 2, not 3.
int CAIKing::GetHostileStrengthAround(const CProvince& province) const
{
	int strength = 0;
	for (const CProvince* neighbour : LandNeighbours(province))
	{
		for (const CUnit* army : neighbour->GetUnits())
		{
			if (army->IsArmy() && IsHostile(army->GetCountry()))
				strength += StrengthInThousands(*army);
		}
	}
	return strength;
}

std::vector<CUnit*> CAIKing::CollectHostileArmiesHeadingTo(const CProvince& province) const
{
	std::vector<CUnit*> armies;
	for (const CProvince* neighbour : LandNeighbours(province))
	{
		for (CUnit* army : neighbour->GetUnits())
		{
			// The next step decides, not the final goal: an army bound for this province by way of
			// another is left out until this is its next province. Retreating armies count as
			// well.
			if (army->IsArmy() && IsHostile(army->GetCountry()) && (army->IsMoving() || army->IsRetreating()) &&
				army->GetNextProvince() == &province)
				armies.push_back(army);
		}
	}
	return armies;
}

// Picks the own province with the lowest score, where distance and hostile neighbours raise the
// score. Returns 0 when no province qualifies, so callers must check before using the result as a
// province.
int CAIKing::FindRecoveryProvince(const CUnit& unit) const
{
	const CProvince* location = unit.GetLocation();
	const CCountry* country = GetCountryTag().GetCountry();
	if (location == nullptr || country == nullptr || location->GetOwner().GetIndex() == 0 ||
		location->GetOwner().GetText() == "XXX" || location->GetArea() == nullptr)
		return 0;
	const int own = GetCountryTag().GetIndex();
	std::vector<std::pair<const CArea*, int>> candidates;
	// If we control the unit's own area, only that area is searched. Otherwise the neighbouring
	// areas we control are, with twice the spread.
	if (location->GetArea()->GetController().GetIndex() == own)
		candidates.emplace_back(location->GetArea(), 5);
	else
	{
		for (const CArea* neighbour : NeighbourAreas(*location->GetArea()))
		{
			if (neighbour->GetController().GetIndex() == own)
				candidates.emplace_back(neighbour, 10);
		}
	}
	float best = 100000.0f;
	int result = 0;
	for (const auto& [area, spread] : candidates)
	{
		for (const CProvince* province : area->GetProvinces())
		{
			if (province->GetOwner().GetIndex() != own || province->GetBattle() != nullptr)
				continue;
			float score = province->GetDistanceTo(*location).ToFloat();
			// The capital counts as 15 closer, unless its distance is 0 because the unit is
			// already there.
			if (score > 0.0f && province->GetId() == country->GetCapital())
				score -= 15.0f;
			// Spreads units over the provinces instead of sending them all to the nearest. The
			// offset depends only on the two ids, so it stays the same from call to call: unit 7
			// and province 12 give 19 % 5 = 4, which adds 20 in the own area and 40 in a
			// neighbouring one.
			score += static_cast<float>((static_cast<int>(unit.GetPair().id) + province->GetId()) % 5 * spread);
			for (const CProvince* neighbour : LandNeighbours(*province))
			{
				if (IsHostile(neighbour->GetOwner()))
					score += 5.0f;
				// Adds to the owner's penalty: a neighbour both owned and effectively controlled
				// by enemies costs 25.
				if (IsHostile(neighbour->GetEffectiveController()))
					score += 20.0f;
			}
			// On a tie the province found first stays.
			if (score < best)
			{
				best = score;
				result = province->GetId();
			}
		}
	}
	return result;
}

std::vector<CProvince*> CAIKing::GetLandNeighbours(const CProvince& province)
{
	return LandNeighbours(province);
}

// Checks each siege the units take part in and orders an assault wherever all conditions hold, so
// one call can order several. Returns whether at least one was ordered.
bool CAIKing::ChooseAssaultSiege(const CUnitList& units) const
{
	const CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr)
		return false;
	std::vector<CProvince*> sieges;
	for (const CUnit* unit : units)
	{
		CProvince* location = unit->IsInSiege() ? unit->GetLocation() : nullptr;
		// Several units may share a siege, and listing its province once keeps it from getting
		// several orders.
		if (location != nullptr && std::find(sieges.begin(), sieges.end(), location) == sieges.end())
			sieges.push_back(location);
	}
	const CCombatManager& combats = CGameState::GetInstance()->GetCombatManager();
	// Half the country's land morale, and twice the least odds, in whole-number arithmetic on the raw values.
	const CFixedPoint halfMorale = CFixedPoint::FromRaw(country->GetLandMorale().GetRaw() * 500 / 1000);
	const CFixedPoint leastOdds = NAI::MIN_ASSAULT_ODDS;
	const CFixedPoint goodOdds = CFixedPoint::FromRaw(leastOdds.GetRaw() * 2000 / 1000);
	bool ordered = false;
	for (CProvince* province : sieges)
	{
		const CCombat* siege = province->GetSiege();
		// The siege is looked up in the combat manager before anything is read from it.
		if (siege == nullptr || !combats.HasCombat(siege) || siege->GetAttacker() == nullptr)
			continue;
		// Only the main attacker decides on the assault, and not while a battle is going on in the
		// province.
		if (siege->GetMainAttacker() != GetCountryTag() || province->GetBattle() != nullptr)
			continue;
		// The assault order refuses what the siege blocks: an island fortress without blockade, too few foot
		// soldiers, too little morale.
		const auto* besieged = dynamic_cast<const CSiege*>(siege);
		if (besieged == nullptr || besieged->GetAssaultBlockers(GetCountryTag()) != 0)
			continue;
		// An assault is held back if hostile strength of 1 or more stands next door, or if the
		// attackers' morale is below half the country's land morale.
		if (GetHostileStrengthAround(*province) >= 1 || siege->GetAttacker()->GetMorale() < halfMorale)
			continue;
		const CFixedPoint odds = siege->GetAssaultOdds();
		if (odds < leastOdds)
			continue;
		const CUnitList& attackers = siege->GetAttacker()->GetUnits();
		// With no breach yet but enough artillery, it waits unless the odds reach twice the
		// minimum. At fort level 3 that means artillery strength above 1500; with 1500 or less the
		// minimum odds are enough.
		if (province->GetBreach() <= 0 && province->GetFortLevel() * 500 < attackers.GetStrengthOfType(SUBUNIT_ARTILLERY) &&
			odds < goodOdds)
			continue;
		for (const CUnit* unit : attackers)
		{
			// The attackers may include units of other countries, so the order goes through the
			// first of our own, and one per siege is enough.
			if (unit->GetCountry() == GetCountryTag())
			{
				PostCommand(new CAssaultCommand(*unit));
				ordered = true;
				break;
			}
		}
	}
	return ordered;
}
