// A building being raised in a province: the owner counts it while it lasts, and it stands once the days are over.
#pragma once

#include "map/Construction.h"

class CBuilding;

class CBuildingConstruction : public CConstruction
{
public:
	CBuildingConstruction() = default;
	explicit CBuildingConstruction(const CBuilding* building) : m_Building(building) {}

	// After the dates and the builder: "building", the building's index.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	// The owner counts one more of the building under construction.
	void Start() override;
	// The building stands and the owner hears of it; always finished.
	bool Complete() override;
	int GetType() const override;
	bool IsBuilding() const override { return true; }
	// "BUILD_CONST_TIP" with the building and the end date.
	CTooltipInfo GetTooltip(int value) const override;

	const CBuilding* GetBuilding() const { return m_Building; }
	void SetBuilding(const CBuilding* building) { m_Building = building; }

private:
	const CBuilding* m_Building = nullptr;
};
