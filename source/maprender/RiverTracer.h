// The rivers of the map's river picture traced into chains of points: sources first, then in passes the branches
// whose markers touch a river already traced. The buffers are kept between traces.
#pragma once

#include "graphics/Camera.h"

#include <cstdint>
#include <functional>
#include <vector>

class CRiverTracer
{
public:
	struct SPoint
	{
		float x = 0.0f;
		float z = 0.0f;
		std::uint8_t value = 0;
	};
	// One traced river of at least three points.
	struct SRun
	{
		int first = 0;
		int count = 0;
		SBox box;
		// 0 for a source; a branch the value of its marker plus twice its pass.
		int group = 0;
	};
	// The river picture's byte at a pixel inside the map.
	using ValueAt = std::function<std::uint8_t(int x, int z)>;

	static constexpr std::uint8_t SOURCE = 0;
	static constexpr std::uint8_t NARROWEST = 3;
	static constexpr std::uint8_t WIDEST = 99;

	// Traces every river of the width x height picture and smooths the runs; too small and circular rivers are
	// logged with their place counted from the bottom of the map.
	void Trace(int width, int height, const ValueAt& valueAt);

	const std::vector<SPoint>& GetPoints() const { return m_Points; }
	const std::vector<SRun>& GetRuns() const { return m_Runs; }
	// The most points of one run.
	int GetLongestRun() const;
	// The half width of the strip at a point of that value.
	static float HalfWidth(std::uint8_t value) { return value == SOURCE ? 0.2f : 0.3f + 0.1f * static_cast<float>(value); }

private:
	struct SMarker
	{
		int x = 0;
		int z = 0;
		std::uint8_t value = 0;
		bool started = false;
	};

	std::uint8_t ValueOf(int x, int z) const { return m_Values[static_cast<std::size_t>(z) * m_Width + x]; }
	bool IsRiver(int x, int z) const { return ValueOf(x, z) >= NARROWEST && ValueOf(x, z) <= WIDEST; }
	bool IsVisited(int x, int z) const { return m_Visited[static_cast<std::size_t>(z) * m_Width + x] != 0; }
	// The four neighbours left, right, up and down, each clamped into the picture.
	void Neighbours(int x, int z, int (&out)[4][2]) const;
	bool TouchesRiver(const SMarker& marker) const;
	// Appends the points of one river and files it as a run of the group when it has at least three.
	void TraceRiver(int x, int z, std::uint8_t start, int group, bool preciseLog);
	void SmoothRun(const SRun& run);

	int m_Width = 0;
	int m_Height = 0;
	std::vector<std::uint8_t> m_Values;
	std::vector<std::uint8_t> m_Visited;
	std::vector<SPoint> m_Points;
	std::vector<SPoint> m_Scratch;
	std::vector<SRun> m_Runs;
	std::vector<SMarker> m_Markers;
};
