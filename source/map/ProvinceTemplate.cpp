/*
 * Works out a province's fixed geometry from its pixels, and its borders with other provinces.
 * ComputeCentre turns the gathered pixels into a centre and a corner and makes them relative to
 * that corner. ComputeAdjacencyCosts then follows the line between two centres, and searches the
 * border pixels for a crossing point only when that line leaves the two provinces. The centres of
 * all templates must therefore be set, and the pixels still be held, before the costs are
 * computed.
 */
#include "map/ProvinceTemplate.h"

#include "core/Log.h"
#include "graphics/RasterizeLine.h"
#include "map/Map.h"
#include "map/TerrainCategory.h"
#include "rules/Defines.h"
#include "rules/Localise.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
// The eight neighbours of a pixel, in the order the border search tries them.
constexpr CPoint EIGHT_DIRECTIONS[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};

bool Touches(const std::vector<CPoint>& run, const CPoint& pixel)
{
	for (const CPoint& other : run)
	{
		// Diagonal neighbours count as touching, and so does the pixel itself.
		if (std::abs(other.x - pixel.x) <= 1 && std::abs(other.y - pixel.y) <= 1)
			return true;
	}
	return false;
}
}

CProvinceTemplate::CProvinceTemplate(int id, int colour, bool land)
	: m_Land(land)
	, m_Colour(colour)
	, m_Id(id)
{
	UpdateName();
}

bool CProvinceTemplate::UpdateName()
{
	const std::string name = m_Id == 0 ? Localise("ANY_ALL") : LocaliseKey("PROV" + std::to_string(m_Id));
	if (name == m_Name)
		return false;
	m_Name = name;
	return true;
}

// Meant to run once: a second call would take the relative pixels for map positions. Pixels (10,
// 20), (11, 20) and (12, 22) give corner (10, 20), centre (11, 20) and relative pixels (0, 0), (1,
// 0) and (2, 2).
void CProvinceTemplate::ComputeCentre()
{
	m_Centre = CPoint{};
	m_Origin = CPoint{};
	m_Corner = CPoint{INT_MAX, INT_MAX};
	if (!m_Pixels.empty())
	{
		// 64 bits, as the coordinate sums of a large province could overflow an int.
		std::int64_t sumX = 0;
		std::int64_t sumY = 0;
		for (const CPoint& pixel : m_Pixels)
		{
			m_Corner.x = std::min(m_Corner.x, pixel.x);
			m_Corner.y = std::min(m_Corner.y, pixel.y);
			sumX += pixel.x;
			sumY += pixel.y;
		}
		const auto count = static_cast<std::int64_t>(m_Pixels.size());
		m_Centre = CPoint{static_cast<int>(sumX / count), static_cast<int>(sumY / count)};
		for (CPoint& pixel : m_Pixels)
			pixel = CPoint{pixel.x - m_Corner.x, pixel.y - m_Corner.y};
		m_Origin = m_Centre;
	}
	// Zero in either coordinate replaces the whole centre, but the corner stays, so the relative
	// pixels still convert back.
	if (m_Centre.x == 0 || m_Centre.y == 0)
	{
		// The placeholder province has pixels only where the picture has colours no definition lists.
		if (m_Id != 0)
			CLog("provincetemplate", __LINE__, LOG_GRAPHICS) << "Province " << m_Id << " has invalid origin" << std::endl;
		m_Centre = CPoint{1, 1};
		m_Origin = m_Centre;
	}
	m_TextPosition = CPointF(static_cast<float>(m_Centre.x), static_cast<float>(m_Centre.y - 2));
}

void CProvinceTemplate::ExtendBox(int x, int y, bool first)
{
	if (first)
	{
		m_Box = SBox{x, y, 1, 1};
		return;
	}
	if (x < m_Box.x)
	{
		// The width grows before x moves, since the difference needs the old x. A box over columns
		// 10 to 12 that takes in column 8 gets width 5 and x 8; taking in column 15 instead gives
		// width 6.
		m_Box.width += m_Box.x - x;
		m_Box.x = x;
	}
	else if (x >= m_Box.x + m_Box.width)
		m_Box.width = x - m_Box.x + 1;
	if (y < m_Box.y)
	{
		m_Box.height += m_Box.y - y;
		m_Box.y = y;
	}
	else if (y >= m_Box.y + m_Box.height)
		m_Box.height = y - m_Box.y + 1;
}

void CProvinceTemplate::ClearPixels()
{
	m_Pixels.clear();
	// clear() alone keeps the capacity; this asks for the memory back. FindCrossingPoint finds no
	// border once the pixels are gone.
	m_Pixels.shrink_to_fit();
}

void CProvinceTemplate::AddAdjacency(const CAdjacency& adjacency)
{
	if (!IsAdjacentTo(adjacency.neighbour))
		m_Adjacencies.push_back(adjacency);
}

void CProvinceTemplate::SetAdjacencyKind(int index, int kind, int through)
{
	m_Adjacencies[index].kind = kind;
	m_Adjacencies[index].through = through;
}

int CProvinceTemplate::FindAdjacency(int neighbour) const
{
	for (std::size_t i = 0; i < m_Adjacencies.size(); ++i)
	{
		if (m_Adjacencies[i].neighbour == neighbour)
			return static_cast<int>(i);
	}
	return -1;
}

