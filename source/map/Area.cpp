/*
 * Joins adjoining provinces of one effective controller into areas that share supply, and answers
 * questions about their borders, ports, throughput and paths. BuildAllAreas fills the areas, lists
 * each with its controller, then links them and counts their pools. Between builds, supply moves
 * in an area's own counters, and UpdateAreasDaily settles these with the provinces' stocks or has
 * everything rebuilt when control has changed. A province's area pointer doubles as the mark that
 * it was filled, so old areas must go before new ones are made.
 */
#include "map/Area.h"

#include "core/FixedPoint.h"
#include "core/Log.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "map/Adjacency.h"
#include "map/AreaGroup.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "rules/Defines.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <queue>
#include <unordered_map>
#include <unordered_set>

namespace
{
bool g_AreasBuilt = false;
// Concerns the area groups alone: UpdateAreasIfDirty regroups the areas but does not rebuild them.
bool g_AreasDirty = false;
// While set, RecomputeCentre leaves areas without a centre. Clearing it recomputes nothing by
// itself; RecomputeAllCentres does.
bool g_CentresSuspended = false;

// Null for an invalid tag or an index past the country list, so callers test the result instead of
// the tag.
CCountry* CountryOf(const CCountryTag& tag)
{
	if (!tag.IsValid() || tag.GetIndex() >= CountryDatabase::GetInstance()->GetCount())
		return nullptr;
	return tag.GetCountry();
}

// A country that can hold areas: not "---", not "XXX".
bool IsReal(const CCountryTag& tag)
{
	return CountryOf(tag) != nullptr;
}

CProvince* Neighbour(const CAdjacency& adjacency)
{
	return CGameState::GetInstance()->FindProvince(adjacency.neighbour);
}

// Calls the function once per adjacency, so a neighbour listed twice is visited twice. A province
// without a template has no neighbours here, and ids that lead to no province are skipped.
template <typename Function>
void ForEachNeighbour(const CProvince* province, Function function)
{
	const CProvinceTemplate* provinceTemplate = province->GetTemplate();
	if (provinceTemplate == nullptr)
		return;
	for (const CAdjacency& adjacency : provinceTemplate->GetAdjacencies())
	{
		if (CProvince* neighbour = Neighbour(adjacency))
			function(neighbour);
	}
}

// Capacity in whole units with the fraction cut off: a raw value of 2750 gives 2.
int WholeCapacity(const CProvince* province)
{
	return province->GetSupplyCapacity().GetRaw() / 1000;
}

void ListArea(const CCountryTag& tag, CArea* area)
{
	if (CCountry* country = CountryOf(tag))
		country->AddArea(area);
}

}

CArea::~CArea()
{
	if (m_Group != nullptr && m_Group->RemoveArea(this))
		delete m_Group;
}

int CArea::GetValue() const
{
	// Summed in 64 bits and capped at the largest int, so a huge area cannot overflow.
	std::int64_t value = 0;
	for (const CProvince* province : m_Provinces)
		value += province->GetValue();
	return static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
}

bool CArea::IsMember(const CProvince* province) const
{
	return std::find(m_Provinces.begin(), m_Provinces.end(), province) != m_Provinces.end();
}

// Keeps the members sorted by id and takes a province only once. The province's own area pointer,
// the links and the pool are not touched here.
void CArea::AddProvince(CProvince* province)
{
	const auto place = std::lower_bound(m_Provinces.begin(), m_Provinces.end(), province,
		[](const CProvince* member, const CProvince* added) { return member->GetId() < added->GetId(); });
	if (place == m_Provinces.end() || *place != province)
		m_Provinces.insert(place, province);
	RebuildPorts();
	RecomputeCentre();
	RecomputeNoPort();
}

void CArea::RecomputeNoPort()
{
	m_NoPort = true;
	for (const CProvince* province : m_Provinces)
	{
		if (province->IsOwnedPort())
		{
			m_NoPort = false;
			break;
		}
	}
}

