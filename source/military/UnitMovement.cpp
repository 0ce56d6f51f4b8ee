// The unit's movement: paths and orders, speed, step costs and arrival dates, retreats, and the daily step along
// the path with boarding, landing and arrival.
#include "military/Unit.h"

#include "ai/AIEventTable.h"
#include "core/SoundSystem.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "country/Idea.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/CancelMovementCommand.h"
#include "military/DisbandUnitCommand.h"
#include "military/Combat.h"
#include "military/Leader.h"
#include "military/MoveOrderCommand.h"
#include "military/Navy.h"
#include "military/PathPolicyBasic.h"
#include "military/PathPolicyRetreat.h"
#include "military/PathPolicySafe.h"
#include "military/PathSearch.h"
#include "military/SubUnit.h"
#include "military/UnloadUnitCommand.h"
#include "network/Session.h"
#include "rules/DateTexts.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/ModifierKey.h"
#include "rules/SubUnitType.h"
#include "rules/SubUnitTypeCounts.h"
#include "script/ValueText.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace
{
// The floor GetSpeed applies: heavy penalties or a base of 0 still leave 0.1, so the divisions in
// DaysFor get a speed above 0 and a marching unit gains something daily.
constexpr CFixedPoint MIN_SPEED = CFixedPoint::FromRaw(100);
// The retreat's scores, in thousandths: a neighbour must score more than 0.010 to be taken.
constexpr int RETREAT_SCORE_MIN = 10;
// Above RETREAT_SCORE_MIN, so land without an owner is taken when nothing better borders the unit.
// Being below RETREAT_OWNED, it gets no random bonus either.
constexpr int RETREAT_UNOWNED = 50;
constexpr int RETREAT_OWN = 4000;
constexpr int RETREAT_SEA = 3000;
constexpr int RETREAT_CONTROLLED = 3000;
constexpr int RETREAT_CONTROLLER_PARTNER = 2500;
constexpr int RETREAT_OWNED = 2000;
constexpr int RETREAT_OWNER_PARTNER = 1500;
constexpr int RETREAT_OTHER = 1000;
// Farther than this, in pixels with the penalties added, no province is a retreat across the map.
constexpr int RETREAT_REGION_RANGE = 300;
// The starting value of the port search. The comparison is strict, so a port this far off or
// farther is not chosen.
constexpr CFixedPoint NO_PORT_DISTANCE = CFixedPoint(99999);

const char* const HIGHLIGHT = "\xA7Y";
const char* const END_COLOUR = "\xA7!";

CGameState& State()
{
	return *CGameState::GetInstance();
}

// The marshal's news of the local player's unit about the province: its arrival, or its halt with the reason.
void PostMarchNews(const CUnit& unit, const char* type, const CProvince* province, const std::string& reason)
{
	const CCountryTag& country = unit.GetCountry();
	if (!country.IsValid() || country.GetCountry() == nullptr || country.GetIndex() != State().GetPlayerTag().GetIndex())
		return;
	CMessageParameterList parameters;
	parameters.Add("MESSENGER", Localise("MESSAGE_HEAD_MARS"));
	parameters.Add("TYPE", Localise(unit.IsArmy() ? "ARMY" : "NAVY"));
	parameters.Add("NAME", unit.GetName());
	parameters.Add("PROV", province != nullptr ? province->GetName() : std::string());
	if (!reason.empty())
		parameters.Add("REASON", reason);
	CMessageHandler* handler = CMessageHandler::GetInstance();
	const CMessageValue message(handler->GetMessageType(type), parameters, country, 0, const_cast<CProvince*>(province),
		CCountryTag(), 0, std::string(), unit.GetPair());
	handler->DisplayMessage(message, GotoMessageUnit);
}

CProvince* FindProvince(int id)
{
	return CGameState::GetInstance()->FindProvince(id);
}

// Gives a pointer into the template's own adjacency, or null when the provinces do not touch or
// the first has no template. DailyMovement halts on null, while GetStepCost charges 1.
const CAdjacency* FindBorder(const CProvince& from, const CProvince& to)
{
	const CProvinceTemplate* provinceTemplate = from.GetTemplate();
	if (provinceTemplate == nullptr)
		return nullptr;
	const int index = provinceTemplate->FindAdjacency(to.GetId());
	return index >= 0 ? &provinceTemplate->GetAdjacency(index) : nullptr;
}

// The whole distance between two centres, the short way round the map.
int WholeDistance(const CProvince& from, const CProvince& to)
{
	const CMap* map = CMap::GetInstance();
	// The map's distance is cut to whole units. Without a map the straight line between the
	// centres stands in, and 0 when a template is absent.
	if (map != nullptr)
		return map->GetDistance(from.GetId(), to.GetId()).GetRaw() / 1000;
	if (from.GetTemplate() == nullptr || to.GetTemplate() == nullptr)
		return 0;
	// Widened to 64 bits before squaring, since the square of a difference above 46340 would
	// overflow an int.
	const std::int64_t dx = from.GetTemplate()->GetCentre().x - to.GetTemplate()->GetCentre().x;
	const std::int64_t dy = from.GetTemplate()->GetCentre().y - to.GetTemplate()->GetCentre().y;
	return static_cast<int>(IntegerSquareRoot(dx * dx + dy * dy));
}

// A whole number of days for a cost at a speed, rounded up; never below 0.
int DaysFor(CFixedPoint cost, CFixedPoint speed)
{
	if (speed <= CFixedPoint() || cost <= CFixedPoint())
		return 0;
	// A cost of 5 at speed 2 gives 2.5, raised to 3 with a raw value of 3000, hence 3 days. The
	// test above keeps a speed of 0 out of the division.
	return (cost / speed).Ceil().GetRaw() / 1000;
}

std::string Highlighted(const std::string& text)
{
	return HIGHLIGHT + text + END_COLOUR;
}

void AppendBreakdownLine(std::string& text, const CModifier& modifier, int key)
{
	const std::string lines = modifier.GetKeyBreakdownText(key, FIXED_1, 1, -1, true);
	if (!lines.empty())
		text += lines + "\n";
}

// Asked from the first tag's side: false when that tag is invalid or has no country.
bool AreCoalitionPartners(const CCountryTag& a, const CCountryTag& b)
{
	const CCountry* country = a.IsValid() ? a.GetCountry() : nullptr;
	return country != nullptr && country->IsInCoalitionWith(b);
}
}

