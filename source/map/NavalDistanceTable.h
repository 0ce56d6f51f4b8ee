// How far a fleet sails between any two sea zones or ports, in whole cost units: a square table over the map's
// sea indices, computed once and cached in a file across starts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CMap;

class CNavalDistanceTable
{
public:
	static constexpr std::uint16_t UNREACHABLE = 65535;
	// Reachable distances saturate here, below the value that means unreachable.
	static constexpr std::uint16_t MAX_DISTANCE = 65534;

	// The shortest sailing distance between every two sea indices of the map. A fleet moves between sea
	// provinces, and between a coastal province and its own port sea zone only.
	void Compute(const CMap& map);
	// Reads the cache file; false, with the table left to be computed, when the file is missing, carries
	// another stamp or cannot be read whole (which is logged).
	bool Load(const std::string& path, std::uint32_t stamp, int count);
	// Writes the cache file into the user folder; a failure is logged and the table stays in use.
	void Save(const std::string& path, std::uint32_t stamp) const;
	// A checksum of the sea network the distances follow from: which index sails to which, at what cost.
	static std::uint32_t GetNetworkChecksum(const CMap& map);

	int GetCount() const { return m_Count; }
	// The distance from one index to another; UNREACHABLE when none leads there.
	std::uint16_t Get(int from, int to) const { return m_Distances[static_cast<std::size_t>(from) * m_Count + to]; }

private:
	int m_Count = 0;
	std::vector<std::uint16_t> m_Distances;
};
