// The defence plan's other modes: strike armies of one regiment spread over enemy land and occupy it; the capital
// plan hides garrison regiments in the forts of the most exposed provinces; an expedition marches or sails its
// lead army to the target's area and lands it there.
#include "ai/AIPlanDefend.h"

#include "ai/AIAdmiral.h"
#include "ai/AIController.h"
#include "ai/AIKing.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Area.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/EvadingCommand.h"
#include "military/HideInFortressCommand.h"
#include "military/LoadUnitCommand.h"
#include "military/MarchToGunsCommand.h"
#include "military/Navy.h"
#include "military/PathPolicyBasic.h"
#include "military/PathSearch.h"
#include "military/SubUnit.h"
#include "rules/Defines.h"
#include "script/IdRegistry.h"

#include <algorithm>

namespace
{
// What the capital plan answers when no province needs its garrisons.
constexpr int NOTHING_EXPOSED_COUNTDOWN = 15;
constexpr int NO_ARMY_COUNTDOWN = 10;
constexpr int EXPEDITION_COUNTDOWN = 2;
constexpr int DANGER_CAPITAL = 6;
constexpr int DANGER_EXPOSED = 3;
constexpr int CAPITAL_EXTRA_REGIMENTS = 3;
// Starting bound for both the landing search and the port search. A candidate is taken only if it
// costs less, so the first one below this figure always replaces the default.
constexpr float NO_COST = 100000.0f;
// A landing that fails with an army this healthy looks for another landing place.
constexpr float HEALTHY_MORALE = 0.95f;

CArmy* ArmyOf(CUnit* unit)
{
	return unit != nullptr ? unit->AsArmy() : nullptr;
}

// Null means that the army is ashore or that the unit is no army. The expedition uses this to
// choose between marching and sailing.
CNavy* CarrierOf(const CUnit* unit)
{
	const CArmy* army = unit->AsArmy();
	return army != nullptr ? army->GetTransport() : nullptr;
}

bool IsOnInvasion(const CUnit& navy)
{
	return navy.AsNavy() != nullptr && !navy.AsNavy()->GetArmies().IsEmpty();
}

// Index 0 counts as no owner too, so a valid tag is not enough to make a province owned.
bool HasNoOwner(const CProvince& province)
{
	return !province.GetOwner().IsValid() || province.GetOwner().GetIndex() == 0;
}

bool TemplateHasPort(const CProvince& province)
{
	return province.GetTemplate() != nullptr && province.GetTemplate()->HasPort();
}

// Id 0 stands for no province and is answered before the lookup, so callers can pass an unset
// target or a failed port search straight in.
CProvince* FindProvinceById(int id)
{
	return id != 0 ? CGameState::GetInstance()->FindProvince(id) : nullptr;
}

// True for land with no land neighbour. Neighbours whose id finds no province are ignored, and a
// province without a template is never an island.
bool IsIsland(const CProvince& province)
{
	if (province.GetTemplate() == nullptr || !province.IsLand())
		return false;
	for (const CAdjacency& adjacency : province.GetTemplate()->GetAdjacencies())
	{
		const CProvince* neighbour = FindProvinceById(adjacency.neighbour);
		if (neighbour != nullptr && neighbour->IsLand())
			return false;
	}
	return true;
}

// The raw distance is cut down to whole units, so 2999 gives 2. Near distances can therefore tie,
// and the searches below then keep the candidate they met first.
int WholeDistanceBetween(const CProvince& from, const CProvince& to)
{
	return static_cast<int>(from.GetDistance(to.GetId()).GetRaw() / 1000);
}

float FloatDistance(const CProvince& from, const CProvince& to)
{
	return static_cast<float>(from.GetDistance(to.GetId()).GetRaw()) / 1000.0f;
}

// One row of the garrison plan. The distribution never lets assigned pass need; first is the first
// army found already standing in the province, later used as the merging point.
struct SExposedProvince
{
	CProvince* province = nullptr;
	int danger = 0;
	int need = 0;
	int assigned = 0;
	CUnit* first = nullptr;
};
}

// Strike mode