// The first member speaks for all, as FloodFill only joins provinces of one effective controller.
// Control may change afterwards, which UpdateAreasDaily notices by comparing this tag with the
// country that lists the area.
CCountryTag CArea::GetController() const
{
	return m_Provinces.empty() ? CCountryTag() : m_Provinces.front()->GetEffectiveController();
}

int CArea::GetLinkCount(const CArea* area) const
{
	for (const SLink& link : m_Links)
	{
		if (link.area == area)
			return link.count;
	}
	return 0;
}

bool CArea::BordersArea(const CArea* area) const
{
	return area != this && GetLinkCount(area) > 0;
}

bool CArea::BordersCountry(const CCountryTag& tag) const
{
	return std::any_of(m_Links.begin(), m_Links.end(),
		[&](const SLink& link) { return link.area->GetController().GetIndex() == tag.GetIndex(); });
}

// A neighbour counts when the controllers are at war or either side is rebel. If the other side is
// not rebel, that is enough. Land held by rebels counts only with the flag set, and only if one of
// its provinces is owned by this area's controller.
bool CArea::HasHostileNeighbour(bool includeRebelHeldOwnLand) const
{
	const CCountryTag mine = GetController();
	const CCountry* country = CountryOf(mine);
	for (const SLink& link : m_Links)
	{
		const CCountryTag other = link.area->GetController();
		if (other.GetIndex() == mine.GetIndex())
			continue;
		const bool war = country != nullptr && country->GetWarWith(other) != nullptr;
		if (!war && !other.IsRebel() && !mine.IsRebel())
			continue;
		if (!other.IsRebel())
			return true;
		if (!includeRebelHeldOwnLand)
			continue;
		for (const CProvince* province : link.area->GetProvinces())
		{
			if (province->GetOwner().GetIndex() == mine.GetIndex())
				return true;
		}
	}
	return false;
}

int CArea::GetLandThroughput() const
{
	return GetProvinceCount() * NMilitary::PROVINCE_LAND_THROUGHPUT;
}

int CArea::GetPortThroughput() const
{
	int levels = 0;
	for (const CProvince* province : m_Provinces)
	{
		// A blockaded port counts only while it is under siege. Each counted port adds its harbour
		// level plus one, so ports of levels 0 and 2 give 1 + 3 = 4.
		if (province->IsOwnedPort() && (!province->IsBlockaded() || province->HasSiege()))
			levels += province->GetHarborLevel() + 1;
	}
	return NMilitary::PROVINCE_PORT_THROUGHPUT * levels;
}

// The index starts at 0, must be within the port list, and follows the order RebuildPorts leaves:
// 0 is the port with the highest base tax.
int CArea::GetPortId(int index) const
{
	return m_Ports[static_cast<std::size_t>(index)]->GetId();
}

// Returns the id of the port with the shortest naval distance from the province's sea zone, or 0
// when none shares its sea access.
int CArea::GetNearestPort(int id) const
{
	const CGameState* state = CGameState::GetInstance();
	const CProvince* province = state->FindProvince(id);
	const CMap* map = CMap::GetInstance();
	if (m_Ports.empty() || id == 0 || province == nullptr || map == nullptr)
		return 0;
	const int sea = province->GetSeaAccessZone();
	int nearest = 0;
	CFixedPoint best(999999);
	for (const CProvince* port : m_Ports)
	{
		if (!province->SharesSeaAccessWith(*port))
			continue;
		const CFixedPoint distance = map->GetNavalDistance(sea, port->GetSeaAccessZone());
		// Strictly less, so among equally distant ports the earlier one in the list wins, which
		// has at least as high a base tax.
		if (distance < best)
		{
			best = distance;
			nearest = port->GetId();
		}
	}
	return nearest;
}

// Keeps the pool between 0 and the capacity and returns the capacity, not the new pool. With 8 in
// the pool, a capacity of 10 and an amount of 5, the pool becomes 10.
int CArea::AddToPool(int amount)
{
	m_Pool = std::clamp(m_Pool + amount, 0, std::max(m_Capacity, 0));
	return m_Capacity;
}

