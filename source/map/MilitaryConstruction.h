// A brigade being recruited in a province: one regiment or ship that joins its country as a new army or navy,
// under the ids its order reserved, and marches to the country's nearest rally point.
#pragma once

#include "core/IdPair.h"
#include "map/Construction.h"

#include <vector>

class CBrigade;
class CCountry;
class CSubUnit;
class CUnit;

class CMilitaryConstruction : public CConstruction
{
public:
	CMilitaryConstruction() = default;
	CMilitaryConstruction(const CBrigade* brigade, const CIdPair& unitId, const CIdPair& regimentId)
		: m_Brigade(brigade), m_UnitId(unitId), m_RegimentId(regimentId)
	{
	}

	// After the dates and the builder: "type" (the brigade's name), "unit", "regiment" and "rally_point".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	// The builder chooses the rally point.
	void Start() override;
	// Raises the unit for a builder that still owns a province (the rebels always); always finished.
	bool Complete() override;
	int GetType() const override;
	bool IsMilitary() const override { return true; }
	bool IsNaval() const override;
	// "CURRENTLY_QUEUED" with the queue's size, then the brigade and the end date.
	CTooltipInfo GetTooltip(int value) const override;

	const CBrigade* GetBrigade() const { return m_Brigade; }
	void SetBrigade(const CBrigade* brigade) { m_Brigade = brigade; }
	const CIdPair& GetUnitId() const { return m_UnitId; }
	const CIdPair& GetRegimentId() const { return m_RegimentId; }
	// The index into the builder's rally points; -1 for none.
	int GetRallyPoint() const { return m_RallyPoint; }
	void SetRallyPoint(int index) { m_RallyPoint = index; }
	// The way to the rally point and what it costs; empty without one.
	const std::vector<int>& GetPath() const { return m_Path; }
	int GetPathCost() const { return m_PathCost; }
	void SetPath(const std::vector<int>& path, int cost);

private:
	// The army or navy of the builder in the province, named and registered under the reserved id.
	CUnit* RaiseUnit(CCountry& builder) const;
	// The regiment or ship, named and registered under the reserved id, with the builder's start experience.
	CSubUnit* RaiseSubUnit(const CCountry& builder) const;
	// The new unit sets out for its rally point.
	void SendToRallyPoint(CCountry& builder, CUnit& unit, const CSubUnit& subUnit) const;
	void AnnounceUnit(CCountry& builder) const;

	const CBrigade* m_Brigade = nullptr;
	CIdPair m_UnitId;
	CIdPair m_RegimentId;
	int m_RallyPoint = -1;
	std::vector<int> m_Path;
	int m_PathCost = 0;
};
