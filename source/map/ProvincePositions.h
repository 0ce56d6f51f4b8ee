// Where a province's things stand on the map, as the positions file places them: the city, the units, the name,
// the port and the depot, each with a height and a rotation.
#pragma once

#include "map/Point.h"
#include "map/PointF.h"
#include "script/Persistent.h"

#include <array>

class CProvincePositions : public CPersistent
{
public:
	enum EPoint
	{
		POINT_CITY,
		POINT_UNITS,
		POINT_TEXT,
		POINT_PORT,
		POINT_DEPOT,
		POINT_COUNT
	};

	// The places a province takes where the positions file says nothing, around its centre.
	explicit CProvincePositions(const CPoint& centre);

	// "position" = { x y x y ... }, "height" and "rotation" = { one number per point }, in point order; values
	// beyond the fifth point are passed over and points not given keep their defaults.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// "position", "rotation" and "height" in that order, one line of numbers each, every number with three
	// decimals, a tab deeper than the writer's depth.
	void WriteMembers(CScriptWriter& writer) const override;

	// The placement editor's changes.
	void SetPosition(int point, const CPointF& position) { m_Positions[point] = position; }
	void SetHeight(int point, float height) { m_Heights[point] = height; }
	void SetRotation(int point, float rotation) { m_Rotations[point] = rotation; }

	const CPointF& GetPosition(int point) const { return m_Positions[point]; }
	float GetHeight(int point) const { return m_Heights[point]; }
	// In radians.
	float GetRotation(int point) const { return m_Rotations[point]; }

private:
	std::array<float, POINT_COUNT> m_Heights{};
	std::array<CPointF, POINT_COUNT> m_Positions;
	std::array<float, POINT_COUNT> m_Rotations{};
};