// Takes at most what the pool holds: asked for 8 with 5 in the pool, it draws 5. The provinces'
// stocks stay as they are until SettleWithStocks charges them with m_Drawn.
void CArea::DrawSupply(int amount)
{
	if (amount < 0)
		return;
	amount = std::min(amount, m_Pool);
	m_Pool -= amount;
	m_Drawn += amount;
}

void CArea::AddReturnedSupply(int amount)
{
	m_Pool += amount;
	m_Returned += amount;
}

void CArea::SettleDrawn(int amount)
{
	m_Drawn = std::max(m_Drawn - amount, 0);
}

// Adjusts the number of adjacencies shared with another area. A link whose count falls to 0 or
// below is removed, and a reduction for an area that is not linked is ignored.
void CArea::ChangeLink(CArea* area, int delta)
{
	if (area == this)
		return;
	for (auto link = m_Links.begin(); link != m_Links.end(); ++link)
	{
		if (link->area != area)
			continue;
		link->count += delta;
		if (link->count <= 0)
			m_Links.erase(link);
		// Erasing invalidates the iterator, so the loop must end here.
		return;
	}
	if (delta > 0)
		m_Links.push_back(SLink{area, delta});
}

void CArea::RemoveLink(CArea* area)
{
	std::erase_if(m_Links, [&](const SLink& link) { return link.area == area; });
}

// Counts one for each adjacency leading from a member into another area: two members that each
// touch one of its provinces give a count of 2. The neighbours need their area pointers already,
// so this runs only once all areas are filled.
void CArea::RebuildLinks()
{
	m_Links.clear();
	for (const CProvince* province : m_Provinces)
	{
		ForEachNeighbour(province, [&](CProvince* neighbour) {
			if (neighbour->GetArea() != nullptr && neighbour->GetArea() != this)
				ChangeLink(neighbour->GetArea(), 1);
		});
	}
}

// Sorts the owned ports by base tax, highest first, with ties in id order. Base taxes of 3, 5 and
// 5 for ids 1, 2 and 3 give the order 2, 3, 1.
void CArea::RebuildPorts()
{
	m_Ports.clear();
	for (CProvince* province : m_Provinces)
	{
		if (!province->IsOwnedPort())
			continue;
		// After the last port whose base tax is at least this one's.
		auto place = m_Ports.end();
		while (place != m_Ports.begin() && (*(place - 1))->GetBaseTax() < province->GetBaseTax())
			--place;
		m_Ports.insert(place, province);
	}
}

// The centre is the city with the highest score: its tax income, plus 100 for its owner's capital
// and 1000 for the controller's. A controller's capital with an income of 3 thus beats an ordinary
// city with 8.
void CArea::RecomputeCentre()
{
	m_Centre = 0;
	m_Capacity = 0;
	if (g_CentresSuspended)
		return;
	const CCountry* controller = CountryOf(GetController());
	const int capital = controller != nullptr ? controller->GetCapital() : 0;
	CFixedPoint best;
	for (const CProvince* province : m_Provinces)
	{
		if (!province->IsCity())
			continue;
		CFixedPoint score = province->GetTaxIncome();
		const CCountry* owner = CountryOf(province->GetOwner());
		if (owner != nullptr && owner->GetCapital() == province->GetId())
			score += CFixedPoint(100);
		if (capital != 0 && province->GetId() == capital)
			score += CFixedPoint(1000);
		// Strictly greater, so of equal scores the city with the lowest id stays the centre.
		if (score > best)
		{
			best = score;
			m_Centre = province->GetId();
		}
		m_Capacity += WholeCapacity(province);
	}
}

