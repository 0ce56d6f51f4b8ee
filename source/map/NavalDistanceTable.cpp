/*
 * Works out the cheapest sailing cost between all pairs of sea indices and keeps the result in a
 * cache file. Compute runs one shortest-path search for each source over the steps that BuildSteps
 * collects. GetNetworkChecksum digests the same steps, so it changes when the network does. Load
 * fills the table only from a file with the right stamp and enough bytes; after a false the caller
 * has to run Compute.
 */
#include "map/NavalDistanceTable.h"

#include "core/File.h"
#include "core/FileException.h"
#include "core/Log.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"
#include "map/Map.h"
#include "map/ProvinceTemplate.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <queue>
#include <utility>

namespace
{
// The cache file is written through a buffer of this size.
constexpr std::uint32_t WRITE_BUFFER = 1048576;
// The stamp stands ahead of the entries, which follow row by row with two bytes each, the low byte
// first.
constexpr int STAMP_BYTES = 4;

struct SStep
{
	int to;
	int cost;
};

// The steps a fleet may take from each sea index, in the order of the template's adjacency entries: between
// two sea provinces, or between a coastal province and its own port sea zone; each costs the whole part of
// the border's cost.
std::vector<std::vector<SStep>> BuildSteps(const CMap& map)
{
	std::vector<std::vector<SStep>> steps(static_cast<std::size_t>(map.GetSeaIndexCount()));
	for (int id = 0; id < map.GetNumProvinces(); ++id)
	{
		const CProvinceTemplate& from = *map.GetTemplate(id);
		if (from.GetSeaIndex() < 0)
			continue;
		for (const CAdjacency& adjacency : from.GetAdjacencies())
		{
			const CProvinceTemplate* to = map.GetTemplate(adjacency.neighbour);
			if (to == nullptr || to->GetSeaIndex() < 0)
				continue;
			// Both ends are tested, since either may be the port. A coastal province whose port
			// lies on sea zone 50 passes with neighbour 50 and fails with neighbour 51.
			const bool leaves = !from.IsLand() || from.GetPortSeaZone() == to->GetId();
			const bool enters = !to->IsLand() || to->GetPortSeaZone() == from.GetId();
			// Raw costs count thousandths, so a border cost of 12.750 becomes 12.
			if (leaves && enters)
				steps[from.GetSeaIndex()].push_back(SStep{to->GetSeaIndex(), adjacency.cost.GetRaw() / 1000});
		}
	}
	return steps;
}

void LogFileException(const CFileException& exception)
{
	CLog("navaldistancetable", __LINE__, LOG_ERROR) << "File exception:\n" << exception.GetText() << std::endl;
}
}

void CNavalDistanceTable::Compute(const CMap& map)
{
	const std::vector<std::vector<SStep>> steps = BuildSteps(map);
	m_Count = static_cast<int>(steps.size());
	m_Distances.assign(static_cast<std::size_t>(m_Count) * m_Count, UNREACHABLE);
	std::vector<int> distance(steps.size());
	using SEntry = std::pair<int, int>;
	// The greater comparison puts the cheapest entry on top, and equal costs come out by lower
	// index.
	std::priority_queue<SEntry, std::vector<SEntry>, std::greater<SEntry>> queue;
	for (int source = 0; source < m_Count; ++source)
	{
		std::fill(distance.begin(), distance.end(), INT_MAX);
		distance[source] = 0;
		queue.push(SEntry{0, source});
		while (!queue.empty())
		{
			const auto [base, at] = queue.top();
			queue.pop();
			// An index is queued again each time a cheaper way to it turns up. The older entries
			// stay in the queue, no longer match the recorded distance and are skipped here.
			if (base != distance[at])
				continue;
			for (const SStep& step : steps[at])
			{
				const int reached = base + step.cost;
				if (reached < distance[step.to])
				{
					distance[step.to] = reached;
					queue.push(SEntry{reached, step.to});
				}
			}
		}
		// Both directions take the distance, so that a later search decides the entries of every pair it reaches.
		for (int to = 0; to < m_Count; ++to)
		{
			if (distance[to] == INT_MAX)
				continue;
			// A distance of 70,000 is stored as 65,534, so that 65,535 keeps its meaning of
			// unreachable.
			const auto value = static_cast<std::uint16_t>(std::min<int>(distance[to], MAX_DISTANCE));
			m_Distances[static_cast<std::size_t>(source) * m_Count + to] = value;
			m_Distances[static_cast<std::size_t>(to) * m_Count + source] = value;
		}
	}
}

