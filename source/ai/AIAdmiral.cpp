/*
 * Commands a country's navies for the computer player through passes of Think, which runs its
 * steps in a fixed order over shared lists. The home ports come first, because the steps that send
 * navies home, balance ports, build patrols and start blockades depend on them. Patrol routes and
 * blockade candidates are kept between passes and rebuilt now and then, and the naval figures
 * taken with the blockade quota also decide whether patrols are allowed. Orders are posted as
 * commands while the navy's AI destination is set at once, so later steps of the same pass see it
 * as taken. Ships are split off through the king, whose leaving ships are left out of the counts.
 */
#include "ai/AIAdmiral.h"

#include "ai/AIController.h"
#include "ai/AIEventTable.h"
#include "ai/AIKing.h"
#include "ai/AIPatrolRoute.h"
#include "ai/AIPlanBlockade.h"
#include "ai/AIPlanNavalPatrol.h"
#include "core/Utilities.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Adjacency.h"
#include "map/Area.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/CancelMovementCommand.h"
#include "military/DisbandUnitCommand.h"
#include "military/MoveOrderCommand.h"
#include "military/Navy.h"
#include "military/PathPolicyBasic.h"
#include "military/PathSearch.h"
#include "military/PatrolCommand.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "script/IdRegistry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace
{
// Ship strengths between these two limits are neither healthy nor damaged: a ship at 0.8 does not
// keep its navy from being chosen by FindNavyFor, but it does not count towards the healthy
// warships a new plan's squadron needs.
constexpr float HEALTHY = 0.99f;
constexpr float DAMAGED = 0.75f;
// A ship's type less this value is its index, 0 to 3, into the tables of BalanceHomePorts; types
// outside that range are skipped there.
constexpr int FIRST_SHIP_TYPE = CAIAdmiral::BIG_SHIP;
constexpr int SHIP_TYPES = 4;
constexpr double FAR = 100000000000.0;

// The result has to be tested for null, since callers also pass ids such as the 0 that PortSea
// gives for a province without a port.
CProvince* Find(int id)
{
	return CGameState::GetInstance()->FindProvince(id);
}

// The sea province the port of the land province opens onto; 0 without a port.
int PortSea(const CProvince& province)
{
	return province.GetTemplate() != nullptr ? province.GetTemplate()->GetPortSeaZone() : 0;
}

bool IsSea(const CProvince& province)
{
	return !province.IsLand();
}

bool IsIslandFort(const CProvince& province)
{
	return province.GetTemplate() != nullptr && province.GetTemplate()->IsIslandFort();
}

// A sea province with land beside it.
bool IsCoastalSea(const CProvince& province);

bool IsUnderSiege(const CProvince& province)
{
	return province.GetSiege() != nullptr;
}

// The fraction is cut off, so 119.9 counts as 119 and still passes a limit of "below 120", while
// distances of 80.2 and 80.7 are a tie that the strict comparisons of the callers settle for the
// one found first.
double NavalDistance(const CProvince& from, int to)
{
	return std::trunc(static_cast<double>(from.GetNavalDistance(to).ToFloat()));
}

// False for a land unit too, because AsNavy is tested before the armies on board are asked for.
bool CarriesArmy(const CUnit& navy)
{
	return navy.AsNavy() != nullptr && !navy.AsNavy()->GetArmies().IsEmpty();
}

bool IsWarship(const CSubUnit& ship)
{
	return ship.GetTransportCapacity() == 0;
}

const std::vector<CAdjacency>& Borders(const CProvince& province)
{
	// The empty list is static because a reference to it is returned; callers can loop over the
	// borders of a province without a template and need no test of their own.
	static const std::vector<CAdjacency> none;
	return province.GetTemplate() != nullptr ? province.GetTemplate()->GetAdjacencies() : none;
}

// An impassable border does not make a sea coastal, even with land behind it, and a land province
// is never coastal sea.
bool IsCoastalSea(const CProvince& province)
{
	const std::vector<CAdjacency>& borders = Borders(province);
	return !province.IsLand() && std::any_of(borders.begin(), borders.end(), [](const CAdjacency& border) {
		const CProvince* neighbour = Find(border.neighbour);
		return border.kind != CAdjacency::KIND_IMPASSABLE && neighbour != nullptr && neighbour->IsLand();
	});
}

// Warships of the navy, a transport counting as its strength rounded up.
int WarshipsOf(const CUnit& navy)
{
	// Each ship without transport capacity adds 1 and each transport adds 0, so five warships
	// sailing with three transports give 5.
	int ships = 0;
	for (const CSubUnit* ship : navy.GetSubUnits())
		ships += IsWarship(*ship) ? 1 : 0;
	return ships;
}
}

CAIAdmiral::CAIAdmiral(CAIAgent* king)
	: CAISubAgent(king)
{
}

CAIAdmiral::~CAIAdmiral() = default;

// With a controller the id is taken from it, and that can fail, so callers must test the answer
// before they post a new navy. Without one the id comes from the id registry and the answer is
// true.
bool CAIAdmiral::NewUnitId(CIdPair& id) const
{
	if (CAIController* controller = GetController())
		return controller->TakeUnitId(id);
	MakeDynamicId(id);
	return true;
}

// Null when the tag's index is 0 or less, which is why the steps of a pass test the country before
// they use it.
CCountry* CAIAdmiral::GetCountry() const
{
	return GetCountryTag().GetIndex() > 0 ? GetCountryTag().GetCountry() : nullptr;
}

bool CAIAdmiral::IsAtWar() const
{
	const CCountry* country = GetCountry();
	return country != nullptr && country->IsAtWar();
}

// The own country is ruled out first, so that a rebel admiral does not count its own side as
// hostile. After that rebels are hostile to everybody else, in both directions, and between other
// countries only a war counts.
bool CAIAdmiral::IsHostile(const CCountryTag& other) const
{
	if (other.GetIndex() == GetCountryTag().GetIndex())
		return false;
	if (other.IsRebel() || GetCountryTag().IsRebel())
		return true;
	const CCountry* country = GetCountry();
	return country != nullptr && country->GetWarWith(other) != nullptr;
}

// Life cycle

void CAIAdmiral::Activate()
{
	CAISubAgent::Activate();
	// The figures start from zero because the quota below is worked out only when there are home
	// ports; without ports they must not keep values from an earlier activation.
	m_Quota = 0;
	m_OwnBigShips = 0;
	m_EnemyWarships = 0;
	m_LargestEnemyNavy = 0;
	Subscribe(CAIEventTable::ROW_NAVY_MOVED, false);
	UpdateHomePorts();
	if (!m_HomePorts.empty())
	{
		// The candidates have to be built before the quota, which is taken from their number.
		BuildBlockadeCandidates();
		UpdateBlockadeQuota();
	}
	SetCountdown(1);
}

void CAIAdmiral::Stop()
{
	Unsubscribe(CAIEventTable::ROW_NAVY_MOVED);
	ClearPatrolRoutes();
	CAISubAgent::Stop();
}

// An inactive admiral takes nothing and answers false, which leaves the navy with the caller.
bool CAIAdmiral::AddNavy(CUnit* navy)
{
	if (!IsActive())
		return false;
	TakeUnit(navy);
	return true;
}

void CAIAdmiral::RemoveNavy(CUnit* navy)
{
	m_Navies.RemoveValue(navy);
}