// Counts the pool afresh from the members' stocks. Amounts drawn or returned but not yet settled
// would be lost from view, so DailySettlement settles first.
void CArea::RecomputePool()
{
	m_Pool = 0;
	m_Capacity = 0;
	for (const CProvince* province : m_Provinces)
	{
		const int capacity = WholeCapacity(province);
		m_Pool += province->GetSupply();
		m_Capacity += capacity;
		if (province->GetSupply() > capacity)
			CLog("area", __LINE__, LOG_ERROR) << "Province " << province->GetName()
											  << " has more supply than it can have (" << province->GetSupply() << "/"
											  << capacity << ")." << std::endl;
	}
}

void CArea::DailySettlement()
{
	SettleWithStocks();
	RecomputePool();
}

// Sets returns against draws and books only the difference on the provinces. With 5 drawn and 8
// returned, 3 go back: members with room for 2 and 4 receive 2 and 1. With 8 drawn and 5 returned,
// 3 are taken from the stocks instead.
void CArea::SettleWithStocks()
{
	// Members pay and are paid back in the order of their ids, which is the order the area keeps them in.
	m_Drawn -= m_Returned;
	m_Returned = 0;
	if (m_Drawn < 0)
	{
		// What finds no room stays in m_Returned and is tried again at the next settlement.
		m_Returned = -m_Drawn;
		m_Drawn = 0;
		for (CProvince* province : m_Provinces)
		{
			if (m_Returned <= 0)
				break;
			const int gap = WholeCapacity(province) - province->GetSupply();
			if (gap <= 0)
				continue;
			const int given = std::min(gap, m_Returned);
			province->SetSupply(province->GetSupply() + given);
			m_Returned -= given;
		}
	}
	for (CProvince* province : m_Provinces)
	{
		if (m_Drawn <= 0)
			break;
		if (province->GetSupply() <= 0)
			continue;
		const int given = std::min(province->GetSupply(), m_Drawn);
		province->ConsumeSupply(given);
		m_Drawn -= given;
	}
}

// Collects every province reachable from the start through provinces of the same effective
// controller that belong to no area yet.
void CArea::FloodFill(CProvince* start)
{
	// Depth first with an explicit stack, so large worlds cannot exhaust the call stack.
	const int controller = start->GetEffectiveController().GetIndex();
	std::vector<CProvince*> stack{start};
	start->SetArea(this);
	while (!stack.empty())
	{
		CProvince* province = stack.back();
		stack.pop_back();
		m_Provinces.push_back(province);
		const CProvinceTemplate* provinceTemplate = province->GetTemplate();
		if (provinceTemplate == nullptr)
			continue;
		const auto& adjacencies = provinceTemplate->GetAdjacencies();
		// Pushed in reverse, so that the first adjacency is taken from the stack first.
		for (auto adjacency = adjacencies.rbegin(); adjacency != adjacencies.rend(); ++adjacency)
		{
			CProvince* neighbour = Neighbour(*adjacency);
			if (neighbour == nullptr || neighbour->GetArea() != nullptr ||
				neighbour->GetEffectiveController().GetIndex() != controller)
				continue;
			// Marked when pushed rather than when taken, so that a province reached from two sides
			// is not stacked twice.
			neighbour->SetArea(this);
			stack.push_back(neighbour);
		}
	}
	// The members in the order of their ids, whatever the fill's order.
	std::sort(m_Provinces.begin(), m_Provinces.end(), [](const CProvince* a, const CProvince* b) { return a->GetId() < b->GetId(); });
	// Needs the sorted members, because ties between ports and between centres go by their order.
	RebuildPorts();
	RecomputeCentre();
	RecomputeNoPort();
}

void CArea::Clear()
{
	for (CProvince* province : m_Provinces)
		province->SetArea(nullptr);
	m_Provinces.clear();
	m_Links.clear();
	m_Ports.clear();
}

