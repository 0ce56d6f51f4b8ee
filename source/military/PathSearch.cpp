#include "military/PathSearch.h"

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Adjacency.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/PathPolicy.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr CFixedPoint ESTIMATE_FACTOR = CFixedPoint::FromRaw(1250);
constexpr int NONE = -1;

// One search's tables by province id: which provinces were found, their cost and estimate, the way back, and the
// open list, kept in ascending order of estimated total through the next-table. A search stamp marks what the
// current search found, so that no table needs clearing between searches.
class CSearchTables
{
public:
	struct SNode
	{
		CFixedPoint total;
		CFixedPoint cost;
		int parent = NONE;
	};

	void Begin(std::size_t count)
	{
		if (m_Stamps.size() < count)
		{
			m_Stamps.resize(count, 0);
			m_Nodes.resize(count);
			m_Next.resize(count, NONE);
		}
		if (++m_Stamp == 0)
		{
			std::fill(m_Stamps.begin(), m_Stamps.end(), 0);
			m_Stamp = 1;
		}
		m_Head = NONE;
	}

	bool IsVisited(int id) const { return m_Stamps[static_cast<std::size_t>(id)] == m_Stamp; }
	void Visit(int id) { m_Stamps[static_cast<std::size_t>(id)] = m_Stamp; }
	SNode& Node(int id) { return m_Nodes[static_cast<std::size_t>(id)]; }

	// The first node of the open list leaves it; NONE when the list is empty.
	int PopHead()
	{
		const int head = m_Head;
		if (head != NONE)
			m_Head = m_Next[static_cast<std::size_t>(head)];
		return head;
	}

	// Before the first node whose estimated total is equal or greater, so that the newest of equals comes first.
	void Insert(int id)
	{
		const CFixedPoint total = Node(id).total;
		int* link = &m_Head;
		while (*link != NONE && Node(*link).total < total)
			link = &m_Next[static_cast<std::size_t>(*link)];
		m_Next[static_cast<std::size_t>(id)] = *link;
		*link = id;
	}

private:
	std::vector<std::uint32_t> m_Stamps;
	std::vector<SNode> m_Nodes;
	std::vector<int> m_Next;
	std::uint32_t m_Stamp = 0;
	int m_Head = NONE;
};

// Searches on the AI's worker threads run beside those of the main thread.
thread_local CSearchTables t_Tables;

// The best-first search from start towards goal: a neighbour is taken when canPass (from, to, border) holds;
// isGoal (province) ends it. The route from after the start to the goal is appended to the path, and what it
// costs goes to cost when one is given.
template <class CanPass, class IsGoal>
bool Search(const CProvince& start, const CProvince& goal, CanPass canPass, IsGoal isGoal, CList<int>& path,
	CFixedPoint* cost = nullptr)
{
	const std::vector<CProvince*>& provinces = CGameState::GetInstance()->GetProvinces();
	const int count = static_cast<int>(provinces.size());
	if (start.GetId() < 0 || start.GetId() >= count || goal.GetId() < 0 || goal.GetId() >= count)
		return false;
	const CMap* map = CMap::GetInstance();
	const int width = map != nullptr ? map->GetWidth() : 0;
	CSearchTables& tables = t_Tables;
	tables.Begin(static_cast<std::size_t>(count));
	tables.Visit(start.GetId());
	tables.Node(start.GetId()) = CSearchTables::SNode();
	for (int current = start.GetId(); current != NONE; current = tables.PopHead())
	{
		const CProvince& province = *provinces[static_cast<std::size_t>(current)];
		if (isGoal(province))
		{
			std::vector<int> route;
			for (int id = current; id != start.GetId(); id = tables.Node(id).parent)
				route.push_back(id);
			for (auto id = route.rbegin(); id != route.rend(); ++id)
				path.PushBack(*id);
			if (cost != nullptr)
				*cost = tables.Node(current).cost;
			return true;
		}
		if (province.GetTemplate() == nullptr)
			continue;
		const CFixedPoint reached = tables.Node(current).cost;
		for (const CAdjacency& border : province.GetTemplate()->GetAdjacencies())
		{
			if (border.neighbour < 0 || border.neighbour >= count || tables.IsVisited(border.neighbour))
				continue;
			const CProvince* neighbour = provinces[static_cast<std::size_t>(border.neighbour)];
			if (neighbour == nullptr || !canPass(province, *neighbour, border))
				continue;
			if (border.cost >= CFixedPoint())
			{
				CSearchTables::SNode& node = tables.Node(border.neighbour);
				node.cost = reached + border.cost;
				node.total = node.cost + GetPathEstimate(neighbour->GetTemplate(), goal.GetTemplate(), width);
				node.parent = current;
				tables.Insert(border.neighbour);
			}
			tables.Visit(border.neighbour);
		}
	}
	return false;
}
}

std::int64_t IntegerSquareRoot(std::int64_t n)
{
	if (n <= 1)
		return n;
	std::int64_t root = n / 2;
	for (std::int64_t next = (root + n / root) / 2; next < root; next = (root + n / root) / 2)
		root = next;
	return root;
}

CFixedPoint GetPathEstimate(const CProvinceTemplate* from, const CProvinceTemplate* goal, int mapWidth)
{
	if (from == nullptr || goal == nullptr)
		return CFixedPoint();
	std::int64_t dx = goal->GetCentre().x - from->GetCentre().x;
	const std::int64_t dy = goal->GetCentre().y - from->GetCentre().y;
	const int half = mapWidth / 2;
	if (dx < -half)
		dx += mapWidth;
	if (dx > half)
		dx -= mapWidth;
	const std::int64_t distance = IntegerSquareRoot(dx * dx + dy * dy);
	return CFixedPoint(static_cast<int>(std::min<std::int64_t>(distance, 1000000))) * ESTIMATE_FACTOR;
}

bool FindPath(const CPathPolicy& policy, const CUnit* unit, const CProvince* from, const CProvince* to, CList<int>& path)
{
	if (unit == nullptr || from == nullptr || to == nullptr || !policy.CanStart(*unit, *from, *to))
		return false;
	return Search(
		*from, *to,
		[&](const CProvince& step, const CProvince& next, const CAdjacency& border) {
			return policy.CanPass(*unit, *to, step, next, border);
		},
		[&](const CProvince& province) { return policy.IsGoal(*unit, *to, province); }, path);
}

bool FindLandPathForCountry(const CCountry& country, const CProvince* from, const CProvince* to, CList<int>& path,
	bool allowSea, CFixedPoint* cost)
{
	if (from == nullptr || to == nullptr || !country.CanEnterProvince(*to))
		return false;
	return Search(
		*from, *to,
		[&](const CProvince&, const CProvince& next, const CAdjacency& border) {
			return (allowSea || next.IsLand()) && border.kind != CAdjacency::KIND_IMPASSABLE && country.CanEnterProvince(next);
		},
		[&](const CProvince& province) { return &province == to; }, path, cost);
}

bool FindSeaPathForCountry(const CProvince* from, const CProvince* to, CList<int>& path, CFixedPoint* cost)
{
	if (from == nullptr || to == nullptr)
		return false;
	return Search(
		*from, *to,
		[&](const CProvince& step, const CProvince& next, const CAdjacency& border) {
			if (border.kind == CAdjacency::KIND_IMPASSABLE)
				return false;
			if (&next == to)
				return !(&step == from && step.IsLand() && next.IsLand());
			return !next.IsLand() && (next.GetTemplate() == nullptr || !next.GetTemplate()->IsLake());
		},
		[&](const CProvince& province) { return &province == to; }, path, cost);
}