// The order of the tests matters: equal tags are no enemies even when both are rebels, and a rebel
// is an enemy of any other tag before a war is looked up. The war is read from the first tag's
// country, and without one the answer is false.
bool CUnit::AreEnemies(const CCountryTag& a, const CCountryTag& b)
{
	if (a.GetIndex() == b.GetIndex())
		return false;
	if (a.IsRebel() || b.IsRebel())
		return true;
	const CCountry* country = a.GetCountry();
	return country != nullptr && country->IsAtWarWith(b);
}

// Gives 0 to count - 1, and 0 without a draw for a count of 0 or less. A draw advances the
// synchronised stream, so it must happen on every machine alike or the games drift apart.
int CUnit::RandomBelow(int count)
{
	return count > 0 ? GetSynchedRandom() % count : 0;
}

// Takes ownership of the command: the session receives it, or it is deleted here when there is
// none. The idler is used unchecked, so it must exist; HandleMoveOrder tests for it first.
void CUnit::PostCommand(CCommand* command)
{
	CSession* session = State().GetIdler()->GetSession();
	if (session == nullptr)
	{
		delete command;
		return;
	}
	session->PostCommand(command);
}

// Paths and orders

void CUnit::SetPath(const CList<int>& path, bool replace)
{
	// An empty path, or one that begins in the unit's own province, does not count as leaving, so
	// the siege goes on.
	const bool leavesProvince = path.GetHead() != nullptr && (m_Location == nullptr || path.GetHead()->m_Value != m_Location->GetId());
	if (CCombat* siege = m_Siege; siege != nullptr && leavesProvince)
	{
		// The local pointer is kept because m_Siege is cleared next, while the siege's defenders
		// and attackers are still read below.
		siege->RemoveUnit(this);
		m_Siege = nullptr;
		// The besieged defender that marches out of its fortress meets the besiegers in its province; a siege
		// without besiegers is left for the combat manager to end.
		const std::vector<CCountryTag>& defenders = siege->GetDefenders();
		const bool defender = std::find(defenders.begin(), defenders.end(), m_Country) != defenders.end();
		if (!siege->GetAttackerUnits().IsEmpty() && defender)
		{
			// The army comes out of hiding before the combat check, so the check meets it as a
			// visible unit.
			if (CArmy* army = AsArmy())
				army->SetHidden(false);
			State().GetCombatManager().CheckUnit(*this, m_Location);
		}
	}
	if (CCombat* battle = m_Combat)
	{
		// Must be asked before RemoveUnit, because IsHeldInBattle looks the unit up in the
		// battle's lists. A unit whose opponents have no sub-units left leaves without being
		// marked as retreating.
		if (IsHeldInBattle())
			SetRetreating(true);
		battle->RemoveUnit(this);
		m_Combat = nullptr;
	}
	if (replace)
	{
		// Progress belongs to the next step, so it survives a new path with the same first
		// province: 5, 9 replaced by 5, 12 keeps it, replaced by 7 loses it. The old head has to
		// be compared before the list is cleared.
		if (m_Path.IsEmpty() || path.IsEmpty() || m_Path.GetHead()->m_Value != path.GetHead()->m_Value)
			m_MovementProgress = CFixedPoint();
		m_Path.ListClear();
	}
	for (int province : path)
		m_Path.PushBack(province);
}

// Drops the path and the progress made on the current step. A unit that thereby comes to rest on
// enemy-held land is offered to the combat manager, unless it is retreating, besieging or already
// fighting.
void CUnit::StopMovement()
{
	m_MovementProgress = CFixedPoint();
	m_Path.ListClear();
	if (m_Location != nullptr && AreEnemies(m_Country, m_Location->GetController()) && !m_Retreating && m_Siege == nullptr &&
		m_Combat == nullptr)
		State().GetCombatManager().CheckUnit(*this, m_Location);
}