int CAIPlanDefend::ThinkStrike()
{
	// Counts every regiment of the plan, including armies skipped below, because the quota check
	// needs the full total.
	int regiments = 0;
	for (CUnit* army : ArmyVector())
	{
		regiments += army->GetNumSubUnits();
		CProvince* location = army->GetLocation();
		// Armies at sea, retreating or larger than one regiment get no strike target. The last
		// test keeps a besieger in place when no other unit is there to carry on the siege.
		if (location == nullptr || CarrierOf(army) != nullptr || army->IsRetreating() || army->GetNumSubUnits() > 1 ||
			(location->GetUnits().GetCount() <= 1 && location->HasSiege()))
			continue;
		float bound = REFUSED;
		const int target = FindBestStrikeTarget(army, bound);
		const CProvince* end = army->GetDestination();
		// An order goes out only when the target differs from the present destination, so an army
		// already on its way is not ordered again at each think.
		if (target != 0 && (end == nullptr || end->GetId() != target))
		{
			if (!army->IsEvading())
				PostCommand(new CEvadingCommand(*army, true));
			if (army->IsMarchingToGuns())
				PostCommand(new CMarchToGunsCommand(*army, false));
			// A strike army goes even where the first step is not safe: occupying is its whole task.
			if (MoveArmy(army, target, false, true) == MOVE_UNSAFE)
				MoveArmy(army, target, false, false);
		}
		else if (target == 0 && HasAIDestination(*army))
			HaltArmy(army);
	}
	// Above the quota one army is offered per think, the slowest, and among equally slow ones the
	// largest. With a quota of 5 and 7 single-regiment armies, this pass offers one and later
	// passes see to the rest.
	if (m_Quota < regiments)
	{
		CUnit* slowest = nullptr;
		CFixedPoint slowestSpeed;
		for (CUnit* army : m_Armies)
		{
			const CFixedPoint speed = army->GetCurrentSpeed(army->GetLocation());
			if (slowest == nullptr || speed < slowestSpeed ||
				(speed == slowestSpeed && army->GetNumSubUnits() > slowest->GetNumSubUnits()))
			{
				slowest = army;
				slowestSpeed = speed;
			}
		}
		if (slowest != nullptr)
			OfferUnit(GetKing(), slowest);
	}
	else if (regiments < m_Quota)
		m_ShortOfRegiments = true;
	// The result is the countdown to the next think: 1 in war, otherwise 3 plus a random 0 to 3,
	// so that peacetime plans do not all think in step.
	const CCountry* country = GetCountryTag().GetCountry();
	if (country != nullptr && country->IsAtWar())
		return 1;
	return 3 + AIRandom() % 4;
}

// Capital mode

int CAIPlanDefend::GetProvinceDanger(const CProvince& province, const CCountry& country)
{
	// Only the first matching case counts, and a coast adds one on top. A coastal capital scores
	// 7, an inland province next to a war enemy 3, and a coastal province with no other danger 1,
	// which is still enough to be considered for a garrison.
	int danger = 0;
	if (country.GetCapital() == province.GetId())
		danger = DANGER_CAPITAL;
	else if (IsIsland(province))
		danger = DANGER_EXPOSED;
	else
	{
		bool hostileOwner = false;
		for (const CProvince* neighbour : CAIKing::GetLandNeighbours(province))
		{
			if (neighbour->GetOwner().IsValid() && country.IsAtWarWith(neighbour->GetOwner()))
				hostileOwner = true;
		}
		if (hostileOwner)
			danger = DANGER_EXPOSED;
		else if (province.HasUnfriendlyLandNeighbour(country.GetTag(), 0))
			danger = 2;
		else if (province.HasUnfriendlyLandNeighbour(country.GetTag(), 1))
			danger = 1;
	}
	if (province.GetTemplate() != nullptr && province.GetTemplate()->IsCoastal())
		++danger;
	return danger;
}