bool CProvinceTemplate::IsIsland(const CMap& map) const
{
	if (!m_Land)
		return false;
	for (const CAdjacency& adjacency : m_Adjacencies)
	{
		const CProvinceTemplate* neighbour = map.GetTemplate(adjacency.neighbour);
		// A neighbour without a template does not count as land, and a land province without
		// borders is an island.
		if (neighbour != nullptr && neighbour->IsLand())
			return false;
	}
	return true;
}

void CProvinceTemplate::MarkCoastal()
{
	if (m_Land)
		m_Coastal = true;
	else
		m_TouchesLand = true;
}

void CProvinceTemplate::CheckUnitPoint(const CMap& map) const
{
	if (m_Land && map.GetTemplateAt(m_Centre) != this)
		CLog("provincetemplate", __LINE__, LOG_ERROR)
			<< "WARNING: unit point of " << m_Name << " n: " << m_Id << " is outside province." << std::endl;
}

void CProvinceTemplate::ComputeAdjacencyCosts(const CMap& map)
{
	for (CAdjacency& adjacency : m_Adjacencies)
	{
		const CProvinceTemplate* neighbour = map.GetTemplate(adjacency.neighbour);
		// Borders with lakes and with ids that have no template keep the cost and crossing they
		// had.
		if (neighbour == nullptr || (!neighbour->IsLand() && neighbour->IsLake()))
			continue;
		CheckUnitPoint(map);
		neighbour->CheckUnitPoint(map);
		if (m_Land != neighbour->IsLand())
		{
			// Between land and sea the cost is fixed, whatever the terrain, and no crossing point
			// is worked out.
			adjacency.cost = NMilitary::EMBARK_COST;
			continue;
		}
		// The line's cost is added to what the border already holds, so a second run would count
		// it twice. A crossing of (-1, -1) means the straight line between the centres will do.
		if (SumLineCost(map, *neighbour, adjacency))
			adjacency.crossing = CPoint{-1, -1};
		else
			adjacency.crossing = FindCrossingPoint(map, *neighbour);
	}
}

bool CProvinceTemplate::SumLineCost(const CMap& map, const CProvinceTemplate& neighbour, CAdjacency& adjacency) const
{
	std::vector<SLineCell> cells;
	RasterizeLine(m_Centre.x, m_Centre.y, neighbour.m_Centre.x, neighbour.m_Centre.y, cells, map.GetWidth() + map.GetHeight());
	bool inside = true;
	for (const SLineCell& cell : cells)
	{
		const CPoint point{cell.x, cell.y};
		if (const CTerrainCategory* category = map.GetTerrainCategoryAt(point))
			adjacency.cost += category->GetMovementCost();
		// Only an ordinary border becomes a river border, so a kind set earlier through
		// SetAdjacencyKind is kept.
		if (adjacency.kind == CAdjacency::KIND_ORDINARY && map.IsRiverAt(point))
			adjacency.kind = CAdjacency::KIND_RIVER;
		const CProvinceTemplate* under = map.GetTemplateAt(point);
		// The walk goes on after leaving the two provinces, because the remaining cells still
		// count towards the cost and the river.
		if (under != this && under != &neighbour)
			inside = false;
	}
	return inside;
}

// Gathers the border pixels into runs of touching pixels, joining runs as pixels link them, and
// averages the longest.
CPoint CProvinceTemplate::FindCrossingPoint(const CMap& map, const CProvinceTemplate& neighbour) const
{
	std::vector<std::vector<CPoint>> runs;
	for (const CPoint& relative : m_Pixels)
	{
		// Back to map coordinates, which the template lookup needs.
		const CPoint pixel = relative + m_Corner;
		bool border = false;
		for (const CPoint& direction : EIGHT_DIRECTIONS)
			border = border || map.GetTemplateAt(pixel + direction) == &neighbour;
		if (!border)
			continue;
		std::vector<CPoint>* joined = nullptr;
		for (std::vector<CPoint>& run : runs)
		{
			if (run.empty() || !Touches(run, pixel))
				continue;
			if (joined == nullptr)
			{
				joined = &run;
				continue;
			}
			// The pixel links two runs, so the later one is moved into the first. It is emptied
			// rather than erased, which keeps the loop and the joined pointer valid.
			joined->insert(joined->end(), run.begin(), run.end());
			run.clear();
		}
		if (joined == nullptr)
		{
			runs.emplace_back();
			runs.back().reserve(64);
			joined = &runs.back();
		}
		joined->push_back(pixel);
	}
	const std::vector<CPoint>* longest = nullptr;
	for (const std::vector<CPoint>& run : runs)
	{
		// Of runs equally long, the earliest in the list wins.
		if (!run.empty() && (longest == nullptr || run.size() > longest->size()))
			longest = &run;
	}
	if (longest == nullptr)
		return CPoint{-1, -1};
	std::int64_t sumX = 0;
	std::int64_t sumY = 0;
	for (const CPoint& pixel : *longest)
	{
		sumX += pixel.x;
		sumY += pixel.y;
	}
	const auto count = static_cast<std::int64_t>(longest->size());
	// The average is cut to whole pixels: (4, 1), (4, 2) and (5, 3) give (4, 2). On a strongly
	// bent run it can lie beside the border.
	return CPoint{static_cast<int>(sumX / count), static_cast<int>(sumY / count)};
}
