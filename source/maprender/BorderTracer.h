// The border lines between the provinces of the map's province grid: regions labelled, each boundary of a region
// (its outer one and those of the regions inside it) walked once, the lines of each province pair ending on
// shared junction points, then smoothed.
// The buffers are kept between traces, so a second map of the same size allocates nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class CBorderTracer
{
public:
	struct SPoint
	{
		float x = 0.0f;
		float z = 0.0f;
		bool operator==(const SPoint&) const = default;
	};
	struct SLine
	{
		int first = 0;
		int count = 0;
		// The pair: a the province the line was traced from (the lower id), b the one across it.
		int a = 0;
		int b = 0;
		// Both sides are water.
		bool water = false;
	};
	// The province at a pixel (x, z inside the grid): -1 for none.
	using ProvinceAt = std::function<int(int x, int z)>;
	// Whether a province id (below the province count) is land.
	using IsLand = std::function<bool(int id)>;

	// Traces the grid of width x height pixels with provinceCount provinces; a pixel without province counts as
	// the pseudo-province provinceCount. The lines come out sorted by pair (a, then b), the last traced first
	// within a pair.
	void Trace(int width, int height, int provinceCount, const ProvinceAt& provinceAt, const IsLand& isLand);
	// Pass 1 moves every inner point to the mean of itself and its two neighbours; pass 2 moves the inner points
	// of water lines again, to the mean of a window of up to 13 points.
	void Smooth();

	const std::vector<SLine>& GetLines() const { return m_Lines; }
	const std::vector<SPoint>& GetPoints() const { return m_Points; }
	// The most points of any line.
	int GetLongestLine() const;

private:
	void LabelRegions();
	// Walks the boundary through the pixel's side once round, clockwise with the region on the inside.
	void WalkRegion(int x, int z, int direction);
	int ProvinceOfLabelAt(int x, int z) const;
	int LabelAt(int x, int z) const { return m_Labels[static_cast<std::size_t>(z) * m_Width + x]; }
	bool HasEdge(int x, int z, int direction) const;
	// The junction point of the corner formed by the pixel, its neighbour and both moved by the offset; false
	// when fewer than three labels meet there.
	bool FindJunction(int x, int z, int nx, int nz, int ox, int oz, SPoint& junction) const;
	// A walk whose last line runs on into its first closes: one unbroken line round is closed on its first point,
	// else the last line is joined to the front of the first.
	void CloseWalk(std::size_t firstLine, bool closes, bool broken);
	void SmoothLine(const SLine& line, int window);
	void SortLines();

	int m_Width = 0;
	int m_Height = 0;
	int m_ProvinceCount = 0;
	std::vector<int> m_Provinces;
	std::vector<int> m_Labels;
	std::vector<int> m_LabelProvince;
	// Per pixel, a bit for each side whose edge a walk has passed.
	std::vector<std::uint8_t> m_Walked;
	std::vector<int> m_Pending;
	std::vector<SLine> m_Lines;
	std::vector<SPoint> m_Points;
	std::vector<SPoint> m_Scratch;
	IsLand m_IsLand;
};