// Rates the provinces, shares out regiments as numbers, then matches real armies to those numbers
// by distance. The result is the countdown to the next think.
int CAIPlanDefend::ThinkCapital()
{
	if (m_Armies.IsEmpty())
	{
		m_ShortOfRegiments = true;
		return NO_ARMY_COUNTDOWN;
	}
	// While a target is set, the expedition replaces garrison work entirely; the sharing below
	// resumes once the expedition has cleared the target.
	if (m_Target > 0)
	{
		ThinkExpedition();
		return EXPEDITION_COUNTDOWN;
	}
	const CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr)
		return NOTHING_EXPOSED_COUNTDOWN;
	std::vector<SExposedProvince> rows;
	int totalNeed = 0;
	for (int id : country->GetOwnedProvinces())
	{
		CProvince* province = FindProvinceById(id);
		// Provinces held by someone else or under siege are left out, since a garrison could not
		// simply walk in.
		if (province == nullptr || province->GetController().GetIndex() != GetCountryTag().GetIndex() ||
			province->HasSiege())
			continue;
		SExposedProvince row;
		row.province = province;
		row.danger = GetProvinceDanger(*province, *country);
		// A province without a fort needs nothing unless it is the capital. A capital with fort
		// level 2 needs 2 + 3 = 5 regiments.
		row.need = province->GetFortLevel() + (country->GetCapital() == id ? CAPITAL_EXTRA_REGIMENTS : 0);
		if (row.danger >= 1 && row.need > 0)
		{
			rows.push_back(row);
			totalNeed += row.need;
		}
	}
	if (rows.empty())
		return NOTHING_EXPOSED_COUNTDOWN;
	// The sharing loop reads its highest level from the first row, so the rows must be sorted by
	// falling danger. The stable sort keeps provinces of equal danger in the country's own order.
	std::stable_sort(rows.begin(), rows.end(),
		[](const SExposedProvince& a, const SExposedProvince& b) { return a.danger > b.danger; });
	int regiments = 0;
	for (const CUnit* army : m_Armies)
		regiments += army->GetNumSubUnits();
	// Must be worked out before the sharing loop, which counts regiments down.
	m_ShortOfRegiments = totalNeed > regiments;
	// Each level gives one regiment to every row at least that dangerous, so high danger is served
	// more often. With 6 regiments, a capital of danger 6 and need 5, and a border province of
	// danger 3 and need 2, the capital gets three before level 3, then each gets one, and level 2
	// gives the capital its fifth. The round ends when regiments run out or nobody can take more.
	for (bool gave = true; regiments > 0 && gave;)
	{
		gave = false;
		for (int level = rows.front().danger; level >= 1 && regiments > 0; --level)
		{
			for (SExposedProvince& row : rows)
			{
				if (regiments == 0)
					break;
				if (row.danger >= level && row.assigned < row.need)
				{
					++row.assigned;
					--regiments;
					gave = true;
				}
			}
		}
	}

	std::vector<CUnit*> available;
	for (CUnit* army : ArmyVector())
	{
		const CSubUnit* fastest = army->GetFastestSubUnit();
		// An army with a regiment this fast is split and sits out this pass, so its regiments are
		// not matched to a province now.
		if (fastest != nullptr && fastest->GetSpeed() >= NAI::GARRISON_SPEED)
		{
			SplitOffMobile(army);
			continue;
		}
		const CArmy* own = army->AsArmy();
		// An army already hidden in a besieged place is kept out of the matching, so it is not
		// ordered away.
		if (army->IsInSiege() && own != nullptr && own->IsHidden())
			continue;
		available.push_back(army);
		if (own != nullptr && !own->IsHidingInFortress())
			PostCommand(new CHideInFortressCommand(*army, true));
	}

	CUnit* mergeArmy = nullptr;
	bool exhausted = false;
	for (SExposedProvince& row : rows)
	{
		if (exhausted)
			break;
		int remaining = row.assigned;
		// Takes the nearest free army until the row's share is covered. With 3 still to fill and
		// an army of 5, the army is trimmed with 3 as the limit, remaining falls to -2 and the
		// loop ends.
		while (remaining >= 1)
		{
			auto nearest = available.end();
			int nearestDistance = 0;
			for (auto it = available.begin(); it != available.end(); ++it)
			{
				const CProvince* at = (*it)->GetLocation();
				if (at == nullptr)
					continue;
				const int distance = WholeDistanceBetween(*at, *row.province);
				if (nearest == available.end() || distance < nearestDistance)
				{
					nearest = it;
					nearestDistance = distance;
				}
			}
			// No free army with a location is left, so the later rows could find none either.
			if (nearest == available.end())
			{
				exhausted = true;
				break;
			}
			CUnit* army = *nearest;
			if (army->GetLocation() == row.province)
			{
				// The second army found in a province marks the first one as the merging point.
				// Only one such province is merged per think, as mergeArmy is set once.
				if (row.first == nullptr)
					row.first = army;
				else if (mergeArmy == nullptr)
					mergeArmy = row.first;
				if (army->IsMoving())
					HaltArmy(army);
			}
			else
			{
				const int result = MoveArmy(army, row.province->GetId(), false, true);
				if (result != MOVE_NO_PATH)
				{
					// Leaving here skips the erase below, so the army stays available and a less
					// exposed province may still claim it.
					if (!IsSafeToEnter(army, row.province))
						break;
				}
				else
				{
					// With no way by land the army becomes an expedition to a port near the
					// province. There is a single target for the plan, so a second army in the
					// same position has to wait.
					if (m_Target != 0)
						break;
					const CArea* area = row.province->GetArea();
					const int embarkation = FindEmbarkationPort(army);
					const int port = area != nullptr && embarkation != 0 ? area->GetNearestPort(embarkation) : 0;
					if (port == 0)
						break;
					// The expedition leads with the first army of the list, so this one must be
					// moved to the head before the target is set.
					m_Armies.RemoveValue(army);
					m_Armies.InsertBefore(army, m_Armies.GetHead());
					SetTarget(port, true);
				}
			}
			const int size = army->GetNumSubUnits();
			if (remaining < size)
				TrimArmy(army, remaining);
			remaining -= size;
			available.erase(nearest);
		}
	}
	if (mergeArmy != nullptr)
		MergeArmiesAt(mergeArmy->GetLocation(), m_Armies, true, true);
	const CCountry* own = GetCountryTag().GetCountry();
	if (own != nullptr && own->IsAtWar())
		return AIRandomBetween(5, 5);
	return AIRandomBetween(10, 11);
}

