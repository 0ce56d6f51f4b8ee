/*
 * Turns a grid of province ids into polylines between provinces. Trace copies the grid, labels its
 * connected regions, walks the boundaries of the real provinces' regions and sorts the lines;
 * Smooth then moves the points in place and needs a finished trace. A line is a range of the
 * shared point array, so whatever reorders points must keep the ranges matching. An edge is
 * recorded only from the province with the lower id, which gives a shared border one line instead
 * of two.
 */
#include "maprender/BorderTracer.h"

#include <algorithm>

namespace
{
// The neighbour across side d of a pixel (0 left, 1 top, 2 right, 3 bottom) and the side's offset along the walk.
constexpr int BORDER_ACROSS[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
constexpr int BORDER_ALONG[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
// The three pixels a clockwise walk may step to from side d, with the side it then examines.
struct SBorderStep
{
	int dx;
	int dz;
	int direction;
};
// Tried in order: the diagonal pixel, the one ahead, then the pixel itself, which always matches
// and turns the corner. From the top side of (5, 5) that is the left side of (6, 4), the top of
// (6, 5), then the right of (5, 5).
constexpr SBorderStep BORDER_STEPS[4][3] = {
	{{-1, -1, 3}, {0, -1, 0}, {0, 0, 1}},
	{{1, -1, 0}, {1, 0, 1}, {0, 0, 2}},
	{{1, 1, 1}, {0, 1, 2}, {0, 0, 3}},
	{{-1, 1, 2}, {-1, 0, 3}, {0, 0, 0}},
};
// Lower than any province id, so the map's own edge is never recorded as a border.
constexpr int OUTSIDE_MAP = -2;
constexpr int WATER_WINDOW = 6;
}

void CBorderTracer::Trace(int width, int height, int provinceCount, const ProvinceAt& provinceAt, const IsLand& isLand)
{
	m_Width = width;
	m_Height = height;
	m_ProvinceCount = provinceCount;
	m_IsLand = isLand;
	m_Lines.clear();
	m_Points.clear();
	const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(std::max(height, 0));
	m_Provinces.resize(pixels);
	for (int z = 0; z < height; ++z)
		for (int x = 0; x < width; ++x)
		{
			const int id = provinceAt(x, z);
			// Ids out of range share the highest number, so their borders are recorded from the
			// real province's side and they need no walk of their own.
			m_Provinces[static_cast<std::size_t>(z) * width + x] = id < 0 || id >= provinceCount ? provinceCount : id;
		}
	LabelRegions();
	m_Walked.assign(pixels, 0);
	for (int z = 0; z < height; ++z)
		for (int x = 0; x < width; ++x)
		{
			if (m_Provinces[static_cast<std::size_t>(z) * width + x] == provinceCount)
				continue;
			for (int side : {1, 2, 3, 0})
				if (HasEdge(x, z, side) && (m_Walked[static_cast<std::size_t>(z) * width + x] & (1u << side)) == 0)
					WalkRegion(x, z, side);
		}
	SortLines();
}

void CBorderTracer::LabelRegions()
{
	m_Labels.assign(m_Provinces.size(), 0);
	m_LabelProvince.assign(1, -1);
	for (std::size_t start = 0; start < m_Provinces.size(); ++start)
	{
		if (m_Labels[start] != 0)
			continue;
		const int label = static_cast<int>(m_LabelProvince.size());
		const int province = m_Provinces[start];
		m_LabelProvince.push_back(province);
		m_Labels[start] = label;
		m_Pending.assign(1, static_cast<int>(start));
		while (!m_Pending.empty())
		{
			const int at = m_Pending.back();
			m_Pending.pop_back();
			const int x = at % m_Width;
			const int z = at / m_Width;
			for (const auto& across : BORDER_ACROSS)
			{
				const int nx = x + across[0];
				const int nz = z + across[1];
				if (nx < 0 || nz < 0 || nx >= m_Width || nz >= m_Height)
					continue;
				const std::size_t next = static_cast<std::size_t>(nz) * m_Width + nx;
				if (m_Labels[next] == 0 && m_Provinces[next] == province)
				{
					// Labelling a pixel as it is pushed, not as it is popped, keeps it from
					// entering the stack twice. The fill crosses sides only, so parts that touch
					// just at a corner become separate regions.
					m_Labels[next] = label;
					m_Pending.push_back(static_cast<int>(next));
				}
			}
		}
	}
}

bool CBorderTracer::HasEdge(int x, int z, int direction) const
{
	const int nx = x + BORDER_ACROSS[direction][0];
	const int nz = z + BORDER_ACROSS[direction][1];
	if (nx < 0 || nz < 0 || nx >= m_Width || nz >= m_Height)
		return false;
	return LabelAt(nx, nz) != LabelAt(x, z);
}

int CBorderTracer::ProvinceOfLabelAt(int x, int z) const
{
	if (x < 0 || z < 0 || x >= m_Width || z >= m_Height)
		return OUTSIDE_MAP;
	return m_Provinces[static_cast<std::size_t>(z) * m_Width + x];
}

bool CBorderTracer::FindJunction(int x, int z, int nx, int nz, int ox, int oz, SPoint& junction) const
{
	const int corners[4][2] = {{x, z}, {nx, nz}, {x + ox, z + oz}, {nx + ox, nz + oz}};
	int labels[4];
	float sumX = 0.0f;
	float sumZ = 0.0f;
	for (int k = 0; k < 4; ++k)
	{
		const int cx = std::clamp(corners[k][0], 0, m_Width - 1);
		const int cz = std::clamp(corners[k][1], 0, m_Height - 1);
		labels[k] = LabelAt(cx, cz);
		sumX += static_cast<float>(cx);
		sumZ += static_cast<float>(cz);
	}
	// Counting distinct labels needs them sorted. The point is the mean of the same four pixels
	// from whichever region it is reached, so the lines meeting there end on equal coordinates:
	// between (3, 4) and (4, 5) it is (3.5, 4.5).
	std::sort(labels, labels + 4);
	if (std::unique(labels, labels + 4) - labels < 3)
		return false;
	junction = SPoint{sumX / 4.0f, sumZ / 4.0f};
	return true;
}

void CBorderTracer::WalkRegion(int startX, int startZ, int startDirection)
{
	const int province = ProvinceOfLabelAt(startX, startZ);
	const int label = LabelAt(startX, startZ);
	const std::size_t firstLine = m_Lines.size();
	bool previousRecorded = false;
	int previousNeighbour = OUTSIDE_MAP;
	bool firstAtStart = false;
	bool broken = false;
	int x = startX;
	int z = startZ;
	int direction = startDirection;
	bool first = true;
	do
	{
		m_Walked[static_cast<std::size_t>(z) * m_Width + x] |= static_cast<std::uint8_t>(1u << direction);
		const int nx = std::clamp(x + BORDER_ACROSS[direction][0], 0, m_Width - 1);
		const int nz = std::clamp(z + BORDER_ACROSS[direction][1], 0, m_Height - 1);
		const int neighbour = ProvinceOfLabelAt(x + BORDER_ACROSS[direction][0], z + BORDER_ACROSS[direction][1]);
		if (neighbour <= province)
		{
			// The walk goes on over an unrecorded side, but the line in progress ends, and the
			// boundary can no longer be one closed line.
			broken = broken || previousRecorded;
			previousRecorded = false;
		}
		else
		{
			const int ox = BORDER_ALONG[direction][0];
			const int oz = BORDER_ALONG[direction][1];
			SPoint junction;
			const bool startJunction = FindJunction(x, z, nx, nz, -ox, -oz, junction);
			if (!previousRecorded || neighbour != previousNeighbour)
			{
				broken = broken || m_Lines.size() > firstLine;
				const bool water = !m_IsLand(province) && (neighbour == m_ProvinceCount || !m_IsLand(neighbour));
				m_Lines.push_back(SLine{static_cast<int>(m_Points.size()), 0, province, neighbour, water});
				// Only a line begun on the very first side, away from a junction, may be joined to
				// the end of the walk.
				firstAtStart = firstAtStart || (first && !startJunction);
			}
			const auto record = [&](const SPoint& point) {
				SLine& line = m_Lines.back();
				// A junction is reached twice when the same line runs on past it. The count check
				// lets a new line keep its own copy of the point the previous line ended on.
				if (line.count > 0 && m_Points.back() == point)
					return;
				m_Points.push_back(point);
				++line.count;
			};
			record(startJunction ? junction : SPoint{static_cast<float>(x + nx) / 2.0f, static_cast<float>(z + nz) / 2.0f});
			if (FindJunction(x, z, nx, nz, ox, oz, junction))
				record(junction);
			previousRecorded = true;
			previousNeighbour = neighbour;
		}
		first = false;
		for (const SBorderStep& step : BORDER_STEPS[direction])
		{
			const int cx = x + step.dx;
			const int cz = z + step.dz;
			if (cx >= 0 && cz >= 0 && cx < m_Width && cz < m_Height && LabelAt(cx, cz) == label)
			{
				x = cx;
				z = cz;
				direction = step.direction;
				break;
			}
		}
	} while (x != startX || z != startZ || direction != startDirection);
	const bool continuesFirst = previousRecorded && m_Lines.size() > firstLine && previousNeighbour == m_Lines[firstLine].b;
	CloseWalk(firstLine, firstAtStart && continuesFirst, broken);
}

void CBorderTracer::CloseWalk(std::size_t firstLine, bool closes, bool broken)
{
	const std::size_t lines = m_Lines.size() - firstLine;
	if (!closes || lines == 0)
		return;
	if (lines == 1)
	{
		if (!broken)
		{
			const SPoint start = m_Points[static_cast<std::size_t>(m_Lines[firstLine].first)];
			m_Points.push_back(start);
			++m_Lines[firstLine].count;
		}
		return;
	}
	const SLine last = m_Lines.back();
	SLine& head = m_Lines[firstLine];
	if (last.b != head.b || m_Points[static_cast<std::size_t>(head.first)] == m_Points.back())
		return;
	// Puts the last line's points in front of the first's. With lines at 10 (4 points), 14 (5) and
	// 19 (3), the first becomes 7 points from 10 and the middle one moves to 14 + 3 = 17.
	std::rotate(m_Points.begin() + head.first, m_Points.begin() + last.first, m_Points.end());
	head.count += last.count;
	m_Lines.pop_back();
	for (std::size_t k = firstLine + 1; k < m_Lines.size(); ++k)
		m_Lines[k].first += last.count;
}

void CBorderTracer::SortLines()
{
	// Must follow all the walks, which rely on the newest line being last. The points stay where
	// they are, since each line carries its own start.
	std::reverse(m_Lines.begin(), m_Lines.end());
	std::stable_sort(m_Lines.begin(), m_Lines.end(), [](const SLine& l, const SLine& r) { return l.a != r.a ? l.a < r.a : l.b < r.b; });
}

void CBorderTracer::SmoothLine(const SLine& line, int window)
{
	// The means are taken from a copy, so points already moved do not feed into later ones.
	m_Scratch.assign(m_Points.begin() + line.first, m_Points.begin() + line.first + line.count);
	const int n = line.count;
	for (int i = 1; i + 1 < n; ++i)
	{
		// The window shrinks evenly towards the ends, which stay put so that junctions keep
		// meeting: with 10 points and window 6, point 2 averages points 0 to 4 and point 5
		// averages 1 to 9.
		const int f = std::min({i, n - 1 - i, window});
		SPoint sum;
		for (int k = i - f; k <= i + f; ++k)
		{
			sum.x += m_Scratch[static_cast<std::size_t>(k)].x;
			sum.z += m_Scratch[static_cast<std::size_t>(k)].z;
		}
		const float points = static_cast<float>(2 * f + 1);
		m_Points[static_cast<std::size_t>(line.first + i)] = SPoint{sum.x / points, sum.z / points};
	}
}

void CBorderTracer::Smooth()
{
	for (const SLine& line : m_Lines)
		SmoothLine(line, 1);
	for (const SLine& line : m_Lines)
		if (line.water)
			SmoothLine(line, WATER_WINDOW);
}

int CBorderTracer::GetLongestLine() const
{
	int longest = 0;
	for (const SLine& line : m_Lines)
		longest = std::max(longest, line.count);
	return longest;
}