bool CUnit::CanMoveTo(const CProvince& province) const
{
	if (!CanEnter(province))
		return false;
	// An army at sea can go only to land that borders its sea zone; it cannot be ordered from one
	// zone to another.
	if (IsArmy() && m_Location != nullptr && !m_Location->IsLand() &&
		(!province.IsLand() || !m_Location->GetTemplate()->IsAdjacentTo(province.GetId())))
		return false;
	// Breaking out of a fight also needs enough strength against the enemies in the target, as
	// CanRetreatInto measures it.
	if (IsInCombat() && !CanRetreatInto(province))
		return false;
	// A fleet has to stay while an army aboard has a path of its own, such as a landing from this
	// sea zone.
	if (const CNavy* navy = AsNavy())
	{
		for (const CArmy* army : navy->GetArmies())
		{
			if (army->IsMoving())
				return false;
		}
	}
	return true;
}

bool CUnit::IsValidMoveTarget(const CProvince& province, bool safeRoute, bool refuseEnemyController) const
{
	// Comes before the other tests, so the unit's own province is valid even for a retreating unit
	// or one without sub-units.
	if (&province == m_Location)
		return true;
	if ((m_Retreating && IsMoving()) || m_SubUnits.empty() || !CanMoveTo(province))
		return false;
	if (IsArmy() && IsInCombat() && HasHostileArmy(province))
		return false;
	if (IsArmy() && refuseEnemyController)
	{
		const CCountry* country = m_Country.GetCountry();
		if (country != nullptr && country->IsAtWarWith(province.GetController()))
			return false;
	}
	// Only a navy has its route searched here. For an army, true means that the target is not
	// forbidden, not that a way there exists.
	if (IsNavy())
	{
		CList<int> route;
		if (safeRoute)
			return FindPath(CPathPolicySafe(), this, m_Location, &province, route);
		return FindPath(CPathPolicyBasic(), this, m_Location, &province, route);
	}
	return true;
}

bool CUnit::IsHeldInBattle() const
{
	if (m_Combat == nullptr)
		return false;
	const CUnitList* opposite = nullptr;
	if (m_Combat->GetAttackerUnits().FindFrom(m_Combat->GetAttackerUnits().GetHead(), const_cast<CUnit*>(this)) != nullptr)
		opposite = &m_Combat->GetDefenderUnits();
	else if (m_Combat->GetDefenderUnits().FindFrom(m_Combat->GetDefenderUnits().GetHead(), const_cast<CUnit*>(this)) != nullptr)
		opposite = &m_Combat->GetAttackerUnits();
	// A unit that has a battle but stands in neither of its lists counts as held, the cautious
	// answer.
	if (opposite == nullptr)
		return true;
	CSubUnitTypeCounts counts;
	opposite->GetTypeCounts(counts);
	// An opposing side with less than one sub-unit holds nobody, so the unit may then leave
	// freely.
	return counts.GetTotal() >= 1;
}

// Turns an order into a command and leaves the unit's path untouched. It is dropped silently for a
// unit that is empty, retreating or too early in its battle; a forbidden or unreachable target
// brings the local player a sound and a reason.
void CUnit::HandleMoveOrder(CProvince* province, bool append, bool avoid)
{
	if (province == nullptr || !State().HasIdler() || m_SubUnits.empty() || m_Retreating)
		return;
	if (IsHeldInBattle() && !m_Combat->HasLastedMinDays())
		return;
	const bool player = m_Country.GetIndex() == State().GetPlayerTag().GetIndex();
	// An order to the present province means stop, or disembark for an army aboard a fleet in
	// port. Appended to a march under way, it is instead a waypoint back to here and goes on
	// below.
	if (province == m_Location && !(append && IsMoving()))
	{
		const CArmy* army = AsArmy();
		if (army != nullptr && army->IsTransported() && m_Location != nullptr && m_Location->IsLand())
			PostCommand(new CUnloadUnitCommand(*this));
		else
			PostCommand(new CCancelMovementCommand(*this));
		return;
	}
	// An order with no way there, a strait held by an enemy fleet for one, is refused here as a forbidden target
	// is, rather than sent to be dropped without a word. A unit held in its battle breaks away below instead.
	CList<int> route;
	// Kept apart from the route's result because PostRefusal words a forbidden target and an
	// unreachable one differently.
	const bool mayEnter = CanMoveTo(*province);
	if (!mayEnter || (!IsHeldInBattle() && !CMoveOrderCommand::FindRoute(*this, *province, !append, false, avoid, route)))
	{
		if (player)
		{
			GetSoundSystem()->PlayByName("invalid");
			PostRefusal(*province, mayEnter);
		}
		return;
	}
	// A unit held in its battle breaks away to where it may retreat. The choice is this machine's alone, so it
	// draws nothing from the synchronised stream.
	CProvince* target = province;
	if (IsHeldInBattle())
	{
		// An army heads for the first step of a safe way towards the target, not for the target
		// itself. Without such a way, and for a navy, the ordinary retreat search chooses, with
		// its random part off.
		if (IsArmy() && FindPath(CPathPolicySafe(), this, m_Location, province, route) && route.GetHead() != nullptr)
			target = FindProvince(route.GetHead()->m_Value);
		else
			target = FindRetreatProvince(false);
	}
	if (target == nullptr)
		return;
	PostCommand(new CMoveOrderCommand(*this, {target->GetId()}, !append, false, avoid));
	if (player)
		GetSoundSystem()->PlayByName("valid");
}