// One pass. Without ports, naval strength or ships of its own the admiral only waits, and it gives
// up its navies if ports are what it lacks; otherwise the steps run in the order below, and the
// countdown to the next pass is set in both cases.
void CAIAdmiral::Think()
{
	if (!IsActive())
		return;
	CCountry* country = GetCountry();
	if (country == nullptr)
		return;
	// The ships are counted over the admiral's own navies, the strength over all navies of the
	// country. A country whose ships are all under other commands therefore still has strength
	// here but leaves the admiral with nothing to do.
	int ships = 0;
	float strength = 0.0f;
	for (const CUnit* navy : m_Navies)
		ships += navy->GetNumSubUnits();
	for (const CUnit* unit : country->GetUnits())
	{
		if (unit->IsNavy())
		{
			for (const CSubUnit* ship : unit->GetSubUnits())
				strength += static_cast<float>(ship->GetStrengthInt());
		}
	}
	const bool noPorts = country->GetNumTotalPorts() < 1;
	if (noPorts || strength <= 0.0f || ships == 0)
	{
		SetCountdown(30);
		if (noPorts)
		{
			// Without a port the whole navy is given up. Empty navies are among those disbanded
			// here, which is why the end of the pass posts nothing more when there are no ports.
			for (CUnit* navy : m_Navies.ToVector())
				PostCommand(new CDisbandUnitCommand(*navy));
		}
	}
	else
	{
		UpdateHomePorts();
		AdoptPatrollingNavies();
		if (!m_HomePorts.empty())
		{
			// This step and ReturnIdleNavies read m_Intercepts as the previous pass left it, since
			// InterceptCrossings rebuilds the list further down. Moving that call up would change
			// which navies are left on guard.
			ReviewNavyDestinations();
			BalanceHomePorts();
			DefendHomeWaters();
			ReturnIdleNavies();
			// An empty list is rebuilt at once, and a filled one when the draw leaves 11 out of
			// 20, about one pass in twenty. No number is drawn for an empty list, so the use of
			// AIRandom depends on the state.
			if (m_Routes.empty() || AIRandom() % 20 == 11)
				BuildPatrolRoutes();
			// In peace the build leaves the list empty, so it is called again on every pass, but
			// it then returns before it looks at the provinces.
			if (m_Candidates.empty() || AIRandom() % 20 == 12)
				BuildBlockadeCandidates();
			// The quota comes before both plan steps: CreateBlockadePlans works up to it, and
			// CreatePatrolPlans judges by the ship counts taken along with it.
			UpdateBlockadeQuota();
			CreateBlockadePlans();
			CreatePatrolPlans();
		}
		InterceptCrossings();
		CheckMovingNavies();
		MergeNaviesInHomePorts();
		// At war the admiral thinks again after a countdown of 1, in peace after 1 to 5.
		SetCountdown(IsAtWar() ? 1 : 1 + AIRandom() % 5);
	}
	// The empty navies are collected first and ordered away afterwards, so no command is posted
	// while the loop runs over m_Navies.
	std::vector<CUnit*> empty;
	for (CUnit* navy : m_Navies)
	{
		// A navy still in its battle cannot be disbanded yet; an empty navy at sea is disbanded by its own day's
		// step, and a second order for it would find it gone.
		const CProvince* location = navy->GetLocation();
		if (navy->GetSubUnits().empty() && !navy->IsInCombat() && (location == nullptr || location->IsLand()))
			empty.push_back(navy);
	}
	if (!noPorts)
	{
		for (CUnit* navy : empty)
			PostCommand(new CDisbandUnitCommand(*navy));
	}
}

// Queries

bool CAIAdmiral::IsHomePort(const CProvince& province) const
{
	return VectorContains(m_HomePorts, province.GetId());
}

// Measures from the navy's destination if asked and if it has one, otherwise from where it lies;
// on equal distances the port earlier in the list wins. An empty list gives 1, which need not be a
// port, so the steps that call this run only when there are home ports.
int CAIAdmiral::GetNearestHomePort(const CUnit& navy, bool useDestination) const
{
	if (m_HomePorts.empty())
		return 1;
	if (m_HomePorts.size() == 1)
		return m_HomePorts.front();
	const CProvince* from = useDestination && HasAIDestination(navy) ? GetAIDestination(navy) : navy.GetLocation();
	if (from == nullptr)
		return m_HomePorts.front();
	int best = m_HomePorts.front();
	double bestDistance = 0.0;
	bool first = true;
	for (int port : m_HomePorts)
	{
		const double distance = NavalDistance(*from, port);
		if (first || distance < bestDistance)
		{
			best = port;
			bestDistance = distance;
			first = false;
		}
	}
	return best;
}

// Looks through all provinces for the nearest one the country controls. The first province of the
// capital's area is the answer if it controls none, and 0 if the capital has no area or the area
// is empty, so callers must test for 0.
int CAIAdmiral::GetNearestControlledProvince(int province) const
{
	const CCountry* country = GetCountry();
	const CProvince* capital = country != nullptr ? Find(country->GetCapital()) : nullptr;
	const CArea* area = capital != nullptr ? capital->GetArea() : nullptr;
	if (area == nullptr || area->GetProvinces().empty())
		return 0;
	int best = area->GetProvinces().front()->GetId();
	double bestDistance = 1000000000.0;
	const CMap* map = CMap::GetInstance();
	for (const CProvince* candidate : CGameState::GetInstance()->GetProvinces())
	{
		if (candidate == nullptr || !(candidate->GetController() == GetCountryTag()))
			continue;
		const double distance = map != nullptr ? map->GetDistance(candidate->GetId(), province).ToFloat() : 0.0;
		if (distance < bestDistance)
		{
			best = candidate->GetId();
			bestDistance = distance;
		}
	}
	return best;
}

// A single ship below the limit is enough to mark the whole navy; a navy without ships is not
// damaged.
bool CAIAdmiral::HasDamagedShip(const CUnit& navy)
{
	return std::any_of(navy.GetSubUnits().begin(), navy.GetSubUnits().end(),
		[](const CSubUnit* ship) { return ship->GetStrength().ToFloat() < DAMAGED; });
}

// Counts only warships, so healthy transports do not help a navy to reach the number asked for.
bool CAIAdmiral::HasHealthyWarships(const CUnit& navy, int count)
{
	const auto healthy = std::count_if(navy.GetSubUnits().begin(), navy.GetSubUnits().end(),
		[](const CSubUnit* ship) { return IsWarship(*ship) && ship->GetStrength().ToFloat() >= HEALTHY; });
	return healthy >= count;
}

// Ships already leaving for another navy are passed over, so repeated calls during a split give a
// new ship each time. Null when no staying ship is left.
CSubUnit* CAIAdmiral::GetWeakestShip(const CUnit& navy) const
{
	CSubUnit* weakest = nullptr;
	float lowest = 0.0f;
	const CAIKing* king = dynamic_cast<const CAIKing*>(GetKing());
	for (CSubUnit* ship : navy.GetSubUnits())
	{
		if (king != nullptr && king->IsLeaving(ship))
			continue;
		float key = ship->GetStrength().ToFloat();
		// Transports are pushed to the front of the queue: one at full strength 1.0 gets the key
		// 0.001 and goes before a warship at 0.5.
		if (!IsWarship(*ship))
			key *= 0.001f;
		if (weakest == nullptr || key < lowest)
		{
			weakest = ship;
			lowest = key;
		}
	}
	return weakest;
}

// Ships the king has already promised to another navy are left out, so the count is right before
// the posted transfers are carried out. Without a king all ships count.
int CAIAdmiral::CountShips(const CUnit& navy) const
{
	const CAIKing* king = dynamic_cast<const CAIKing*>(GetKing());
	return king != nullptr ? king->CountStayingSubUnits(navy) : navy.GetNumSubUnits();
}

