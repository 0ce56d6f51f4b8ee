// A supply area: land provinces that touch each other and share one effective controller. Armies draw supply from
// the area they stand in; the pool is the sum of the member provinces' stocks.
#pragma once

#include "country/CountryTag.h"

#include <vector>

class CAreaGroup;
class CCountry;
class CProvince;

class CArea
{
public:
	// A touching area and the number of (member, border) pairs that lead into it.
	struct SLink
	{
		CArea* area = nullptr;
		int count = 0;
	};

	CArea() = default;
	virtual ~CArea();
	CArea(const CArea&) = delete;
	CArea& operator=(const CArea&) = delete;

	// Takes the province in, in the order of the members' ids, unless it is a member; ports, centre and the no-port
	// flag follow.
	void AddProvince(CProvince* province);

	const std::vector<CProvince*>& GetProvinces() const { return m_Provinces; }
	const std::vector<SLink>& GetLinks() const { return m_Links; }
	const std::vector<CProvince*>& GetPorts() const { return m_Ports; }
	int GetProvinceCount() const { return static_cast<int>(m_Provinces.size()); }
	bool IsMember(const CProvince* province) const;
	// What the area is worth: the summed values of its provinces.
	int GetValue() const;

	// The effective controller of the first member; "---" for an empty area.
	CCountryTag GetController() const;
	bool BordersArea(const CArea* area) const;
	bool BordersCountry(const CCountryTag& tag) const;
	// A touching area of a country at war with the controller, or of the rebels; rebel-held land counts only
	// with the flag and when one of its provinces belongs to the controller.
	bool HasHostileNeighbour(bool includeRebelHeldOwnLand) const;
	int GetLinkCount(const CArea* area) const;

	int GetSupply() const { return m_Pool; }
	int GetCapacity() const { return m_Capacity; }
	int GetDrawn() const { return m_Drawn; }
	int GetReturned() const { return m_Returned; }
	bool HasNoPort() const { return m_NoPort; }
	int GetCentre() const { return m_Centre; }
	int GetLandThroughput() const;
	int GetPortThroughput() const;
	int GetBestPortId() const { return m_Ports.empty() ? 0 : GetPortId(0); }
	// The port whose sea zone lies nearest by sea to the sea zone of the province's port; 0 when none shares its
	// waters.
	int GetNearestPort(int province) const;

	// The area group the area belongs to, not owned; null until the groups are built.
	CAreaGroup* GetGroup() const { return m_Group; }
	void SetGroup(CAreaGroup* group) { m_Group = group; }

	// Pool + amount within 0 .. capacity; returns the capacity.
	int AddToPool(int amount);
	// Takes up to the pool; a negative amount does nothing.
	void DrawSupply(int amount);
	// Gives supply back to the pool, unbounded.
	void AddReturnedSupply(int amount);
	// What the provinces handed over of the drawn supply.
	void SettleDrawn(int amount);

	void ChangeLink(CArea* area, int delta);
	void RebuildLinks();
	void RebuildPorts();
	void RecomputeCentre();
	void RecomputePool();
	// The day's supply is settled with the members' stocks, and the pool counted again.
	void DailySettlement();
	// The supply drawn is taken from the members' stocks and the supply returned is given back to them, member by
	// member in the order of their ids; what no stock holds stays drawn.
	void SettleWithStocks();
	// Depth first over every border of the province's template, through provinces of the same effective controller
	// without an area; the members are kept in the order of their ids.
	void FloodFill(CProvince* province);
	// Every member loses its area; the lists are freed.
	void Clear();

private:
	int GetPortId(int index) const;
	void RecomputeNoPort();
	void RemoveLink(CArea* area);

	std::vector<CProvince*> m_Provinces;
	std::vector<SLink> m_Links;
	std::vector<CProvince*> m_Ports;
	bool m_NoPort = true;
	CAreaGroup* m_Group = nullptr;
	int m_Centre = 0;
	int m_Pool = 0;
	int m_Capacity = 1;
	int m_Drawn = 0;
	int m_Returned = 0;
};

// Builds every country's areas from the provinces it controls, with their links and pools; areas are live from then
// on. The same control of the land always gives the same areas, in the same order.
void BuildAllAreas();
// Frees every area; province changes no longer move areas until the next build.
void DestroyAllAreas();
// Whether areas are live: built and not yet destroyed.
bool AreAreasBuilt();
// A province's effective controller changed: every area settles what was drawn from it with its members' stocks,
// and the areas are built afresh. Nothing while areas are not live.
void RebuildAreas();
// Settles every area's day; an area listed under a country that no longer controls it has the areas rebuilt.
void UpdateAreasDaily();
void SetAreaCentresSuspended(bool suspended);
void RecomputeAllCentres();
// Control changed: the area groups are rebuilt at the next hourly tick.
void MarkAreasDirty();
bool AreAreasDirty();
void UpdateAreasIfDirty();
// Every area without a group starts one, which takes in the touching areas of countries on its side.
void BuildAreaGroups();
// Frees every group; the areas and countries forget them.
void ClearAreaGroups();
// How much supply a day can move over land from one area to another through areas the country may enter: each
// area passes on the smaller of its land throughput and what reached it. 1 from an area to itself.
int GetAreaThroughput(const CCountry& country, CArea* from, CArea* to);
// A best-first search over the area links; the path runs from the first area after the start to the target.
// Each area's cost comes from the function; a negative cost bars it (the target costs 0 once reached).
bool FindAreaPath(CArea* from, CArea* to, int (*cost)(const CArea*, const void*), const void* context,
	std::vector<CArea*>& path);
// The paths FindAreaPath finds from the start to each target, in the targets' order, from one search that goes on
// until it has reached every target it can; empty for a target it cannot reach and for the start itself.
std::vector<std::vector<CArea*>> FindAreaPaths(CArea* from, const std::vector<CArea*>& targets,
	int (*cost)(const CArea*, const void*), const void* context);