// Speed and costs

CFixedPoint CUnit::GetSpeed(CFixedPoint baseSpeed, const CProvince* province) const
{
	if (province == nullptr)
		province = m_Location;
	const CLeader* leader = GetLeader();
	// The modifiers are added to 1 and multiply the base together: +0.2 and -0.1 give 1.1, not 1.2
	// times 0.9.
	CFixedPoint factor = FIXED_1;
	const int key = IsArmy() ? MODIFIER_LAND_SPEED : MODIFIER_NAVAL_SPEED;
	factor += CSubUnit::GetCountryModifier(m_Country, key);
	if (leader->IsReal())
		factor += leader->GetModifier().GetValue(key);
	if (IsArmy())
	{
		if (province != nullptr)
			factor += province->GetModifier().GetValue(MODIFIER_LOCAL_MOVEMENT_SPEED);
		factor += m_ForceMarchBonus;
	}
	if (m_Retreating)
		factor += NMilitary::MOVEMENT_RETREAT_BONUS;
	return std::max(baseSpeed * NMilitary::MOVEMENT_SPEED_SCALE * factor, MIN_SPEED);
}

// The slowest sub-unit sets the pace. With no sub-units the base is 0 and GetSpeed returns
// MIN_SPEED.
CFixedPoint CUnit::GetCurrentSpeed(const CProvince* province) const
{
	const CSubUnit* slowest = GetSlowestSubUnit();
	return GetSpeed(slowest != nullptr ? slowest->GetSpeed() : CFixedPoint(), province);
}

CFixedPoint CUnit::GetStepCost(const CProvince& from, const CProvince& to) const
{
	const CProvince& standing = m_Location != nullptr ? *m_Location : from;
	// Boarding and landing have a flat cost that replaces the border's own. War with the target's
	// owner decides which one applies, whoever controls it.
	if (IsArmy() && to.IsLand() != standing.IsLand())
	{
		const CCountry* country = m_Country.GetCountry();
		const bool enemy = country != nullptr && country->IsAtWarWith(to.GetOwner());
		return enemy ? NMilitary::UNLOAD_COST_ENEMY : NMilitary::UNLOAD_COST_FRIENDLY;
	}
	const CAdjacency* border = FindBorder(from, to);
	if (border == nullptr)
		return FIXED_1;
	const CCountry* country = m_Country.GetCountry();
	// The bridging coefficient needs all of these at once: a river border, an army, at least one
	// whole point of service strength and the country's idea.
	if (border->kind == CAdjacency::KIND_RIVER && IsArmy() && GetStrengthOfType(SUBUNIT_SERVICE) > 0 && country != nullptr &&
		country->HasIdeaAbility(IDEA_PONTONEERS))
		return border->cost * NMilitary::PONTONEER_MOVECOEFF_RIVER;
	return border->cost;
}

CFixedPoint CUnit::GetNextStepCost() const
{
	const CProvince* next = GetNextProvince();
	if (next == nullptr || m_Location == nullptr)
		return CFixedPoint();
	return GetStepCost(*m_Location, *next);
}

CDate CUnit::EstimateNextArrival(const CProvince* province) const
{
	CDate arrival = State().GetDate();
	if (province == nullptr)
		province = GetNextProvince();
	if (province == nullptr || m_Location == nullptr)
		return arrival;
	// Only the rest of the step is counted: cost 10 with 4 done at speed 2.5 leaves 6, or 2.4, so
	// 3 days.
	const int days = DaysFor(GetStepCost(*m_Location, *province) - m_MovementProgress, GetCurrentSpeed(m_Location));
	arrival.AddHours(days * CDate::HOURS_PER_DAY);
	return arrival;
}