// Expedition mode

void CAIPlanDefend::ThinkExpedition()
{
	// Runs again at each think and derives the stage from where the lead army stands, so no stage
	// is stored besides the target and the sea flag. Setting the target to 0 gives the plan up.
	CUnit* lead = GetFirstArmy();
	if (lead == nullptr)
	{
		SetTarget(0, false);
		return;
	}
	if (lead->IsRetreating() || lead->IsInCombat())
		return;
	if (lead->IsMoving() && !IsSafeToEnter(lead, lead->GetNextProvince()))
	{
		HaltArmy(lead);
		return;
	}
	CProvince* location = lead->GetLocation();
	CNavy* carrier = CarrierOf(lead);
	const CArea* leadArea = location != nullptr ? location->GetArea() : nullptr;
	// Applies only ashore: an army already on its ships carries on even when the area is not
	// quiet.
	if (carrier == nullptr && leadArea != nullptr && !IsAreaQuiet())
	{
		SetTarget(0, false);
		return;
	}
	CProvince* target = FindProvinceById(m_Target);
	if (target == nullptr || location == nullptr)
	{
		SetTarget(0, false);
		return;
	}
	const CArea* targetArea = target->GetArea();
	// Reaching the exact province is not required. Standing in a hostile-held province or anywhere
	// in the target's area is enough, and so is a bordering area if the province is itself a
	// candidate target.
	bool arrived = location == target;
	if (!arrived && leadArea != nullptr && targetArea != nullptr)
		arrived = IsHostileTag(location->GetController()) || targetArea == leadArea ||
				  (targetArea->BordersArea(leadArea) && IsCandidateTarget(lead, location));
	auto endExpedition = [&]() {
		m_Target = 0;
		m_TargetBySea = false;
		if (CArmy* army = ArmyOf(lead))
			army->SetTarget(0);
		HaltArmy(lead);
	};
	const CCountryTag controller = target->GetController();
	// Means held by a third country that is not hostile, not held by ourselves. An army ashore
	// then stops; one at sea drops through to the end and picks another landing place.
	const bool friendlyTarget = controller.GetIndex() != GetCountryTag().GetIndex() && !IsHostileTag(controller);
	if (friendlyTarget && carrier == nullptr)
	{
		endExpedition();
		return;
	}
	if (!friendlyTarget)
	{
		if (arrived)
		{
			endExpedition();
			return;
		}
		if (carrier != nullptr)
		{
			// The carrier belongs to another agent, so this plan gives it no orders and waits.
			if (carrier->GetAgent() != this)
				return;
			const CProvince* at = carrier->GetLocation();
			const bool adjacent = at != nullptr && at->GetTemplate() != nullptr &&
								  std::any_of(at->GetTemplate()->GetAdjacencies().begin(),
									  at->GetTemplate()->GetAdjacencies().end(),
									  [&](const CAdjacency& adjacency) { return adjacency.neighbour == target->GetId(); });
			// The fleet lies beside the target but cannot enter it, so the army has to go ashore
			// by itself.
			if (!carrier->CanEnter(*target) && adjacent)
			{
				if (HasAIDestination(*carrier))
					HaltArmy(carrier);
				CProvince* landing = target;
				float best = NO_COST;
				const CCountry* country = GetCountryTag().GetCountry();
				for (const CAdjacency& adjacency : at->GetTemplate()->GetAdjacencies())
				{
					CProvince* neighbour = FindProvinceById(adjacency.neighbour);
					if (neighbour == nullptr || !neighbour->IsLand() || country == nullptr ||
						!country->CanEnterProvince(*neighbour))
						continue;
					const CArea* area = neighbour->GetArea();
					if (area == nullptr || targetArea == nullptr || (area != targetArea && !area->BordersArea(targetArea)))
						continue;
					// The cost is the strength of hostile armies ashore. Strengths are whole
					// numbers, so the half point for the target only breaks ties: an empty target
					// at -0.5 beats an empty neighbour at 0, but a target held by strength 1 loses
					// to it.
					float cost = 0.0f;
					for (const CUnit* unit : neighbour->GetUnits())
					{
						if (unit->IsArmy() && IsHostileTag(unit->GetCountry()))
							cost += static_cast<float>(unit->GetTotalStrengthInt());
					}
					if (neighbour == target)
						cost -= 0.5f;
					if (cost < best)
					{
						best = cost;
						landing = neighbour;
					}
				}
				if (MoveArmy(lead, landing->GetId(), false, true) == MOVE_ORDERED)
					return;
				// A tired army stays aboard and tries again at a later think; a healthy one goes
				// on to the new landing search at the end.
				if (lead->GetNavyMoraleRatio().ToFloat() < HEALTHY_MORALE)
					return;
			}
			else
			{
				if (HasAIDestination(*carrier))
					return;
				const int seaZone = TemplateHasPort(*target) ? target->GetTemplate()->GetPortSeaZone() : 0;
				// A fleet that cannot enter the target makes for the sea zone of its port, from
				// where the landing branch above takes over.
				MoveByTransport(carrier, carrier->CanEnter(*target) || seaZone == 0 ? target->GetId() : seaZone);
				return;
			}
		}
		else
		{
			// Both numbers are filled in by the call and needed later for shipping, but a march by
			// land still wins when it is possible.
			int needed = 0;
			int usable = 0;
			const bool ship = CanShipTo(target, needed, usable);
			if (CanMarchTo(target))
			{
				m_TargetBySea = false;
				MoveArmy(lead, target->GetId(), false, true);
				return;
			}
			const bool portToPort = ship && location->IsOwnedPort() && target->IsOwnedPort();
			// Such an army may only sail from one owned port to another. Otherwise it heads for
			// the first area of the country whose front province it can reach by path, and that
			// province becomes the new target.
			if (lead->IsLeaving() && !portToPort)
			{
				if (HasAIDestination(*lead))
					return;
				const CCountry* country = GetCountryTag().GetCountry();
				if (country != nullptr)
				{
					for (const CArea* area : country->GetAreas())
					{
						if (area == nullptr || area->GetProvinces().empty())
							continue;
						CProvince* home = area->GetProvinces().front();
						CList<int> path;
						if (FindPath(CPathPolicyBasic(), lead, location, home, path))
						{
							SetTarget(home->GetId(), false);
							MoveArmy(lead, home->GetId(), false, true);
							return;
						}
					}
				}
				if (CAIKing* king = GetDefenceKing())
					king->RecallStrayUnits();
				return;
			}
			if (!ship)
			{
				SetTarget(0, false);
				return;
			}
			ShipExpedition(lead, *target, needed, usable);
			return;
		}
	}
	// Landing: the plan looks for a new place to land.
	SetTarget(ChooseLandingProvince(lead), false);
}