float CAIAdmiral::OwnStrength(const CUnit& navy, bool useMorale) const
{
	// GetNavalStrength works on a list of units, so the navy is wrapped in a list of one; the
	// const_cast only serves the list's element type.
	CUnitList list;
	list.PushBack(const_cast<CUnit*>(&navy));
	return GetNavalStrength(list, useMorale, false, true);
}

float CAIAdmiral::EnemyStrengthAt(const CProvince& province) const
{
	return GetNavalStrength(province.GetUnits(), false, true, false);
}

// The best distance is both input and result. A caller can go through several lists with the same
// variable, and a navy is returned only if it is nearer than everything found before; null
// therefore means "none nearer" and not always "none fit".
CUnit* CAIAdmiral::FindNavyFor(const CUnitList& navies, const CProvince& sea, float needed, float maxDistance, float& best) const
{
	const CCountry* country = GetCountry();
	const float morale = country != nullptr ? country->GetNavalMorale().ToFloat() : 0.0f;
	CUnit* found = nullptr;
	for (CUnit* navy : navies)
	{
		if (navy->IsInCombat() || navy->IsRetreating() || HasDamagedShip(*navy) || navy->GetLocation() == nullptr)
			continue;
		// A navy bound for another sea province keeps its task, but one on its way to a port can
		// be called off.
		if (HasAIDestination(*navy) && GetAIDestination(*navy) != nullptr && !GetAIDestination(*navy)->IsLand())
			continue;
		// The navy needs at least nine tenths of the country's naval morale, so with a national
		// value of 3.0 a navy at 2.6 stays out, and its strength with morale must reach what is
		// needed.
		if (navy->GetMorale().ToFloat() < 0.9f * morale || OwnStrength(*navy, true) < needed)
			continue;
		const float distance = static_cast<float>(NavalDistance(sea, navy->GetLocation()->GetId()));
		if (distance <= maxDistance && distance < best)
		{
			found = navy;
			best = distance;
		}
	}
	return found;
}

// Moves

namespace
{
// A navy whose ships are all gone is left to be disbanded: an order for it could find it gone.
bool IsShipless(const CUnit& navy)
{
	return navy.GetSubUnits().empty() && !navy.IsRetreating() && !navy.IsInCombat();
}
}

// Orders a move without looking at the enemies on the way. MOVE_ARRIVED also covers a province of
// 0 and a navy already sailing to the target, and only MOVE_ORDERED sets the AI destination, so a
// refused navy is not taken for a busy one.
int CAIAdmiral::MoveNavy(CUnit* navy, int province)
{
	if (province == 0)
		return MOVE_ARRIVED;
	if (IsShipless(*navy))
		return MOVE_IMMOVABLE;
	CProvince* target = Find(province);
	if (target == nullptr)
		return MOVE_NO_PATH;
	if (navy->GetLocation() == target)
	{
		if (HasAIDestination(*navy))
		{
			// The navy is where it was to go, so the destination is cleared for the later steps,
			// and any movement still under way is cancelled.
			SetAIDestination(*navy, 0);
			PostCommand(new CCancelMovementCommand(*navy));
		}
		return MOVE_ARRIVED;
	}
	// A repeated order for the same target is dropped, so steps may ask again on every pass. In
	// combat it goes through, because the navy may have to be ordered out of the battle.
	if (GetAIDestination(*navy) == target && !navy->IsInCombat())
		return MOVE_ARRIVED;
	if (!navy->CanMoveTo(*target))
		return MOVE_IMMOVABLE;
	const int result = MoveUnit(navy, target, 0);
	if (result == MOVE_ORDERED)
		SetAIDestination(*navy, province);
	return result;
}

// Does the work of MoveNavy but gives the order only if the navy is at least a match for the enemy
// on every step of its path. On MOVE_UNSAFE, MOVE_NO_PATH or MOVE_IMMOVABLE nothing is posted and
// the old destination stays.
int CAIAdmiral::MoveNavySafely(CUnit* navy, CProvince* province)
{
	if (province == nullptr)
		return MOVE_ARRIVED;
	if (IsShipless(*navy))
		return MOVE_IMMOVABLE;
	if (navy->GetLocation() == province)
	{
		if (HasAIDestination(*navy))
		{
			SetAIDestination(*navy, 0);
			PostCommand(new CCancelMovementCommand(*navy));
		}
		return MOVE_ARRIVED;
	}
	if (GetAIDestination(*navy) == province && !navy->IsInCombat())
		return MOVE_ARRIVED;
	// A fleet held in a battle that has not lasted its days is refused the order; it waits for the next pass.
	if (!navy->CanMoveTo(*province) || !MayOrderMove(*navy))
		return MOVE_IMMOVABLE;
	const CProvince* location = navy->GetLocation();
	// A navy in one of the country's ports has to come out through the port's sea zone, so a
	// stronger enemy waiting there stops the move before a path is searched.
	if (location != nullptr && location->IsLand() && location->IsOwnedPort())
	{
		if (const CProvince* sea = Find(PortSea(*location)); sea != nullptr && GetNavalForceRatio(*sea, navy) < 1.0f)
			return MOVE_UNSAFE;
	}
	CList<int> path;
	if (!FindPath(CPathPolicyBasic(), navy, location, province, path))
		return MOVE_NO_PATH;
	std::vector<int> steps;
	for (int id : path)
	{
		const CProvince* step = Find(id);
		// One bad province refuses the whole move: with ratios of 1.4, 1.2 and 0.9 along the path
		// the navy stays where it is.
		if (step != nullptr && GetNavalForceRatio(*step, navy) < 1.0f)
			return MOVE_UNSAFE;
		steps.push_back(id);
	}
	// The order carries the very steps that were checked, so the navy does not take another path
	// than the one tested.
	PostCommand(new CMoveOrderCommand(*navy, steps));
	SetAIDestination(*navy, province->GetId());
	return MOVE_ORDERED;
}

// Leaves the navy with its strongest ships and puts the others, transports first, into a new navy
// at the same place. From seven ships with a keep of 4, the three weakest go.
void CAIAdmiral::SplitDownTo(CUnit& navy, int keep)
{
	CAIKing* king = dynamic_cast<CAIKing*>(GetKing());
	if (king == nullptr || navy.GetLocation() == nullptr)
		return;
	CIdPair id;
	if (!NewUnitId(id))
		return;
	// The new navy is known by its id before it exists, so its creation has to be posted ahead of
	// the ships that are to join it.
	king->PostCreateNavy(id, navy.GetLocation());
	// The loop ends because CountShips leaves out the ships already on their way out; a plain
	// count of the navy would not fall while the transfers are only posted.
	while (CountShips(navy) > keep)
	{
		CSubUnit* weakest = GetWeakestShip(navy);
		if (weakest == nullptr)
			break;
		king->MoveSubUnitToNewUnit(id, weakest);
	}
}