CDate CUnit::EstimateFinalArrival() const
{
	// A path of one step or none ends with the next arrival; returning here also keeps the loop
	// below from reading the head of an empty list.
	if (m_Path.GetCount() <= 1)
		return EstimateNextArrival(nullptr);
	CDate arrival = EstimateNextArrival(nullptr);
	const CSubUnit* slowest = GetSlowestSubUnit();
	const CFixedPoint base = slowest != nullptr ? slowest->GetSpeed() : CFixedPoint();
	const CProvince* previous = GetNextProvince();
	int days = 0;
	for (const CList<int>::Node* node = m_Path.GetHead()->m_Next; node != nullptr; node = node->m_Next)
	{
		const CProvince* next = FindProvince(node->m_Value);
		if (next == nullptr || previous == nullptr || next == previous)
			continue;
		// Each step is rounded up on its own, because progress restarts at 0 on arrival: steps of
		// 2.4 and 1.2 days take 3 + 2 = 5, not 4. The speed is that of the province being left, as
		// in DailyMovement.
		days += DaysFor(GetStepCost(*previous, *next), GetSpeed(base, previous));
		previous = next;
	}
	arrival.AddHours(days * CDate::HOURS_PER_DAY);
	return arrival;
}

std::string CUnit::GetArrivalTooltip() const
{
	const CProvince* next = GetNextProvince();
	if (next == nullptr)
		return std::string();
	std::string text = Localise2("ESTIMATE_ARIVAL", "DATE", DateToShortText(EstimateNextArrival(nullptr)), "PROV",
		Highlighted(next->GetName()));
	const CProvince* destination = GetDestination();
	// The final date is shown only for the local player's units, and only when the path goes
	// beyond the next province.
	if (destination != next && m_Country.GetIndex() == State().GetPlayerTag().GetIndex())
		text += "\n" + Localise2("ESTIMATE_ARIVAL_FINAL", "DATE", DateToShortText(EstimateFinalArrival()), "PROV",
						   Highlighted(destination->GetName()));
	return text;
}

std::string CUnit::GetSpeedTooltip() const
{
	const CSubUnit* slowest = GetSlowestSubUnit();
	const CFixedPoint base = slowest != nullptr ? slowest->GetSpeed() : CFixedPoint();
	std::string text = Localise("BASE") + ": " + Highlighted(FixedPointToDisplayString(base, 2)) + "\n";
	// The keys must match those in GetSpeed, or the tooltip would explain a different speed from
	// the one used.
	const int key = IsArmy() ? MODIFIER_LAND_SPEED : MODIFIER_NAVAL_SPEED;
	if (const CCountry* country = m_Country.GetCountry())
		AppendBreakdownLine(text, country->GetModifier(), key);
	if (const CLeader* leader = GetLeader(); leader->IsReal())
		AppendBreakdownLine(text, leader->GetModifier(), key);
	if (IsArmy() && m_Location != nullptr)
		AppendBreakdownLine(text, m_Location->GetModifier(), MODIFIER_LOCAL_MOVEMENT_SPEED);
	if (m_Retreating)
		text += Localise("MOVEMENT_RETREATING") + ": " +
			FormatSignedPercentColoured(NMilitary::MOVEMENT_RETREAT_BONUS, 0, true) + "\n";
	return text;
}

// Retreats

CProvince* CUnit::FindRetreatProvince(bool randomise) const
{
	// The searches below use m_Location without a check and rely on this one.
	if (m_Location == nullptr)
		return nullptr;
	// A rising's army retreats while its rising stands.
	if (m_Country.IsRebel() && State().GetRebelFactionOfUnit(*this) == nullptr)
		return nullptr;
	if (IsNavy())
		return FindRetreatPort();
	if (!m_Country.IsRebel())
	{
		// A whole region across the map is preferred, and a bordering province is the fallback.
		// Rebels go straight to the neighbours.
		if (CProvince* region = FindRetreatRegion())
			return region;
	}
	return FindRetreatNeighbour(randomise);
}

CProvince* CUnit::FindRetreatPort() const
{
	const CMap* map = CMap::GetInstance();
	if (map == nullptr)
		return nullptr;
	CProvince* best = nullptr;
	CFixedPoint bestDistance = NO_PORT_DISTANCE;
	for (CProvince* province : State().GetProvinces())
	{
		if (province == nullptr || !province->IsOwnedPort() || !CanEnter(*province))
			continue;
		CFixedPoint distance = map->GetNavalDistance(m_Location->GetId(), province->GetId());
		// A port opening on the fleet's own sea zone counts at half its distance: at 150 it scores
		// 75 and beats another port at 100.
		if (province->GetTemplate()->GetPortSeaZone() == m_Location->GetId())
			distance = distance * FIXED_0_5;
		if (distance < bestDistance)
		{
			bestDistance = distance;
			best = province;
		}
	}
	return best;
}

