/*
 * Turns the river picture into runs of points by walking from pixel to pixel. Trace copies the
 * picture, follows each source, then goes over the markers again and again until a pass starts no
 * further branch, and smooths the runs last. The walks share one visited map, which stops a pixel
 * from being traced twice and tells a marker whether a traced river lies beside it. Runs refer to
 * the shared point list by index, so they stay valid while it grows.
 */
#include "maprender/RiverTracer.h"

#include "core/Log.h"
#include "maprender/ZelMapRecords.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr int RIVER_SMOOTH_REACH = 2;
}

void CRiverTracer::Trace(int width, int height, const ValueAt& valueAt)
{
	m_Width = width;
	m_Height = height;
	m_Points.clear();
	m_Runs.clear();
	m_Markers.clear();
	const std::size_t pixels = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
	m_Values.resize(pixels);
	m_Visited.assign(pixels, 0);
	for (int z = 0; z < height; ++z)
		for (int x = 0; x < width; ++x)
			m_Values[static_cast<std::size_t>(z) * width + x] = valueAt(x, z);
	for (int z = 0; z < height; ++z)
		for (int x = 0; x < width; ++x)
		{
			const std::uint8_t value = ValueOf(x, z);
			if (value == SOURCE)
				TraceRiver(x, z, SOURCE, 0, false);
			else if (value < NARROWEST)
				m_Markers.push_back(SMarker{x, z, value, false});
		}
	// Markers hold 1 or 2 here. The lower value goes first, and the stable sort keeps the row
	// order among equals, so the same picture gives the same runs.
	std::stable_sort(m_Markers.begin(), m_Markers.end(), [](const SMarker& a, const SMarker& b) { return a.value < b.value; });
	bool started = true;
	// A branch can hang on another branch, so the passes repeat while the last one started
	// something. Markers 1 and 2 get groups 1 and 2 in pass 0, then 3 and 4 in pass 1.
	for (int pass = 0; started; ++pass)
	{
		started = false;
		for (SMarker& marker : m_Markers)
			if (!marker.started && TouchesRiver(marker))
			{
				marker.started = true;
				started = true;
				TraceRiver(marker.x, marker.z, marker.value, marker.value + 2 * pass, true);
			}
	}
	for (const SRun& run : m_Runs)
		SmoothRun(run);
}

void CRiverTracer::Neighbours(int x, int z, int (&out)[4][2]) const
{
	const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
	for (int k = 0; k < 4; ++k)
	{
		// At the picture's edge the clamp gives back the pixel itself: for x = 0 the left
		// neighbour is x = 0 again. Callers that must not step onto themselves have to test for
		// it.
		out[k][0] = std::clamp(x + steps[k][0], 0, m_Width - 1);
		out[k][1] = std::clamp(z + steps[k][1], 0, m_Height - 1);
	}
}

bool CRiverTracer::TouchesRiver(const SMarker& marker) const
{
	int around[4][2];
	Neighbours(marker.x, marker.z, around);
	for (const auto& pixel : around)
		if (IsVisited(pixel[0], pixel[1]))
			return true;
	return false;
}