// Sends one navy against the enemy in a sea zone, if those there or on their way are not enough.
// With single set the navy goes whole; otherwise a much stronger one leaves part of its ships
// behind.
void CAIAdmiral::AttackSeaZone(int seaId, bool single, float maxDistance)
{
	const CProvince* sea = Find(seaId);
	if (sea == nullptr)
		return;
	if (IsIslandFort(*sea) && IsUnderSiege(*sea))
		single = true;
	const float enemy = EnemyStrengthAt(*sea);
	int enemyShips = 0;
	for (const CUnit* unit : sea->GetUnits())
	{
		if (unit->IsNavy() && IsHostile(unit->GetCountry()))
			enemyShips += unit->GetNumSubUnits();
	}
	CUnitList onTheJob;
	for (CUnit* navy : m_Navies)
	{
		if (GetAIDestination(*navy) == sea || navy->GetLocation() == sea)
			onTheJob.PushBack(navy);
	}
	// Navies sent earlier in the same pass count as well, since their destination is already set.
	// A zone that comes up twice thus draws a second navy only if the first is too weak.
	if (!onTheJob.IsEmpty() && GetNavalStrength(onTheJob, true, false, true) >= enemy)
		return;
	float best = 10000.0f;
	// The admiral's own navies are searched almost without limit of distance; the caller's limit
	// holds only for the navies of blockade plans below.
	CUnit* navy = FindNavyFor(m_Navies, *sea, enemy, 10000.0f, best);
	if (navy == nullptr)
	{
		CAINavalPlan* supplier = nullptr;
		for (CAINavalPlan* plan : PlansOfType(CAIPlan::PLAN_BLOCKADE))
		{
			if (CUnit* found = FindNavyFor(*plan->GetNavies(), *sea, enemy, maxDistance, best))
			{
				navy = found;
				supplier = plan;
			}
		}
		// Only the plan that supplied the navy finally chosen is ended, and only after the loop,
		// when no nearer navy of another plan can take its place.
		if (supplier != nullptr)
			supplier->Fail();
		if (navy == nullptr)
			return;
	}
	// Ships are left behind only if the navy has more than twice the enemy's strength and more
	// than twice its ships, and carries no army.
	if (!single && !CarriesArmy(*navy) && OwnStrength(*navy, true) > 2.0f * enemy && 2 * enemyShips < CountShips(*navy)
		&& CountShips(*navy) >= 2)
	{
		CAIKing* king = dynamic_cast<CAIKing*>(GetKing());
		if (king != nullptr && navy->GetLocation() != nullptr)
		{
			CIdPair id;
			if (NewUnitId(id))
				king->PostCreateNavy(id, navy->GetLocation());
			for (CSubUnit* ship : std::vector<CSubUnit*>(navy->GetSubUnits()))
			{
				// The navy keeps twice the enemy's number of ships: ten against three sail as six,
				// and four stay behind in the new navy. Against no ships at all it goes down to
				// one.
				if (!(CountShips(*navy) > 2 * enemyShips && CountShips(*navy) >= 2))
					break;
				if (!id.IsNull() && !king->IsLeaving(ship))
					king->MoveSubUnitToNewUnit(id, ship);
			}
		}
	}
	MoveNavySafely(navy, const_cast<CProvince*>(sea));
}

// Hands over whole navies until the capacity wanted is reached, so more may be given than asked:
// for 5, two navies of 4 are offered and the answer is 8. Navies in battle or with armies on board
// are kept.
int CAIAdmiral::GiveTransports(CAIAgent* receiver, int wanted)
{
	int given = 0;
	for (CUnit* navy : m_Navies.ToVector())
	{
		if (wanted <= 0)
			break;
		if (navy->IsInCombat() || CarriesArmy(*navy) || navy->GetTransportCapacity() <= 0)
			continue;
		const int capacity = navy->GetTransportCapacity();
		OfferUnit(receiver, navy);
		wanted -= capacity;
		given += capacity;
	}
	return given;
}

// The steps of a pass

void CAIAdmiral::UpdateHomePorts()
{
	// The list is cleared before the tests, so a country that has lost its ports ends with none
	// instead of keeping the old ones.
	m_HomePorts.clear();
	CCountry* country = GetCountry();
	if (country != nullptr && country->GetNumTotalPorts() >= 1)
		country->ChooseNavalBases(m_HomePorts, country->CountWarships());
}

// Finds new work for navies whose target zone has no enemy left: a neighbouring sea with an enemy
// they can match, or else the way home.
void CAIAdmiral::ReviewNavyDestinations()
{
	for (CUnit* navy : m_Navies.ToVector())
	{
		if (!HasAIDestination(*navy) || navy->IsInCombat() || navy->IsRetreating())
			continue;
		const CProvince* destination = GetAIDestination(*navy);
		if (destination == nullptr)
			continue;
		// A navy bound for a port is judged by the sea zone outside it; one that already lies in
		// the port is left alone.
		if (destination->IsLand())
		{
			if (navy->GetLocation() == destination)
				continue;
			destination = Find(PortSea(*destination));
			if (destination == nullptr)
				continue;
		}
		const float own = OwnStrength(*navy, true);
		const float enemy = EnemyStrengthAt(*destination);
		// An enemy still at the destination, or a crossing being guarded there, is reason enough
		// to keep the present order.
		if (enemy > 0.0f || VectorContains(m_Intercepts, destination->GetId()))
			continue;
		bool moved = false;
		for (const CAdjacency& border : Borders(*destination))
		{
			CProvince* other = Find(border.neighbour);
			if (other == nullptr || !IsSea(*other))
				continue;
			const float there = EnemyStrengthAt(*other);
			// The first neighbour with an enemy no stronger than the navy is taken, not the
			// weakest or nearest. The search ends there even if the safe move is then refused, and
			// the navy keeps its old order until a later pass.
			if (there > 0.0f && there <= own)
			{
				MoveNavySafely(navy, other);
				moved = true;
				break;
			}
		}
		// A navy already sailing to that port gets no second order, as MoveNavySafely answers
		// MOVE_ARRIVED for it.
		if (!moved)
			MoveNavySafely(navy, Find(GetNearestHomePort(*navy, false)));
	}
}

// Gathers the sea zones where enemies threaten the country and sends navies to them, first to
// those with an enemy army at sea or an own island fort under siege.
void CAIAdmiral::DefendHomeWaters()
{
	CCountry* country = GetCountry();
	if (country == nullptr)
		return;
	int strait = 0;
	if (const CProvince* capital = Find(country->GetCapital()))
	{
		for (const CAdjacency& border : Borders(*capital))
		{
			// With several sea crossings at the capital the last one listed decides which strait
			// is watched.
			if (border.kind == CAdjacency::KIND_SEA_CROSSING && border.through != 0)
				strait = border.through;
		}
	}
	bool threatened = false;
	if (strait >= 1)
	{
		float enemyPower = 0.0f;
		for (const CCountryTag& enemy : country->GetEnemies())
		{
			if (const CCountry* other = enemy.GetCountry())
				enemyPower += other->GetNavalPower().ToFloat();
		}
		// When the enemies together have more than three quarters of the country's naval power,
		// only the capital's strait is defended: against an own power of 100, two enemies of 40
		// make 80 and pass the limit of 75.
		threatened = enemyPower > 0.75f * country->GetNavalPower().ToFloat();
	}
	std::vector<int> hot;
	std::vector<int> cold;
	std::vector<int> visited;
	for (int id : country->GetOwnedProvinces())
	{
		const CProvince* province = Find(id);
		if (province == nullptr || !province->IsOwnedPort())
			continue;
		const int zone = PortSea(*province);
		const CProvince* sea = Find(zone);
		if (sea == nullptr || (threatened && zone != strait))
			continue;
		// Several ports can open onto one zone, so its enemies are looked at once only. Each enemy
		// navy there still adds an entry of its own.
		if (!VectorContains(visited, zone))
		{
			visited.push_back(zone);
			for (const CUnit* unit : sea->GetUnits())
			{
				if (!unit->IsNavy() || !IsHostile(unit->GetCountry()) || unit->IsInCombat() || unit->IsRetreating())
					continue;
				(CarriesArmy(*unit) ? hot : cold).push_back(zone);
			}
		}
		if (IsIslandFort(*province) && IsUnderSiege(*province))
			hot.push_back(zone);
	}
	for (const CCountryTag& enemy : country->GetEnemies())
	{
		const CCountry* other = enemy.GetCountry();
		if (other == nullptr)
			continue;
		for (const CUnit* unit : other->GetUnits())
		{
			const CProvince* place = unit->GetLocation();
			if (!unit->IsNavy() || place == nullptr || !IsSea(*place) || (threatened && place->GetId() != strait))
				continue;
			// Enemy navies on other seas come in here; zones already looked at outside the ports
			// are left out, and each new one is entered once.
			if (!VectorContains(visited, place->GetId()))
			{
				visited.push_back(place->GetId());
				cold.push_back(place->GetId());
			}
		}
	}
	// With one entry in all, no other zone needs ships, so the navy that goes is not split.
	const bool single = hot.size() + cold.size() == 1;
	// The urgent zones come first because each attack takes a navy that the zones after it can no
	// longer have.
	for (int zone : hot)
		AttackSeaZone(zone, single, 2000.0f);
	for (int zone : cold)
		AttackSeaZone(zone, single, 2000.0f);
}