CProvince* CUnit::FindRetreatRegion() const
{
	const CCountry* country = m_Country.GetCountry();
	if (country == nullptr)
		return nullptr;
	const CProvince* origin = m_Location;
	// On foreign land the distance is measured from the province the unit came from, which draws
	// it back the way it came. The route itself still starts where it stands.
	if (m_Location->GetOwner().GetIndex() != m_Country.GetIndex() && m_Previous != nullptr)
		origin = m_Previous;
	const CPathPolicyRetreat policy;
	CProvince* best = nullptr;
	// Here the lowest score wins, unlike in FindRetreatNeighbour.
	int bestScore = RETREAT_REGION_RANGE;
	for (CProvince* province : State().GetProvinces())
	{
		if (province == nullptr || province == m_Location || province->GetId() == 0 || !CanEnter(*province))
			continue;
		int score = WholeDistance(*origin, *province);
		if (province->GetOwner().GetIndex() != m_Country.GetIndex())
			score += 50;
		if (score >= bestScore)
			continue;
		// Each of these three penalties reaches the range of 300 alone, so any one rules the
		// province out: a fortified one at distance 40 scores 40, the same one without a fort 340.
		if (province->GetUnits().HasUnitAtWarWith(m_Country))
			score += 500;
		if (!country->HasAccessTo(province->GetController(), true))
			score += 400;
		if (province->GetFortLevel() <= 0)
			score += 300;
		if (score >= bestScore)
			continue;
		// The path search comes last, for provinces that still beat the best, so that it does not
		// run for the whole map.
		CList<int> route;
		if (!FindPath(policy, this, m_Location, province, route))
			continue;
		for (int id : route)
		{
			const CProvince* step = FindProvince(id);
			// Each step through land without access costs 50: a distance of 120 with two such
			// steps scores 220 and loses to 200.
			if (step != nullptr && !country->HasAccessTo(step->GetController(), true))
				score += 50;
		}
		if (score < bestScore)
		{
			bestScore = score;
			best = province;
		}
	}
	return best;
}

CProvince* CUnit::FindRetreatNeighbour(bool randomise) const
{
	const CProvinceTemplate* here = m_Location->GetTemplate();
	if (here == nullptr)
		return nullptr;
	const CCountry* country = m_Country.GetCountry();
	const bool atSea = !m_Location->IsLand();
	CProvince* best = nullptr;
	int bestScore = RETREAT_SCORE_MIN;
	// Starts at the largest int so that the first candidate passes the comparison of hostile
	// strength.
	int bestHostile = INT_MAX;
	for (const CAdjacency& border : here->GetAdjacencies())
	{
		CProvince* province = FindProvince(border.neighbour);
		if (province == nullptr || !CanEnter(*province) || CPathPolicy::IsCrossingBlocked(*this, border))
			continue;
		int score = RETREAT_SEA;
		const int hostile = province->GetUnits().GetHostileArmyStrength(m_Country);
		if (!province->IsLand())
		{
			if (m_Country.IsRebel())
				continue;
		}
		else
		{
			const int port = province->GetTemplate() != nullptr ? province->GetTemplate()->GetPortSeaZone() : 0;
			// From the sea, only land whose port opens on this very zone will do. A province with
			// more hostile strength than the best so far is passed over, unless a battle is
			// already going on there.
			if ((atSea && port != m_Location->GetId()) || !CanRetreatInto(*province) ||
				(hostile > bestHostile && province->GetBattle() == nullptr))
				continue;
			const CCountryTag& owner = province->GetOwner();
			const CCountryTag& controller = province->GetController();
			const bool owned = owner.GetIndex() == m_Country.GetIndex();
			const bool controlled = controller.GetIndex() == m_Country.GetIndex();
			// The first match counts, so land a partner controls ranks above the unit's own land
			// in other hands.
			if (!owner.IsValid())
				score = RETREAT_UNOWNED;
			else if (owned && controlled)
				score = RETREAT_OWN;
			else if (controlled)
				score = RETREAT_CONTROLLED;
			else if (AreCoalitionPartners(m_Country, controller))
				score = RETREAT_CONTROLLER_PARTNER;
			else if (owned)
				score = RETREAT_OWNED;
			else if (AreCoalitionPartners(m_Country, owner))
				score = RETREAT_OWNER_PARTNER;
			else
				score = RETREAT_OTHER;
		}
		// Adds 0 to 3000 to the better scores, so ranks can change places: a partner's 2500 with a
		// draw of 3 makes 5500 and beats own land at 4000 with a draw of 1. It uses the
		// synchronised stream, so a choice made on one machine must pass false.
		if (randomise && score > RETREAT_OWNED)
			score += RandomBelow(4) * 1000;
		// Unbesieged enemy land whose garrison outweighs the unit falls to 0, below the minimum,
		// whatever the draw added. A garrison of 5000 counts as 5 and turns away a strength of 4.
		if (country != nullptr && country->IsAtWarWith(province->GetController()) && !province->HasSiege() &&
			province->GetGarrison() / CFixedPoint(1000) > GetTotalStrength())
			score = 0;
		if (score > bestScore)
		{
			bestScore = score;
			best = province;
			bestHostile = hostile;
		}
	}
	return best;
}

bool CUnit::CanRetreatInto(const CProvince& province) const
{
	if (!IsArmy())
		return true;
	const int hostile = province.GetUnits().GetHostileArmyStrength(m_Country);
	// Both sides are whole numbers: against 24 the unit needs 24 / 5 = 4, against 25 it needs 5. A
	// strength of 4.9 counts as 4.
	return hostile <= 0 || GetTotalStrength().GetRaw() / 1000 >= hostile / 5;
}