void BuildAllAreas()
{
	DestroyAllAreas();
	CGameState* state = CGameState::GetInstance();
	// Filled from the provinces in id order: the same control of the land always gives the same areas, listed and
	// linked in the same order, in a running game and in the game loaded from its save.
	for (CProvince* province : state->GetProvinces())
	{
		if (province == nullptr || province->GetArea() != nullptr || !IsReal(province->GetController()) ||
			!IsReal(province->GetEffectiveController()))
			continue;
		CArea* area = new CArea;
		area->FloodFill(province);
		ListArea(province->GetEffectiveController(), area);
	}
	// A second pass, since links can only be counted when every province knows its area.
	for (CCountry* country : state->GetCountries())
	{
		if (country == nullptr)
			continue;
		for (CArea* area : country->GetAreas())
		{
			area->RebuildLinks();
			area->RecomputePool();
		}
	}
	g_AreasBuilt = true;
}

void DestroyAllAreas()
{
	// Must come first: the groups are found through the countries' lists of areas, which are
	// emptied next.
	ClearAreaGroups();
	CGameState* state = CGameState::GetInstance();
	for (CCountry* country : state->GetCountries())
	{
		if (country != nullptr)
			country->ClearAreas();
	}
	for (CProvince* province : state->GetProvinces())
	{
		if (province == nullptr || province->GetArea() == nullptr)
			continue;
		CArea* area = province->GetArea();
		// Clears the area pointer of every member, so the loop does not meet this area again at a
		// later province and delete it twice.
		area->Clear();
		delete area;
	}
	g_AreasBuilt = false;
}

bool AreAreasBuilt()
{
	return g_AreasBuilt;
}

// Does nothing before the first build. Otherwise each area is settled first, because BuildAllAreas
// deletes the areas and their drawn and returned amounts with them.
void RebuildAreas()
{
	if (!g_AreasBuilt)
		return;
	for (CCountry* country : CGameState::GetInstance()->GetCountries())
	{
		if (country == nullptr)
			continue;
		for (CArea* area : country->GetAreas())
		{
			area->SettleWithStocks();
			// A change of control or a siege may have cut a member's capacity: its stock above it goes now, as the
			// daily pass would hand it over, before the areas count their pools afresh.
			for (CProvince* province : area->GetProvinces())
				province->HandOverSupply(0);
		}
	}
	BuildAllAreas();
}

void UpdateAreasDaily()
{
	if (!g_AreasBuilt)
		return;
	bool misplaced = false;
	for (CCountry* country : CGameState::GetInstance()->GetCountries())
	{
		if (country == nullptr)
			continue;
		for (CArea* area : country->GetAreas())
		{
			if (area->GetController().GetIndex() == country->GetTag().GetIndex())
				area->DailySettlement();
			else
				misplaced = true;
		}
	}
	// Left until the loop is over, as a rebuild empties the lists of areas being walked here.
	if (misplaced)
		RebuildAreas();
}

void SetAreaCentresSuspended(bool suspended)
{
	g_CentresSuspended = suspended;
}

// Refreshes ports and centres of the existing areas; their members, links and pools stay as they
// are.
void RecomputeAllCentres()
{
	for (CCountry* country : CGameState::GetInstance()->GetCountries())
	{
		if (country == nullptr)
			continue;
		for (CArea* area : country->GetAreas())
		{
			area->RebuildPorts();
			area->RecomputeCentre();
		}
	}
}

void MarkAreasDirty()
{
	g_AreasDirty = true;
}

bool AreAreasDirty()
{
	return g_AreasDirty;
}

void UpdateAreasIfDirty()
{
	if (!g_AreasDirty)
		return;
	ClearAreaGroups();
	BuildAreaGroups();
	g_AreasDirty = false;
}

void BuildAreaGroups()
{
	for (CCountry* country : CGameState::GetInstance()->GetCountries())
	{
		if (country == nullptr)
			continue;
		for (CArea* area : country->GetAreas())
		{
			// An area that already has a group is passed over, so it does not get a second one.
			if (area->GetGroup() == nullptr)
				(new CAreaGroup)->AddArea(area);
		}
	}
}

