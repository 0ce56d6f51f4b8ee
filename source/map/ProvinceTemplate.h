// The part of a province that does not change during play: its pixels, centre, neighbours, terrain and climate.
#pragma once

#include "map/Adjacency.h"
#include "map/Point.h"
#include "map/PointF.h"
#include "script/Persistent.h"

#include <string>
#include <vector>

class CMap;
class CProvince;
class CTerrainCategory;

class CProvinceTemplate : public CPersistent
{
public:
	// The smallest rectangle around the province's pixels.
	struct SBox
	{
		int x = 0;
		int y = 0;
		int width = 0;
		int height = 0;
	};

	CProvinceTemplate(int id, int colour, bool land);

	// Sets the name from the localisation ("PROV" and the id, "ANY_ALL" for id 0); true when it changed.
	bool UpdateName();
	// Centre and corner from the pixels, which then become relative to the corner; a province
	// without pixels, or whose centre lies on row or column 0, gets centre (1, 1).
	void ComputeCentre();
	// Cost, river kind and crossing point of every border, once all borders exist.
	void ComputeAdjacencyCosts(const CMap& map);

	// Appends the border unless the neighbour has one already.
	void AddAdjacency(const CAdjacency& adjacency);
	void SetAdjacencyKind(int index, int kind, int through);
	int GetAdjacencyCount() const { return static_cast<int>(m_Adjacencies.size()); }
	const CAdjacency& GetAdjacency(int index) const { return m_Adjacencies[index]; }
	const std::vector<CAdjacency>& GetAdjacencies() const { return m_Adjacencies; }
	// The index of the border with the neighbour, -1 when none.
	int FindAdjacency(int neighbour) const;
	bool IsAdjacentTo(int neighbour) const { return FindAdjacency(neighbour) >= 0; }

	// A land province none of whose neighbours is land.
	bool IsIsland(const CMap& map) const;
	bool HasPort() const { return m_PortSeaZone != 0; }
	int GetPortSeaZone() const { return m_PortSeaZone; }
	void SetPortSeaZone(int id) { m_PortSeaZone = id; }
	int GetSeaIndex() const { return m_SeaIndex; }
	void SetSeaIndex(int index) { m_SeaIndex = index; }
	// A land province becomes coastal, a sea province one that touches land.
	void MarkCoastal();
	bool IsThroughProvince() const { return m_Through; }
	void SetThroughProvince(bool through) { m_Through = through; }

	// The pixels are kept relative to the corner once the centre is known, and dropped when the
	// graphics no longer need them.
	void AddPixel(const CPoint& pixel) { m_Pixels.push_back(pixel); }
	const std::vector<CPoint>& GetPixels() const { return m_Pixels; }
	void ClearPixels();
	// Takes the pixel (x, y) into the bounding box.
	void ExtendBox(int x, int y, bool first);

	int GetId() const { return m_Id; }
	const std::string& GetName() const { return m_Name; }
	void SetName(const std::string& name) { m_Name = name; }
	int GetColour() const { return m_Colour; }
	const CPoint& GetCentre() const { return m_Centre; }
	const CPoint& GetCorner() const { return m_Corner; }
	const CPoint& GetOrigin() const { return m_Origin; }
	const CPointF& GetTextPosition() const { return m_TextPosition; }
	const SBox& GetBoundingBox() const { return m_Box; }
	bool IsLand() const { return m_Land; }
	bool IsLake() const { return m_Lake; }
	void SetLake(bool lake) { m_Lake = lake; }
	bool IsCoastal() const { return m_Coastal; }
	bool TouchesLand() const { return m_TouchesLand; }
	bool IsIslandFort() const { return m_IslandFort; }
	void SetIslandFort(bool islandFort) { m_IslandFort = islandFort; }
	// 0 none, 1 mild, 2 normal, 3 severe winter.
	int GetClimate() const { return m_Climate; }
	void SetClimate(int climate) { m_Climate = climate; }
	int GetWinterStrength() const { return m_WinterStrength; }
	void SetWinterStrength(int strength) { m_WinterStrength = strength; }
	bool IsImpassable() const { return m_Impassable; }
	void SetImpassable(bool impassable) { m_Impassable = impassable; }
	const CTerrainCategory* GetTerrainCategory() const { return m_TerrainCategory; }
	void SetTerrainCategory(const CTerrainCategory* category) { m_TerrainCategory = category; }
	CProvince* GetProvince() const { return m_Province; }
	void SetProvince(CProvince* province) { m_Province = province; }
	bool NeedsRedraw() const { return m_Redraw; }
	void SetRedraw(bool redraw) { m_Redraw = redraw; }
	bool IsFogged() const { return m_Fog; }
	void SetFog(bool fog) { m_Fog = fog; }

private:
	// The pixel where the border with the neighbour is crossed: the middle of the longest run of
	// this province's pixels that touch it; x = -1 when none does.
	CPoint FindCrossingPoint(const CMap& map, const CProvinceTemplate& neighbour) const;
	// Terrain cost and river kind along the line between the two centres; false when the line leaves the two provinces.
	bool SumLineCost(const CMap& map, const CProvinceTemplate& neighbour, CAdjacency& adjacency) const;
	// Logs the warning when the province is land and its centre pixel belongs to another province.
	void CheckUnitPoint(const CMap& map) const;

	std::string m_Name;
	bool m_Lake = false;
	bool m_Through = false;
	const CTerrainCategory* m_TerrainCategory = nullptr;
	bool m_Redraw = false;
	bool m_Fog = false;
	CProvince* m_Province = nullptr;
	bool m_Land = true;
	int m_Colour = 0;
	CPoint m_Centre;
	CPoint m_Corner;
	CPointF m_TextPosition;
	CPoint m_Origin;
	std::vector<CPoint> m_Pixels;
	int m_Id = 0;
	SBox m_Box;
	std::vector<CAdjacency> m_Adjacencies;
	bool m_Coastal = false;
	bool m_TouchesLand = false;
	int m_PortSeaZone = 0;
	bool m_IslandFort = false;
	int m_Climate = 0;
	int m_WinterStrength = 0;
	bool m_Impassable = false;
	int m_SeaIndex = -1;
};