// Sends navies without a destination to their nearest home port, except those guarding a crossing.
void CAIAdmiral::ReturnIdleNavies()
{
	const CCountry* country = GetCountry();
	const float morale = country != nullptr ? country->GetNavalMorale().ToFloat() : 0.0f;
	for (CUnit* navy : m_Navies.ToVector())
	{
		const CProvince* location = navy->GetLocation();
		if (location == nullptr || HasAIDestination(*navy) || navy->IsInCombat())
			continue;
		// A damaged or dispirited navy on land stays in its port until it has recovered, even if
		// that is not a home port.
		if (location->IsLand() && (HasDamagedShip(*navy) || navy->GetMorale().ToFloat() < 0.9f * morale))
			continue;
		const int home = GetNearestHomePort(*navy, false);
		if (home != location->GetId() && !VectorContains(m_Intercepts, location->GetId()))
			MoveNavySafely(navy, Find(home));
	}
}

// Evens out the types of warship between the home ports in peace. A port may be one ship of a type
// above or below the average before anything is moved.
void CAIAdmiral::BalanceHomePorts()
{
	if (m_HomePorts.size() < 2 || IsAtWar())
		return;
	const CCountry* country = GetCountry();
	if (country == nullptr)
		return;
	const int ports = static_cast<int>(m_HomePorts.size());
	std::map<int, std::array<int, SHIP_TYPES>> counts;
	std::array<int, SHIP_TYPES> totals{};
	for (int port : m_HomePorts)
		counts[port] = {};
	for (const CUnit* unit : country->GetUnits())
	{
		// A navy with any transport capacity is left out whole, its warships too.
		if (!unit->IsNavy() || unit->GetTransportCapacity() > 0)
			continue;
		// Navies under way count for the port nearest their destination, so ships sent by an
		// earlier pass are not sent a second time.
		const int port = GetNearestHomePort(*unit, true);
		for (const CSubUnit* ship : unit->GetSubUnits())
		{
			const int type = ship->GetType() - FIRST_SHIP_TYPE;
			if (type < 0 || type >= SHIP_TYPES)
				continue;
			++counts[port][type];
			++totals[type];
		}
	}
	for (int to : m_HomePorts)
	{
		std::array<int, SHIP_TYPES> deficit{};
		bool short_ = false;
		for (int t = 0; t < SHIP_TYPES; ++t)
		{
			// The average is a whole number. With two ports and ten ships of a type lying nine to
			// one it is 5, so the second port lacks 5 - 1 - 1 = 3.
			deficit[t] = std::max(0, (totals[t] / ports - 1) - counts[to][t]);
			short_ = short_ || deficit[t] > 0;
		}
		if (!short_)
			continue;
		for (int from : m_HomePorts)
		{
			if (from == to)
				continue;
			std::array<int, SHIP_TYPES> surplus{};
			bool any = false;
			for (int t = 0; t < SHIP_TYPES; ++t)
			{
				// In the same example the first port has 9 - (5 + 1) = 3 to spare. No more than
				// the other port lacks is taken.
				if (counts[from][t] > totals[t] / ports + 1 && deficit[t] > 0)
					surplus[t] = std::min(deficit[t], counts[from][t] - (totals[t] / ports + 1));
				any = any || surplus[t] > 0;
			}
			const CProvince* source = Find(from);
			const CProvince* target = Find(to);
			if (!any || source == nullptr || target == nullptr || !ArePortsConnected(*source, to))
				continue;
			for (CUnit* navy : m_Navies.ToVector())
			{
				if (navy->GetLocation() != source || HasAIDestination(*navy))
					continue;
				std::vector<CSubUnit*> chosen;
				std::vector<CSubUnit*> rest;
				for (CSubUnit* ship : navy->GetSubUnits())
				{
					const int t = ship->GetType() - FIRST_SHIP_TYPE;
					if (t >= 0 && t < SHIP_TYPES && surplus[t] > 0)
					{
						chosen.push_back(ship);
						// Each ship moved narrows the gap between the two ports by two, so both
						// figures fall by 2: from 3 to 1 to -1, which sends two ships and leaves
						// seven and three.
						surplus[t] -= 2;
						deficit[t] -= 2;
						--counts[from][t];
						++counts[to][t];
					}
					else
						rest.push_back(ship);
				}
				if (chosen.empty())
					continue;
				CAIKing* king = dynamic_cast<CAIKing*>(GetKing());
				CIdPair id;
				if (!rest.empty() && (king == nullptr || !NewUnitId(id)))
					continue;
				// The chosen ships stay in the present navy, and the others go into a new one that
				// remains in port. The split has to be posted before the navy is ordered away.
				if (!rest.empty())
				{
					king->PostCreateNavy(id, navy->GetLocation());
					for (CSubUnit* ship : rest)
						king->MoveSubUnitToNewUnit(id, ship);
				}
				MoveNavy(navy, to);
				if (std::none_of(surplus.begin(), surplus.end(), [](int s) { return s > 0; }))
					break;
			}
		}
	}
}

void CAIAdmiral::InterceptCrossings()
{
	// Cleared before the test for war, so that after a peace no zone is left that would hold
	// navies on guard.
	m_Intercepts.clear();
	const CMap* map = CMap::GetInstance();
	if (!IsAtWar() || map == nullptr)
		return;
	for (const CMap::SSeaCrossing& crossing : map->GetSeaCrossings())
	{
		// A crossing that names no sea province has no waters to guard.
		if (crossing.through == 0)
			continue;
		InterceptCrossing(crossing.from, crossing.to, crossing.through);
		InterceptCrossing(crossing.to, crossing.from, crossing.through);
	}
}