void ClearAreaGroups()
{
	const std::vector<CCountry*>& countries = CGameState::GetInstance()->GetCountries();
	for (CCountry* country : countries)
	{
		if (country == nullptr)
			continue;
		for (CArea* area : country->GetAreas())
		{
			if (CAreaGroup* group = area->GetGroup())
			{
				group->Release();
				delete group;
			}
		}
	}
	for (CCountry* country : countries)
	{
		if (country != nullptr)
			country->ClearProvinceMarks();
	}
}

// Estimates how much supply can pass from one area to another, spreading breadth first and capping
// what each area hands on at its own land throughput. If the start has 10 and reaches the target
// through two areas of 4 and 3, 7 arrive, capped again by the target's throughput.
int GetAreaThroughput(const CCountry& country, CArea* from, CArea* to)
{
	if (from == to)
		return 1;
	// Scratch on the heap: a large world's areas do not fit a stack frame.
	std::unordered_map<const CArea*, int> amounts{{from, from->GetLandThroughput()}};
	std::unordered_set<const CArea*> taken;
	std::deque<CArea*> queue{from};
	while (!queue.empty())
	{
		CArea* area = queue.front();
		queue.pop_front();
		// An area may be queued by several neighbours but passes supply on only once.
		if (!taken.insert(area).second)
			continue;
		const int passed = std::min(area->GetLandThroughput(), amounts[area]);
		for (const CArea::SLink& link : area->GetLinks())
		{
			CArea* next = link.area;
			// The first province stands for the whole area when asking whether the country may
			// enter; an empty area has none to ask about.
			if (taken.contains(next) || next->GetProvinces().empty() ||
				!country.CanEnterProvince(*next->GetProvinces().front()))
				continue;
			amounts[next] += passed;
			queue.push_back(next);
		}
	}
	const auto reached = amounts.find(to);
	return std::min(to->GetLandThroughput(), reached != amounts.end() ? reached->second : 0);
}

namespace
{
// One area a best-first search entered: its cost so far and the entry it was entered from (-1: the start).
struct SAreaStep
{
	float cost;
	CArea* area;
	int previous;
};

// A target the search has not tried yet.
constexpr int NOT_TRIED = -2;

// The best-first search of the area links from the start. Each area is entered once, at its first cost; tried hears
// of every attempt on an area not entered yet, barred or not, with the entry it would come from and whether it is a
// link of the start; the search stops when popped says so of the entry just taken, or when none is left.
void SearchAreas(CArea* from, CArea* to, int (*cost)(const CArea*, const void*), const void* context,
	std::vector<SAreaStep>& steps, const std::function<void(CArea*, int, bool)>& tried,
	const std::function<bool(int)>& popped)
{
	// The areas entered so far, sorted: a search enters a few hundred at most, which a flat list holds without an
	// allocation each.
	std::vector<const CArea*> visited{from};
	// Compares by index into steps, which stays right when the vector grows and moves its entries.
	auto greater = [&](int a, int b) { return steps[a].cost > steps[b].cost; };
	std::priority_queue<int, std::vector<int>, decltype(greater)> queue(greater);
	auto enter = [&](CArea* area, float base, int previous, bool first) {
		// The start is in the list from the beginning, so no path leads back through it.
		const auto place = std::lower_bound(visited.begin(), visited.end(), area, std::less<const CArea*>());
		if (place != visited.end() && *place == area)
			return;
		tried(area, previous, first);
		// The target costs nothing when reached from another area, even if its own cost would bar
		// it. As a direct link of the start it is charged like any other.
		const int own = area == to && !first ? 0 : cost(area, context);
		// A negative cost bars the area. It is not marked as visited, so it is tried again from
		// each further area that links to it.
		if (own < 0)
			return;
		visited.insert(place, area);
		steps.push_back(SAreaStep{base + static_cast<float>(own), area, previous});
		queue.push(static_cast<int>(steps.size()) - 1);
	};
	for (const CArea::SLink& link : from->GetLinks())
		enter(link.area, 0.0f, -1, true);
	while (!queue.empty())
	{
		const int index = queue.top();
		queue.pop();
		if (popped(index))
			return;
		// Copied, because enter may grow steps and a reference into it would dangle.
		const SAreaStep step = steps[index];
		for (const CArea::SLink& link : step.area->GetLinks())
			enter(link.area, step.cost, index, false);
	}
}

// The areas from the first after the start to the last entered, by the entries they came from.
std::vector<CArea*> StepsTo(const std::vector<SAreaStep>& steps, int last, CArea* target)
{
	std::vector<CArea*> found{target};
	// Walks back from the last entry until -1, the start; the list is then reversed into
	// travelling order.
	for (int step = last; step >= 0; step = steps[step].previous)
		found.push_back(steps[step].area);
	return std::vector<CArea*>(found.rbegin(), found.rend());
}
}