bool CUnit::HasHostileArmy(const CProvince& province) const
{
	for (const CUnit* unit : province.GetUnits())
	{
		if (unit->IsArmy() && !unit->IsRetreating() && AreEnemies(m_Country, unit->GetCountry()))
			return true;
	}
	return false;
}

bool CUnit::IsEnemyProvince(const CProvince& province) const
{
	const CCountryTag& controller = province.GetController();
	// The country in m_Friend is exempt before any war is considered.
	if (m_Friend.IsValid() && m_Friend.GetIndex() == controller.GetIndex())
		return false;
	// Land the rebels hold is no enemy to other rebels; which rising holds it is not told apart yet.
	if (controller.IsRebel() && m_Country.IsRebel())
		return false;
	return AreEnemies(m_Country, controller);
}

bool CUnit::ThreatensProvince(const CProvince& province) const
{
	return m_Combat == nullptr && !m_Retreating && !m_SubUnits.empty() && IsEnemyProvince(province);
}

// The day's march

void CUnit::DailyMovement()
{
	// A delay uses up the whole day: it counts down by one and no progress is made.
	if (m_MovementDelay >= 1)
	{
		--m_MovementDelay;
		return;
	}
	if (m_Combat != nullptr || m_SubUnits.empty())
		return;
	// An army aboard cannot go ashore while its fleet is fighting.
	if (const CArmy* army = AsArmy(); army != nullptr && army->IsTransported() && army->GetTransport()->IsInCombat())
		return;
	CProvince* next = GetNextProvince();
	if (m_Path.IsEmpty() || m_Location == nullptr)
		return;
	m_MovementProgress += GetCurrentSpeed(m_Location);
	const CAdjacency* border = next != nullptr ? FindBorder(*m_Location, *next) : nullptr;
	// The crossing is tested again each day, since a strait open when the order was given may have
	// been closed since. A path entry with no province or no shared border also ends the march
	// here.
	if (border == nullptr || CPathPolicy::IsCrossingBlocked(*this, *border))
	{
		StopMovement();
		if (next != nullptr)
			PostHalt(border != nullptr ? "UNITHALTED_STRAIT" : "UNITHALTED_NO_WAY", *next);
		return;
	}
	// At cost 10 and speed 4 the progress runs 4, 8, 12, so the unit arrives on the third day; the
	// surplus of 2 is dropped.
	if (m_MovementProgress < GetStepCost(*m_Location, *next))
		return;
	ArriveAtNextProvince(*next);
}

void CUnit::ArriveAtNextProvince(CProvince& next)
{
	// The way back is added before the reached step is removed: GetDestination still needs the
	// full path, and a patrol of one step would otherwise run empty.
	if (m_Patrol)
	{
		CList<int> back;
		if (FindPath(CPathPolicyBasic(), this, GetDestination(), m_Location, back))
		{
			for (int province : back)
				m_Path.PushBack(province);
		}
	}
	m_Path.Remove(m_Path.GetHead());
	m_MovementProgress = CFixedPoint();
	// Cleared before the entry below, so that StopMovement and the combat check see a unit that
	// has finished its retreat.
	if (m_Path.IsEmpty())
		m_Retreating = false;
	CArmy* army = AsArmy();
	// The army is taken off its fleet before its location changes. If it may not enter, it stays
	// aboard and its march ends below.
	if (army != nullptr && army->IsTransported() && CanEnter(next))
	{
		m_Previous = nullptr;
		army->GetTransport()->RemoveArmy(army);
	}
	if (army != nullptr && !next.IsLand())
	{
		CNavy* carrier = nullptr;
		for (CUnit* unit : next.GetUnits())
		{
			CNavy* navy = unit->AsNavy();
			// The first fleet in the zone of the same country with room for this army takes it.
			if (navy != nullptr && navy->GetCountry().GetIndex() == m_Country.GetIndex() && navy->CanTransport(*army))
			{
				carrier = navy;
				break;
			}
		}
		if (carrier == nullptr)
		{
			// The army stays on land with its path cleared, and returning here skips the arrival
			// news and attrition.
			StopMovement();
			PostHalt("UNITHALTED_NO_SHIP", next);
			return;
		}
		// Posted before the location changes, so the news names the province the army boards from.
		PostArrival(m_Location);
		carrier->AddArmy(army);
		m_Previous = m_Location;
		SetLocation(&next, true);
		AINotifyUnitMoved(this);
		// The player's selected army hands its place to the navy that now carries it.
		if (m_Path.IsEmpty() && IsSelected())
			State().GetIdler()->SelectOnly(*carrier);
	}
	else if (CanEnter(next))
	{
		m_Previous = m_Location;
		SetLocation(&next, true);
		AINotifyUnitMoved(this);
		const CCountry* country = m_Country.GetCountry();
		// The mark for standing without access is lifted once the unit reaches a province its
		// country may enter.
		if (m_Leaving && country != nullptr && country->CanEnterProvince(next))
			m_Leaving = false;
		if (CNavy* navy = AsNavy(); navy != nullptr && next.IsLand())
			navy->SetDaysAtSea(0);
		State().GetCombatManager().CheckUnit(*this, m_Location);
	}
	else
	{
		StopMovement();
		PostHalt("UNITHALTED_NO_ENTRY", next);
	}
	FinishArrival();
}