void CRiverTracer::TraceRiver(int x, int z, std::uint8_t start, int group, bool preciseLog)
{
	const int first = static_cast<int>(m_Points.size());
	// The box covers the terrain's height from the start; only x and z grow with the walk.
	SBox box{SVector3{static_cast<float>(x), 0.0f, static_cast<float>(z)}, SVector3{static_cast<float>(x), ZELMAP_HIGHEST_TERRAIN, static_cast<float>(z)}};
	const auto widen = [&box](int px, int pz) {
		box.minimum.x = std::min(box.minimum.x, static_cast<float>(px));
		box.minimum.z = std::min(box.minimum.z, static_cast<float>(pz));
		box.maximum.x = std::max(box.maximum.x, static_cast<float>(px));
		box.maximum.z = std::max(box.maximum.z, static_cast<float>(pz));
	};
	int around[4][2];
	std::uint8_t value = start;
	// A branch begins with a point on the river it touches, so that the two strips join. Its
	// marker pixel then takes that river's value as well, since the marker's own value is no
	// width.
	if (start != SOURCE)
	{
		Neighbours(x, z, around);
		for (const auto& pixel : around)
			if ((pixel[0] != x || pixel[1] != z) && IsRiver(pixel[0], pixel[1]) && IsVisited(pixel[0], pixel[1]))
			{
				value = ValueOf(pixel[0], pixel[1]);
				m_Points.push_back(SPoint{static_cast<float>(pixel[0]), static_cast<float>(pixel[1]), value});
				break;
			}
	}
	m_Points.push_back(SPoint{static_cast<float>(x), static_cast<float>(z), value});
	// No clamped pixel is at -1, so the first step rules out no neighbour as the one just left.
	int previousX = -1;
	int previousZ = -1;
	for (bool going = true; going;)
	{
		going = false;
		Neighbours(x, z, around);
		for (const auto& pixel : around)
		{
			const int nx = pixel[0];
			const int nz = pixel[1];
			if ((nx == previousX && nz == previousZ) || (nx == x && nz == z) || !IsRiver(nx, nz))
				continue;
			if (!IsVisited(nx, nz))
			{
				m_Visited[static_cast<std::size_t>(nz) * m_Width + nx] = 1;
				widen(nx, nz);
				m_Points.push_back(SPoint{static_cast<float>(nx), static_cast<float>(nz), ValueOf(nx, nz)});
				previousX = x;
				previousZ = z;
				x = nx;
				z = nz;
				going = true;
				break;
			}
			// A start pixel is a source or marker and not a river value, so a visited neighbour
			// there is the river being left and is passed over. Further along, a visited neighbour
			// ends the walk.
			if (IsRiver(x, z))
			{
				CLog("zelmapgeneration", __LINE__, LOG_GRAPHICS) << "Circular river found at " << nx << ", " << m_Height - nz << std::endl;
				break;
			}
		}
	}
	const int count = static_cast<int>(m_Points.size()) - first;
	// The points of a river that is too short stay in the list without a run, so the list must be
	// read through the runs' first and count.
	if (count >= 3)
	{
		m_Runs.push_back(SRun{first, count, box, group});
		return;
	}
	const SPoint& origin = m_Points[static_cast<std::size_t>(first)];
	if (!preciseLog)
	{
		CLog("zelmapgeneration", __LINE__, LOG_GRAPHICS) << "Too small river found at " << static_cast<int>(origin.x) << ", "
																	 << m_Height - static_cast<int>(origin.z) << std::endl;
		return;
	}
	char place[64];
	std::snprintf(place, sizeof(place), "%.3f, %.3f", static_cast<double>(origin.x), static_cast<double>(static_cast<float>(m_Height) - origin.z));
	CLog("zelmapgeneration", __LINE__, LOG_GRAPHICS) << "Too small river found at " << place << std::endl;
}

void CRiverTracer::SmoothRun(const SRun& run)
{
	if (run.count <= 2 * RIVER_SMOOTH_REACH)
		return;
	// The averages read a copy, as points already moved would otherwise feed into the next ones.
	// In a run of five only the middle point moves: x values 0, 1, 2, 2, 2 put it at 1.4, and the
	// two points at either end stay.
	m_Scratch.assign(m_Points.begin() + run.first, m_Points.begin() + run.first + run.count);
	for (int i = RIVER_SMOOTH_REACH; i + RIVER_SMOOTH_REACH < run.count; ++i)
	{
		float sumX = 0.0f;
		float sumZ = 0.0f;
		for (int k = i - RIVER_SMOOTH_REACH; k <= i + RIVER_SMOOTH_REACH; ++k)
		{
			sumX += m_Scratch[static_cast<std::size_t>(k)].x;
			sumZ += m_Scratch[static_cast<std::size_t>(k)].z;
		}
		SPoint& point = m_Points[static_cast<std::size_t>(run.first + i)];
		point.x = sumX / (2 * RIVER_SMOOTH_REACH + 1);
		point.z = sumZ / (2 * RIVER_SMOOTH_REACH + 1);
	}
}

int CRiverTracer::GetLongestRun() const
{
	int longest = 0;
	for (const SRun& run : m_Runs)
		longest = std::max(longest, run.count);
	return longest;
}