// Finds the cheapest-first path and puts it in front of whatever path already holds, without the
// start and with the target. If the start links A at cost 2 and B at 5, and A links the target, A
// is taken first and the path is A, target. For equal areas it returns true and leaves path alone.
bool FindAreaPath(CArea* from, CArea* to, int (*cost)(const CArea*, const void*), const void* context,
	std::vector<CArea*>& path)
{
	if (from == to)
		return true;
	std::vector<SAreaStep> steps;
	int reached = -1;
	SearchAreas(from, to, cost, context, steps, [](CArea*, int, bool) {}, [&](int index) {
		if (steps[index].area != to)
			return false;
		reached = index;
		return true;
	});
	if (reached < 0)
		return false;
	// Starts from the entry before the target, since StepsTo adds the target itself. For a direct
	// link that is -1, and the path is the target alone.
	const std::vector<CArea*> found = StepsTo(steps, steps[reached].previous, to);
	path.insert(path.begin(), found.begin(), found.end());
	return true;
}

// Answers all targets with one search instead of one each. The result has a path for every target
// in the order given, duplicates included; it is empty for the start and for targets not reached.
std::vector<std::vector<CArea*>> FindAreaPaths(CArea* from, const std::vector<CArea*>& targets,
	int (*cost)(const CArea*, const void*), const void* context)
{
	// Each target the first time the search tries it, with the entry it comes from; the start is no target.
	std::vector<std::pair<CArea*, int>> first;
	for (CArea* target : targets)
	{
		if (target != from)
			first.emplace_back(target, NOT_TRIED);
	}
	// Sorted by address only for the lookup below; the order has no effect on the paths.
	std::sort(first.begin(), first.end(), [](const auto& a, const auto& b) { return std::less<CArea*>()(a.first, b.first); });
	first.erase(std::unique(first.begin(), first.end()), first.end());
	std::size_t left = first.size();
	const auto findTarget = [&first](CArea* area) {
		const auto place = std::lower_bound(first.begin(), first.end(), area,
			[](const std::pair<CArea*, int>& entry, CArea* key) { return std::less<CArea*>()(entry.first, key); });
		return place != first.end() && place->first == area ? place : first.end();
	};
	std::vector<SAreaStep> steps;
	if (left > 0)
	{
		// No target is named to the search, so each area is charged its own cost, even a target
		// that others are reached through.
		SearchAreas(from, nullptr, cost, context, steps, [&](CArea* area, int previous, bool startLink) {
			// A search for this target alone enters it from anywhere but the start's links, where its own cost holds.
			const auto target = findTarget(area);
			// Only the first valid attempt counts. A target barred as a link of the start stays
			// open, as it may still be reached from another area.
			if (target != first.end() && target->second == NOT_TRIED && !(startLink && cost(area, context) < 0))
			{
				target->second = previous;
				// The search ends once this reaches 0, as the entries needed to trace the paths
				// are then in steps.
				--left;
			}
		}, [&left](int) { return left == 0; });
	}
	std::vector<std::vector<CArea*>> paths;
	for (CArea* target : targets)
	{
		const auto found = findTarget(target);
		paths.push_back(found != first.end() && found->second != NOT_TRIED ? StepsTo(steps, found->second, target)
																				: std::vector<CArea*>());
	}
	return paths;
}
