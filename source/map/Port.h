// The port of a coastal province: the map object that holds the ships lying in it and, clicked, selects them
// one after the other, the local player's first.
#pragma once

#include "map/TooltipSource.h"
#include "military/UnitList.h"

class CUnit;

class CPort : public CTooltipSource
{
public:
	explicit CPort(int provinceId) : m_ProvinceId(provinceId) {}

	int GetSourceType() const override { return SOURCE_PORT; }
	// A port with ships is valid while its first ship is.
	bool IsSourceValid() const override;
	// The first ship's tooltip; "PORT" while the port is empty.
	CTooltipInfo GetTooltip(int value) const override;
	// The port leaves the selection and selects its next ship instead.
	void OnMapClick(CMapSelection& selection) override;
	void OnDeselected() override {}
	void MoveTo(CProvince*, bool) override {}
	// The name of the port's province.
	const std::string& GetName() const override;

	int GetProvinceId() const { return m_ProvinceId; }
	// The navies in port, in the order of their ids; not owned.
	const CUnitList& GetShips() const { return m_Ships; }
	void AddShip(CUnit* navy) { m_Ships.InsertById(navy); }
	void RemoveShip(CUnit* navy) { m_Ships.RemoveValue(navy); }

private:
	// The first ship goes to the end, then every ship of another country than the local player's, so that
	// the player's ships take their turns first.
	void Rotate();

	CUnitList m_Ships;
	int m_ProvinceId;
};