// Looks for armies about to cross from one side to the other, both own ones to be covered and
// hostile ones to be stopped, and sends a navy into the strait between.
void CAIAdmiral::InterceptCrossing(int fromId, int toId, int seaId)
{
	const CProvince* from = Find(fromId);
	CProvince* sea = Find(seaId);
	if (from == nullptr || sea == nullptr)
		return;
	for (const CUnit* army : from->GetUnits())
	{
		if (army->IsNavy() || !army->IsMoving())
			continue;
		if (!(army->GetCountry() == GetCountryTag()) && !IsHostile(army->GetCountry()))
			continue;
		if (army->GetNextProvince() == nullptr || army->GetNextProvince()->GetId() != toId)
			continue;
		CUnit* candidate = nullptr;
		double best = 1000000.0;
		for (CUnit* navy : m_Navies)
		{
			if (CarriesArmy(*navy) || navy->GetLocation() == nullptr)
				continue;
			// A navy already bound for the zone counts as its guard: the zone is noted again,
			// since the list is new in each pass, and no second navy is sent.
			if (GetAIDestination(*navy) == sea)
			{
				if (!VectorContains(m_Intercepts, seaId))
					m_Intercepts.push_back(seaId);
				continue;
			}
			if (HasAIDestination(*navy) && GetAIDestination(*navy) != nullptr && !GetAIDestination(*navy)->IsLand())
				continue;
			const double distance = NavalDistance(*sea, navy->GetLocation()->GetId());
			// Only navies nearer than 120 are considered, as one further off could hardly arrive
			// before the army is across.
			if (distance < 120.0 && distance < best)
			{
				candidate = navy;
				best = distance;
			}
		}
		if (candidate == nullptr || VectorContains(m_Intercepts, seaId))
			continue;
		CUnitList own;
		for (CUnit* unit : sea->GetUnits())
		{
			if (unit->GetCountry() == GetCountryTag())
				own.PushBack(unit);
		}
		// The navy goes only if, together with the country's units already there, it is at least
		// as strong as the enemy; both sides are counted without morale.
		if (EnemyStrengthAt(*sea) <= GetNavalStrength(own, false, false, true) + OwnStrength(*candidate, false))
		{
			// Noting the zone keeps ReviewNavyDestinations and ReturnIdleNavies of the next pass
			// from sending its guard home.
			m_Intercepts.push_back(seaId);
			MoveNavySafely(candidate, sea);
		}
	}
}

void CAIAdmiral::CheckMovingNavies()
{
	for (CUnit* navy : m_Navies.ToVector())
	{
		if (!navy->IsMoving() || navy->IsInCombat() || navy->IsRetreating() || navy->GetLocation() == nullptr)
			continue;
		const CProvince* location = navy->GetLocation();
		// A navy in a province an enemy controls is not turned back, whatever lies ahead.
		if (location->IsLand() && IsHostile(location->GetController()))
			continue;
		const CProvince* next = navy->GetNextProvince();
		// Moves are started at a ratio of 1.0 or better but broken off only below 0.85, so a small
		// change in strength on the way does not make a navy turn back and forth.
		if (next != nullptr && GetNavalForceRatio(*next, navy) < 0.85f)
			RetreatNavy(navy);
	}
}

// Takes the best land next to the navy: 150 for a province owned and controlled, 100 for one only
// controlled, 25 for one that may be entered. On equal scores the first wins; with none, the
// nearest controlled province is tried. The way is not checked for enemies.
void CAIAdmiral::RetreatNavy(CUnit* navy)
{
	const CProvince* location = navy->GetLocation();
	const CCountry* country = GetCountry();
	if (location == nullptr || country == nullptr)
		return;
	int best = 0;
	int bestScore = 0;
	for (const CAdjacency& border : Borders(*location))
	{
		const CProvince* neighbour = Find(border.neighbour);
		if (neighbour == nullptr || !neighbour->IsLand())
			continue;
		int score = 0;
		if (neighbour->GetController() == GetCountryTag())
			score = neighbour->GetOwner() == GetCountryTag() ? 150 : 100;
		else if (country->CanEnterProvince(*neighbour))
			score = 25;
		if (score > bestScore)
		{
			best = neighbour->GetId();
			bestScore = score;
		}
	}
	if (best != 0)
		MoveNavy(navy, best);
	else if (const int haven = GetNearestControlledProvince(location->GetId()); haven != 0)
		MoveNavy(navy, haven);
}

void CAIAdmiral::MergeNaviesInHomePorts()
{
	for (int port : m_HomePorts)
	{
		// Only navies without a destination are merged, so one that an earlier step of this pass
		// has ordered out is not drawn back in.
		CUnitList idle;
		for (CUnit* navy : m_Navies)
		{
			// A navy without ships is disbanded at the end of the pass, not merged.
			if (navy->GetLocation() != nullptr && navy->GetLocation()->GetId() == port && !HasAIDestination(*navy) &&
				!navy->GetSubUnits().empty())
				idle.PushBack(navy);
		}
		if (idle.GetCount() >= 2)
			MergeUnitsAt(idle.GetHead()->m_Value, &idle, false);
	}
}

// Blockades and patrols

std::vector<CAINavalPlan*> CAIAdmiral::PlansOfType(int type) const
{
	// The cast is not checked, so only types whose plans derive from CAINavalPlan may be asked
	// for. Inactive plans are left out.
	std::vector<CAINavalPlan*> plans;
	for (CAIAgent* child : GetChildren())
	{
		CAIPlan* plan = child->AsPlan();
		if (plan != nullptr && plan->GetType() == type && child->IsActive())
			plans.push_back(static_cast<CAINavalPlan*>(plan));
	}
	return plans;
}

// The route must not be empty, since its first province becomes the target; both callers make sure
// of that.
CAIPlanNavalPatrol* CAIAdmiral::StartPatrol(const std::vector<int>& route, CUnit* navy)
{
	auto* plan = new CAIPlanNavalPatrol(GetKing());
	plan->SetParent(this);
	plan->SetRoute(route);
	plan->SetTarget(Find(route.front()));
	plan->Activate();
	AddChild(plan);
	plan->SetPriority(100.0f);
	plan->AddNavy(navy);
	return plan;
}

// Puts navies that patrol without a plan under one, with the route read from their path.
void CAIAdmiral::AdoptPatrollingNavies()
{
	for (CUnit* navy : m_Navies.ToVector())
	{
		if (!navy->IsPatrolling() || navy->GetLocation() == nullptr)
			continue;
		std::vector<int> route{navy->GetLocation()->GetId()};
		for (int id : navy->GetPath())
		{
			// A patrol there and back names its provinces twice; from province 5 with the path 6,
			// 7, 6, 5 the route becomes 5, 6, 7. With fewer than two provinces there is nothing to
			// patrol, and the patrol is switched off.
			if (!VectorContains(route, id))
				route.push_back(id);
		}
		if (route.size() < 2)
			PostCommand(new CPatrolCommand(*navy, false));
		else
			StartPatrol(route, navy);
	}
}

void CAIAdmiral::ClearPatrolRoutes()
{
	m_Routes.clear();
}

// Keeps the routes in falling order of score, a new one after those with the same score, so
// CreatePatrolPlans can serve them from the front.
void CAIAdmiral::AddPatrolRoute(std::unique_ptr<CAIPatrolRoute> route)
{
	auto place = m_Routes.begin();
	while (place != m_Routes.end() && (*place)->score >= route->score)
		++place;
	m_Routes.insert(place, std::move(route));
}