bool CNavalDistanceTable::Load(const std::string& path, std::uint32_t stamp, int count)
{
	if (!CVirtualFileSystem::FileExists(path))
		return false;
	try
	{
		CVfsFile file(path, FILE_BINARY, false, "rb");
		std::uint8_t stampBytes[STAMP_BYTES];
		file.Read(stampBytes, STAMP_BYTES);
		const std::uint32_t found = stampBytes[0] | stampBytes[1] << 8 | stampBytes[2] << 16 | static_cast<std::uint32_t>(stampBytes[3]) << 24;
		if (found != stamp)
			return false;
		const std::size_t entries = static_cast<std::size_t>(count) * count;
		std::vector<std::uint8_t> bytes(entries * 2);
		// The length is checked before the entries are read. For 300 indices the file needs 300 x
		// 300 x 2 + 4 = 180,004 bytes.
		if (static_cast<std::size_t>(file.GetLength()) < STAMP_BYTES + bytes.size())
			throw CFileException("navaldistancetable", __LINE__, "The naval distance cache " + path + " holds "
					+ std::to_string(file.GetLength()) + " bytes; the map needs " + std::to_string(STAMP_BYTES + bytes.size()));
		file.Read(bytes.data(), static_cast<std::int32_t>(bytes.size()));
		// The members change only after the whole read has succeeded, so a failed load leaves the
		// table as it was.
		m_Count = count;
		m_Distances.resize(entries);
		for (std::size_t i = 0; i < entries; ++i)
			m_Distances[i] = static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
		return true;
	}
	catch (const CFileException& exception)
	{
		LogFileException(exception);
		return false;
	}
}

void CNavalDistanceTable::Save(const std::string& path, std::uint32_t stamp) const
{
	std::vector<std::uint8_t> bytes(m_Distances.size() * 2);
	for (std::size_t i = 0; i < m_Distances.size(); ++i)
	{
		bytes[2 * i] = static_cast<std::uint8_t>(m_Distances[i]);
		bytes[2 * i + 1] = static_cast<std::uint8_t>(m_Distances[i] >> 8);
	}
	try
	{
		CVfsFile file(path, FILE_BINARY, true, "wb");
		file.SetBuffer(WRITE_BUFFER);
		file.WriteLong(static_cast<std::int32_t>(stamp));
		file.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
	}
	catch (const CFileException& exception)
	{
		LogFileException(exception);
	}
}

std::uint32_t CNavalDistanceTable::GetNetworkChecksum(const CMap& map)
{
	std::vector<std::uint8_t> bytes;
	// Numbers go in as four bytes, low byte first, so the sum does not depend on the machine's
	// byte order.
	auto add = [&bytes](int value) {
		for (int shift = 0; shift < 32; shift += 8)
			bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
	};
	const std::vector<std::vector<SStep>> steps = BuildSteps(map);
	add(static_cast<int>(steps.size()));
	for (const std::vector<SStep>& from : steps)
	{
		// The length ahead of each row keeps the rows apart; without it a step moved from one
		// index to the next could go unnoticed.
		add(static_cast<int>(from.size()));
		for (const SStep& step : from)
		{
			add(step.to);
			add(step.cost);
		}
	}
	CFile::SChecksum checksum;
	checksum.Add(bytes.data(), bytes.size());
	return checksum.Value();
}
