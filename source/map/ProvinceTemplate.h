// The part of a province that does not change in play: its name, its borders and its port.
#pragma once

#include "map/Adjacency.h"
#include "script/Persistent.h"

#include <string>
#include <vector>

class CProvinceTemplate : public CPersistent
{
public:
	explicit CProvinceTemplate(int id);

	int GetId() const { return m_Id; }
	const std::string& GetName() const { return m_Name; }
	// The localised "PROV" and the id, "ANY_ALL" for province 0; true when the name changed.
	bool UpdateName();

	// Appends the entry unless the neighbour has one already.
	void AddAdjacency(const CAdjacency& entry);
	bool IsAdjacentTo(int neighbour) const { return FindAdjacency(neighbour) >= 0; }
	// The position of the neighbour's entry, -1 when none.
	int FindAdjacency(int neighbour) const;
	const CAdjacency& GetAdjacency(int index) const { return m_Adjacencies[index]; }
	const std::vector<CAdjacency>& GetAdjacencies() const { return m_Adjacencies; }

	// The sea province the port opens to; 0 without a port.
	int GetPortSeaZone() const { return m_PortSeaZone; }
	void SetPortSeaZone(int id) { m_PortSeaZone = id; }
	bool HasPort() const { return m_PortSeaZone != 0; }

private:
	std::string m_Name;
	int m_Id;
	std::vector<CAdjacency> m_Adjacencies;
	int m_PortSeaZone = 0;
};