// Makes patrol routes out of the sea zones of the country's ports: neighbouring zones are grouped,
// a zone left alone is joined to a group or given a neighbour, and short routes that touch are
// merged. The old routes are replaced only at the end.
void CAIAdmiral::BuildPatrolRoutes()
{
	const CCountry* country = GetCountry();
	if (country == nullptr)
		return;
	std::vector<int> seas;
	for (int id : country->GetOwnedProvinces())
	{
		const CProvince* province = Find(id);
		if (province != nullptr && province->IsOwnedPort() && PortSea(*province) != 0 && !VectorContains(seas, PortSea(*province)))
			seas.push_back(PortSea(*province));
	}
	const auto adjacent = [](int a, int b) {
		const CProvince* province = Find(a);
		return province != nullptr && province->GetTemplate() != nullptr && province->GetTemplate()->IsAdjacentTo(b);
	};
	std::vector<std::vector<int>> working;
	std::vector<int> used;
	for (int zone : seas)
	{
		if (VectorContains(used, zone))
			continue;
		std::vector<int> route{zone};
		used.push_back(zone);
		const CProvince* sea = Find(zone);
		if (sea == nullptr)
			continue;
		for (const CAdjacency& border : Borders(*sea))
		{
			const CProvince* other = Find(border.neighbour);
			if (border.kind == CAdjacency::KIND_IMPASSABLE || other == nullptr || other->IsLand())
				continue;
			// A zone goes into one route only, so it is marked as used as soon as it is taken; the
			// outer loop then passes over it.
			if (VectorContains(seas, border.neighbour) && !VectorContains(used, border.neighbour))
			{
				route.push_back(border.neighbour);
				used.push_back(border.neighbour);
			}
		}
		if (route.size() == 1)
		{
			bool joined = false;
			for (std::vector<int>& earlier : working)
			{
				// A lone zone joins the first earlier route that touches it, as long as that has
				// no more than three provinces.
				if (earlier.size() <= 3
					&& std::any_of(earlier.begin(), earlier.end(), [&](int id) { return adjacent(id, zone); }))
				{
					earlier.push_back(zone);
					joined = true;
					break;
				}
			}
			if (joined)
				continue;
			int best = 0;
			int bestScore = 0;
			for (const CAdjacency& border : Borders(*sea))
			{
				const CProvince* other = Find(border.neighbour);
				if (border.kind == CAdjacency::KIND_IMPASSABLE || other == nullptr || other->IsLand())
					continue;
				// Coastal waters beside the country's own land score 30, other coastal waters 20,
				// and open sea 10 or 20 in the same way; the first neighbour with the highest
				// score gives the lone zone a second province.
				int score = IsCoastalSea(*other) ? 20 : 10;
				if (other->BordersCountry(GetCountryTag()))
					score += 10;
				if (score > bestScore)
				{
					best = border.neighbour;
					bestScore = score;
				}
			}
			if (best != 0)
				route.push_back(best);
		}
		working.push_back(route);
	}
	for (std::size_t d = 0; d < working.size();)
	{
		bool moved = false;
		if (working[d].size() <= 2)
		{
			for (std::size_t f = working.size() - 1; f > d; --f)
			{
				if (working[f].size() > 2)
					continue;
				const bool touches = std::any_of(working[f].begin(), working[f].end(), [&](int a) {
					return std::any_of(working[d].begin(), working[d].end(), [&](int b) { return adjacent(a, b); });
				});
				if (touches)
				{
					// Both routes have at most two provinces, so the merged one has at most four.
					// The index stays as it is, because after the erase it stands for the next
					// route, while the merged one is met again later on.
					working[f].insert(working[f].end(), working[d].begin(), working[d].end());
					working.erase(working.begin() + static_cast<std::ptrdiff_t>(d));
					moved = true;
					break;
				}
			}
		}
		if (!moved)
			++d;
	}
	ClearPatrolRoutes();
	for (const std::vector<int>& provinces : working)
	{
		auto route = std::make_unique<CAIPatrolRoute>();
		route->provinces = provinces;
		std::vector<int> counted;
		for (int zone : provinces)
		{
			const CProvince* sea = Find(zone);
			if (sea == nullptr)
				continue;
			for (const CAdjacency& border : Borders(*sea))
			{
				const CProvince* land = Find(border.neighbour);
				// A port can border several zones of the route, so it is noted when counted and
				// adds its 1 only once.
				if (border.kind == CAdjacency::KIND_IMPASSABLE || land == nullptr || !land->IsLand() || VectorContains(counted, land->GetId()))
					continue;
				if (land->GetOwner() == GetCountryTag() && land->IsOwnedPort() && VectorContains(provinces, PortSea(*land)))
				{
					counted.push_back(land->GetId());
					route->score += 1.0f;
				}
			}
		}
		AddPatrolRoute(std::move(route));
	}
}

// In war the enemy's warships are set against the country's big ships: patrols are allowed below
// 0.2, and up to 0.28 only while there is a plan other than a blockade. With 50 big ships, 12
// enemies give 0.24, which lets patrols go on but starts no first one.
bool CAIAdmiral::ArePatrolsAllowed() const
{
	if (!IsAtWar())
		return true;
	if (m_OwnBigShips <= 0)
		return false;
	const float ratio = static_cast<float>(m_EnemyWarships) / static_cast<float>(m_OwnBigShips);
	if (ratio < 0.2f)
		return true;
	bool otherPlan = false;
	for (CAIAgent* child : GetChildren())
	{
		const CAIPlan* plan = child->AsPlan();
		otherPlan = otherPlan || (plan != nullptr && plan->GetType() != CAIPlan::PLAN_BLOCKADE);
	}
	return otherPlan && ratio < 0.28f;
}

// Finds the nearest navy fit to start a plan: at least two staying ships, enough healthy warships,
// and either no destination or one that is a home port, so a navy on its way home can be used.
CUnit* CAIAdmiral::FindSquadronFor(int province, int healthyWarships) const
{
	const CProvince* target = Find(province);
	if (target == nullptr)
		return nullptr;
	CUnit* found = nullptr;
	double best = FAR;
	for (CUnit* navy : m_Navies)
	{
		if (navy->IsInCombat() || navy->IsRetreating() || CountShips(*navy) < 2 || navy->GetLocation() == nullptr)
			continue;
		if (HasAIDestination(*navy) && (GetAIDestination(*navy) == nullptr || !IsHomePort(*GetAIDestination(*navy))))
			continue;
		if (!HasHealthyWarships(*navy, healthyWarships))
			continue;
		const double distance = NavalDistance(*target, navy->GetLocation()->GetId());
		if (distance < best)
		{
			found = navy;
			best = distance;
		}
	}
	return found;
}

void CAIAdmiral::CreatePatrolPlans()
{
	const std::vector<CAINavalPlan*> plans = PlansOfType(CAIPlan::PLAN_NAVAL_PATROL);
	if (!ArePatrolsAllowed())
	{
		// One method ends the patrols and starts them, so when war turns against the country the
		// running ones are dropped as well.
		for (CAINavalPlan* plan : plans)
			plan->Fail();
		return;
	}
	std::vector<CAIPlanNavalPatrol*> running;
	for (CAINavalPlan* plan : plans)
	{
		auto* patrol = static_cast<CAIPlanNavalPatrol*>(plan);
		const bool listed = std::any_of(m_Routes.begin(), m_Routes.end(),
			[patrol](const std::unique_ptr<CAIPatrolRoute>& route) { return patrol->HasSameRoute(route->provinces); });
		// The routes may have been rebuilt since a plan began; a plan whose route is no longer
		// listed is ended before the free routes are given out.
		if (listed)
			running.push_back(patrol);
		else
			patrol->Fail();
	}
	for (const std::unique_ptr<CAIPatrolRoute>& route : m_Routes)
	{
		if (route->provinces.empty())
			continue;
		const bool taken = std::any_of(running.begin(), running.end(),
			[&route](const CAIPlanNavalPatrol* plan) { return plan->HasSameRoute(route->provinces); });
		if (taken)
			continue;
		CUnit* navy = FindSquadronFor(route->provinces.front(), 3);
		if (navy == nullptr)
			continue;
		// A patrol sails with three ships at most; the others stay behind as a new navy.
		if (CountShips(*navy) > 3)
			SplitDownTo(*navy, 3);
		running.push_back(StartPatrol(route->provinces, navy));
	}
}