// Each call does what it can and returns at the first stage not yet finished: port, transports,
// one merged fleet, loading. Both needed and usable arrive as total transport capacity.
void CAIPlanDefend::ShipExpedition(CUnit* army, const CProvince& target, int needed, int usable)
{
	m_TargetBySea = true;
	CProvince* port = FindProvinceById(FindEmbarkationPort(army));
	if (port == nullptr)
		return;
	CProvince* zone = port;
	// At a port held by another country the ships gather in the sea zone outside it.
	if (port->GetController().GetIndex() != GetCountryTag().GetIndex() && TemplateHasPort(*port))
		zone = FindProvinceById(port->GetTemplate()->GetPortSeaZone());
	if (zone == nullptr)
		zone = port;
	if (army->GetLocation() != port)
	{
		const CProvince* heading = army->GetDestination();
		if (heading != port && heading != zone)
			MoveArmy(army, port->GetId(), false, true);
	}
	const int capacity = m_Navies.GetTransportCapacity();
	// Turns totals into what is still missing. With 6 on hand, needed 10 and usable 14 become 4
	// and 8, and up to 8 is asked for; with 15 on hand, needed 10 and usable 12 become -5 and -3,
	// and 3 is released.
	needed -= capacity;
	usable -= capacity;
	CAIKing* king = GetDefenceKing();
	if (needed >= 1)
	{
		if (king != nullptr && king->GetAdmiral() != nullptr)
			needed -= king->GetAdmiral()->GiveTransports(this, usable);
	}
	else if (usable < 0)
		ReleaseSurplusTransports(-usable);
	for (CUnit* navy : m_Navies.ToVector())
	{
		if (navy->GetLocation() == zone && navy->IsMoving())
			HaltArmy(navy);
		MoveByTransport(navy, zone->GetId());
	}
	// Loading waits for a later think, when the fleets have become one.
	if (m_Navies.GetCount() >= 2)
	{
		MergeArmiesAt(port, m_Navies, true, false);
		return;
	}
	// Against a hostile target nothing sails until the full need is met. Elsewhere the army may go
	// in parts.
	if (needed >= 1 && IsHostileTag(target.GetEffectiveController()))
		return;
	const CUnit* first = m_Navies.IsEmpty() ? nullptr : m_Navies.GetHead()->m_Value;
	CArmy* own = army->AsArmy();
	if (first == nullptr || own == nullptr || first->GetLocation() != port || army->GetLocation() != port)
		return;
	// What does not fit is split off first: an army of size 10 with room for 6 splits off 4.
	// Without this no ship could take the army whole.
	const int load = m_Navies.GetTransportCapacity();
	if (load < army->GetTransportSize())
		SplitOffTransportLoad(army, army->GetTransportSize() - load);
	for (CUnit* navy : m_Navies)
	{
		const CNavy* carrier = navy->AsNavy();
		if (carrier != nullptr && carrier->CanTransport(*own))
		{
			PostCommand(new CLoadUnitCommand(*own, *carrier));
			return;
		}
	}
}