void CUnit::FinishArrival()
{
	if (m_Path.IsEmpty())
		m_Retreating = false;
	// Provinces passed on the way bring no news, nor does an arrival that ends in battle.
	if (m_Combat == nullptr && m_Path.IsEmpty())
		PostArrival(m_Location);
	const CProvinceTemplate* location = m_Location != nullptr ? m_Location->GetTemplate() : nullptr;
	// Sea zones that touch land cost nothing on entry; land and open sea do.
	if (location != nullptr && !location->IsLand() && location->TouchesLand())
		return;
	// The entry's attrition: the men it costs are not counted with the day's losses.
	CFixedPoint lost;
	ApplyDailyAttrition(lost);
}

void CUnit::PostHalt(const char* reason, const CProvince& next) const
{
	PostMarchNews(*this, "UNITHALTED", m_Location, Localise1(reason, "PROV", next.GetName()));
}

void CUnit::PostRefusal(const CProvince& target, bool mayEnter) const
{
	// A target that may be entered was refused for want of a route. Otherwise a navy sent to land
	// is told of the port, and the rest that entry is barred.
	const char* reason = mayEnter ? "UNITREFUSED_NO_WAY" : IsNavy() && target.IsLand() ? "UNITREFUSED_NO_PORT" : "UNITREFUSED_NO_ENTRY";
	PostMarchNews(*this, "UNITREFUSED", m_Location, Localise1(reason, "PROV", target.GetName()));
}

void CUnit::PostArrival(const CProvince* province) const
{
	PostMarchNews(*this, "UNITARRIVED", province, std::string());
}

// Moves the unit first, so that the later checks judge the place it has reached. Deletions are
// queued rather than carried out, and the remaining steps still run for a queued unit.
void CUnit::DailyUpdate()
{
	CGameState& state = State();
	DailyMovement();
	// Armies at rest are checked daily too, so a fight or siege can begin without anyone arriving,
	// for instance after war is declared.
	if (const CArmy* army = AsArmy();
		army != nullptr && !IsMoving() && !m_Retreating && m_Siege == nullptr && m_Combat == nullptr && !army->IsHidden())
		state.GetCombatManager().CheckUnit(*this, m_Location);
	if (m_Retreating && m_Path.IsEmpty())
		m_Retreating = false;
	if (m_Rebel && !IsMoving() && m_Combat == nullptr)
		DailyRebelHunt();
	CSession* session = state.GetIdler()->GetSession();
	// Every machine runs this update, so the commands for units no local player handles are posted
	// by the host alone; otherwise each machine would send its own copy.
	const bool host = session != nullptr && session->IsHosting();
	// A fleet in a port it may no longer enter is sent out to the port's sea zone; one without
	// ships is deleted instead.
	if (IsNavy() && m_Location != nullptr && m_Location->IsLand() && !IsMoving() && !CanEnter(*m_Location) &&
		m_Location->IsOwnedPort())
	{
		if (m_SubUnits.empty())
			state.QueueUnitDeletion(*this);
		else if (host)
			PostCommand(new CMoveOrderCommand(*this, {m_Location->GetTemplate()->GetPortSeaZone()}, true, false, false));
	}
	if (const CArmy* army = AsArmy();
		army != nullptr && m_Location != nullptr && !m_Location->IsLand() && !army->IsTransported())
		state.QueueUnitDeletion(*this);
	if (m_Combat == nullptr && m_Siege == nullptr && m_Country.IsRebel() && GetTotalStrength() < FIXED_0_1)
		state.QueueUnitDeletion(*this);
	if (CNavy* navy = AsNavy())
	{
		navy->CheckTransportOverload();
		const bool player = m_Country.GetIndex() == state.GetPlayerTag().GetIndex();
		// An empty fleet at sea is disbanded by command: the host sends it for AI countries, the
		// player's machine for its own, and not while the player has the fleet selected.
		if (m_SubUnits.empty() && m_Location != nullptr && !m_Location->IsLand() &&
			((host && state.IsAIControlled(m_Country.GetIndex())) || (!IsSelected() && player)))
			PostCommand(new CDisbandUnitCommand(*this));
	}
	// 50 to 149 percent of the base, drawn anew each day. The draw must stay outside the host and
	// player tests above, since it has to happen on every machine.
	m_EvasionValue = CFixedPoint((RandomBelow(100) + 50) * GetEvasionBase() / 100);
	UpdateReinforcementPermission();
}

// Starts again from the unit's default each time, so a permission lost at sea returns by itself
// once the unit is on land.
void CUnit::UpdateReinforcementPermission()
{
	m_ReinforcementAllowed = m_ReinforcementDefault;
	if (m_Location == nullptr || !m_Location->IsLand())
		m_ReinforcementAllowed = false;
}