void CAIAdmiral::BuildBlockadeCandidates()
{
	// Cleared first, so in peace the list is left empty and no blockade can be started from it.
	m_Candidates.clear();
	if (!IsAtWar())
		return;
	for (const CProvince* province : CGameState::GetInstance()->GetProvinces())
	{
		if (province == nullptr || province->IsLand() || province->GetTemplate() == nullptr)
			continue;
		if (IsCoastalSea(*province) && !province->GetTemplate()->IsLake())
			AddBlockadeCandidate(province->GetId());
	}
}

void CAIAdmiral::AddBlockadeCandidate(int sea)
{
	const float score = ScoreSeaZone(sea);
	if (score <= 0.0f)
		return;
	if (std::any_of(m_Candidates.begin(), m_Candidates.end(), [sea](const SBlockadeCandidate& c) { return c.province == sea; }))
		return;
	// The place before the first lower score keeps the list in falling order, which
	// CreateBlockadePlans and AssignBlockadeTarget rely on when they take the first that fits.
	auto place = std::find_if(m_Candidates.begin(), m_Candidates.end(), [score](const SBlockadeCandidate& c) { return c.score < score; });
	m_Candidates.insert(place, {sea, score});
}

// Adds up what a blockade of the zone is worth from the ports around it; 0 means no blockade. A
// hostile port with a base tax of 6 under siege gives 56, or 556 if it is an island fort.
float CAIAdmiral::ScoreSeaZone(int seaId) const
{
	const CProvince* sea = Find(seaId);
	if (sea == nullptr)
		return 0.0f;
	float score = 0.0f;
	for (const CAdjacency& border : Borders(*sea))
	{
		const CProvince* port = Find(border.neighbour);
		if (port == nullptr || port->GetOwner().GetIndex() <= 0 || port->GetOwner().GetText() == "XXX" || !port->IsOwnedPort())
			continue;
		if (IsHostile(port->GetOwner()) && IsHostile(port->GetController()))
		{
			if (PortSea(*port) == seaId)
			{
				score += port->GetBaseTax().ToFloat();
				if (IsUnderSiege(*port))
					score += IsIslandFort(*port) ? 550.0f : 50.0f;
			}
			// A crossing from the hostile port to a province the country controls adds 300 if it
			// leads through this zone, even when the port itself opens onto another.
			for (const CAdjacency& crossing : Borders(*port))
			{
				const CProvince* across = Find(crossing.neighbour);
				if (crossing.kind == CAdjacency::KIND_SEA_CROSSING && crossing.through == seaId && across != nullptr
					&& across->GetController() == GetCountryTag())
					score += 300.0f;
			}
		}
		else if (IsIslandFort(*port))
		{
			if (IsHostile(sea->GetController()))
				score += IsUnderSiege(*port) ? 250.0f : 50.0f;
			else if (port->GetController() == GetCountryTag())
				score += 100.0f;
		}
	}
	return score;
}

// Allows blockades for half the candidates, rounded down but at least one, so seven give 3 and one
// gives 1, and then takes it all back unless the enemy's fleets are weak.
void CAIAdmiral::UpdateBlockadeQuota()
{
	const int candidates = static_cast<int>(m_Candidates.size());
	m_Quota = candidates / 2;
	if (m_Quota == 0 && candidates > 0)
		m_Quota = 1;
	const CCountry* country = GetCountry();
	if (country == nullptr)
		return;
	m_OwnBigShips = 0;
	for (const CUnit* unit : country->GetUnits())
	{
		if (!unit->IsNavy())
			continue;
		for (const CSubUnit* ship : unit->GetSubUnits())
			m_OwnBigShips += ship->GetType() == BIG_SHIP ? 1 : 0;
	}
	m_EnemyWarships = 0;
	m_LargestEnemyNavy = 0;
	for (const CCountryTag& enemy : country->GetEnemies())
	{
		const CCountry* other = enemy.GetCountry();
		if (other == nullptr)
			continue;
		for (const CUnit* unit : other->GetUnits())
		{
			if (!unit->IsNavy())
				continue;
			const int warships = WarshipsOf(*unit);
			m_EnemyWarships += warships;
			m_LargestEnemyNavy = std::max(m_LargestEnemyNavy, warships);
		}
	}
	const bool running = !PlansOfType(CAIPlan::PLAN_BLOCKADE).empty();
	// With 30 big ships a first blockade needs fewer than 10 enemy warships and no enemy navy of
	// 13 or more; once one is running, the quota holds while there are fewer than 15, so blockades
	// do not end at the first new enemy ship.
	const bool weakEnemy = m_EnemyWarships * 3 < m_OwnBigShips && m_LargestEnemyNavy < 13;
	const bool holding = running && m_EnemyWarships * 2 < m_OwnBigShips;
	if (!weakEnemy && !holding)
		m_Quota = 0;
}

void CAIAdmiral::CreateBlockadePlans()
{
	if (m_Quota < 1 || !IsAtWar())
		return;
	for (const SBlockadeCandidate& candidate : std::vector<SBlockadeCandidate>(m_Candidates))
	{
		// The plans are fetched again for each candidate, so that those started in this loop count
		// towards the quota and their targets are not taken twice.
		const std::vector<CAINavalPlan*> plans = PlansOfType(CAIPlan::PLAN_BLOCKADE);
		if (static_cast<int>(plans.size()) >= m_Quota)
			return;
		if (candidate.score <= 0.0f)
			continue;
		if (std::any_of(plans.begin(), plans.end(), [&candidate](const CAINavalPlan* plan) { return plan->GetTarget() == candidate.province; }))
			continue;
		CUnit* navy = FindSquadronFor(candidate.province, 4);
		if (navy == nullptr)
			continue;
		if (CountShips(*navy) > 4)
			SplitDownTo(*navy, 4);
		auto* plan = new CAIPlanBlockade(GetKing());
		plan->SetParent(this);
		plan->SetTarget(Find(candidate.province));
		plan->Activate();
		AddChild(plan);
		plan->SetPriority(candidate.score);
		plan->AddNavy(navy);
	}
}

// Moves a running blockade to a better zone, or ends it when there are more blockades than the
// quota allows. The present target is scored afresh, while the candidates carry the scores of
// their last build.
void CAIAdmiral::AssignBlockadeTarget(CAIPlanBlockade* plan)
{
	const float current = ScoreSeaZone(plan->GetTarget());
	const std::vector<CAINavalPlan*> plans = PlansOfType(CAIPlan::PLAN_BLOCKADE);
	if (static_cast<int>(plans.size()) > m_Quota)
	{
		plan->Fail();
		return;
	}
	for (const SBlockadeCandidate& candidate : m_Candidates)
	{
		const bool taken = std::any_of(plans.begin(), plans.end(), [&](const CAINavalPlan* other) {
			return other != plan && other->GetTarget() == candidate.province;
		});
		// The list is in falling order, so the first free zone that beats the present one is the
		// best to be had. An equal score does not move the plan.
		if (!taken && candidate.score > current)
		{
			plan->SetTarget(Find(candidate.province));
			plan->SetPriority(candidate.score);
			return;
		}
	}
}