void CAIPlanDefend::ReleaseSurplusTransports(int surplus)
{
	CAIKing* king = GetDefenceKing();
	if (king == nullptr)
		return;
	// Without an admiral the ships go back to the king himself.
	CAIAgent* admiral = king->GetAdmiral() != nullptr ? static_cast<CAIAgent*>(king->GetAdmiral()) : king;
	for (CUnit* navy : m_Navies.ToVector())
	{
		const int capacity = navy->GetTransportCapacity();
		// Gives away whole navies that fit in the surplus. With a surplus of 5, a navy of capacity
		// 6 is kept here and left for the split below.
		if (!IsOnInvasion(*navy) && capacity <= surplus)
		{
			OfferUnit(admiral, navy);
			surplus -= capacity;
		}
	}
	// What is left over is split off ship by ship; one pass, so that ships too big for the surplus end it.
	for (CUnit* navy : m_Navies.ToVector())
	{
		if (surplus < 1)
			break;
		if (IsOnInvasion(*navy))
			continue;
		std::vector<CSubUnit*> ships;
		int moved = 0;
		for (CSubUnit* ship : navy->GetSubUnits())
		{
			const int capacity = ship->GetTransportCapacity();
			if (!king->IsLeaving(ship) && capacity <= surplus - moved)
			{
				ships.push_back(ship);
				moved += capacity;
			}
		}
		// At least one staying ship must remain, so a split never empties the old navy.
		if (ships.empty() || static_cast<int>(ships.size()) >= king->CountStayingSubUnits(*navy))
			continue;
		CIdPair id;
		// Ids come from the controller's pool, handed out on the main thread in controller order.
		if (CAIController* controller = GetController())
		{
			if (!controller->TakeUnitId(id))
				continue;
		}
		else
			MakeDynamicId(id);
		// The new navy has to be ordered first, because the moves that follow refer to it by its
		// id.
		king->PostCreateNavy(id, navy->GetLocation());
		for (CSubUnit* ship : ships)
			king->MoveSubUnitToNewUnit(id, ship);
		surplus -= moved;
	}
}

// Returns the province where the army should board, or 0 if none is found. An army already in a
// port province uses that one, whoever controls it.
int CAIPlanDefend::FindEmbarkationPort(const CUnit* army) const
{
	const CProvince* location = army->GetLocation();
	if (location == nullptr)
		return 0;
	if (TemplateHasPort(*location))
		return location->GetId();
	const CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr)
		return 0;
	// On unowned land an adjacent province the country may enter is preferred, either a port or
	// simply owned ground from which the next search can start. Failing that, the nearest port of
	// the whole map is taken.
	if (HasNoOwner(*location))
	{
		for (const CProvince* neighbour : CAIKing::GetLandNeighbours(*location))
		{
			if ((TemplateHasPort(*neighbour) || !HasNoOwner(*neighbour)) && country->CanEnterProvince(*neighbour))
				return neighbour->GetId();
		}
		int best = 0;
		int bestDistance = 0;
		for (const CProvince* province : CGameState::GetInstance()->GetProvinces())
		{
			if (province == nullptr || !province->IsLand() || !TemplateHasPort(*province))
				continue;
			if (!HasNoOwner(*province) && !country->CanEnterProvince(*province))
				continue;
			const int distance = WholeDistanceBetween(*location, *province);
			if (best == 0 || distance < bestDistance)
			{
				best = province->GetId();
				bestDistance = distance;
			}
		}
		return best;
	}
	std::vector<const CProvince*> candidates;
	const CArea* area = location->GetArea();
	if (area != nullptr)
	{
		for (const CProvince* province : area->GetProvinces())
			candidates.push_back(province);
		for (const CArea::SLink& link : area->GetLinks())
		{
			// Access to a linked area is judged by its first province alone.
			if (link.area == nullptr || link.area->GetProvinces().empty() ||
				!country->CanEnterProvince(*link.area->GetProvinces().front()))
				continue;
			for (const CProvince* province : link.area->GetProvinces())
				candidates.push_back(province);
		}
	}
	int best = 0;
	float bestCost = NO_COST;
	for (const CProvince* province : candidates)
	{
		if (!TemplateHasPort(*province))
			continue;
		// Distance is scaled down so far that it mostly decides between otherwise equal ports;
		// crowding and foreign control weigh much more.
		float cost = FloatDistance(*location, *province) / 1000.0f;
		int regiments = army->GetNumSubUnits();
		for (const CUnit* other : country->GetUnits())
		{
			// Only armies of other agents crowd the port, counted where they are heading; this
			// plan's own armies are left out.
			if (other == army || !other->IsArmy() || other->GetAgent() == this)
				continue;
			const CProvince* heading = GetAIDestinationOrLocation(*other);
			if (heading == province)
				regiments += other->GetNumSubUnits();
		}
		const int limit = static_cast<int>(province->GetSupplyLimit(GetCountryTag(), false).GetRaw() / 1000);
		// With room for 5 and 8 regiments expected, 60 is added. If the port is also foreign-held,
		// the cost becomes (60 + 20) * 2 = 160, plus the small distance share.
		if (limit < regiments)
			cost += 20.0f * static_cast<float>(regiments - limit);
		if (province->GetController().GetIndex() != GetCountryTag().GetIndex())
			cost = (cost + 20.0f) * 2.0f;
		if (cost < bestCost)
		{
			bestCost = cost;
			best = province->GetId();
		}
	}
	return best;
}
