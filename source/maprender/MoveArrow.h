// The ribbon on the terrain along the planned path of a selected, moving unit: a Catmull-Rom curve through the unit
// slots of the provinces on the path and the border crossings between them, growing to full length in half a
// second. The shader marks the part the unit has covered.
#pragma once

#include <memory>
#include <vector>

#include "core/IdPair.h"
#include "core/Matrix.h"
#include "graphics/3DObject.h"
#include "graphics/PrimitivesContainer.h"
#include "graphics/ResourceRef.h"

class CArrowType;
class CGraphics;
class CMap;
class CProvince;
class CProvinceGraphics;
class CUnit;
class CVertexDeclaration;

class CMoveArrow : public C3DObject
{
public:
	// Curve samples per span between two control points.
	static constexpr int SEGMENTS = 5;
	static constexpr float HALF_WIDTH = 3.0f;
	// How far the ribbon reaches before the first and past the last step, as a share of that step.
	static constexpr float EXTENSION = 0.25f;

	struct SVertex
	{
		float x, y, z;
		// 0 on the left edge, 1 on the right.
		float u;
		// Distance along the centre line from the start.
		float v;
	};
	using ProvinceGraphicsList = std::vector<std::unique_ptr<CProvinceGraphics>>;

	// The control points along the unit's path from its slot in the display state, and the ribbon over the map.
	CMoveArrow(CArrowType& type, CGraphics& graphics, const CMap& map, const ProvinceGraphicsList& provinces, const CUnit& unit,
		int displayState);
	~CMoveArrow() override;
	CMoveArrow(const CMoveArrow&) = delete;
	CMoveArrow& operator=(const CMoveArrow&) = delete;

	// The lead point, each step's start and border crossing, then the last end and the trail point, all at height 0;
	// nextPoint becomes the index of the first point of the province after the unit's location.
	static std::vector<SVector3> BuildControlPoints(const ProvinceGraphicsList& provinces, const CUnit& unit, int displayState,
		int& nextPoint);
	// Two vertices per curve sample, laid on the terrain; none for fewer than four points.
	static std::vector<SVertex> BuildVertices(const CMap& map, const std::vector<SVector3>& points);

	// Whether the unit is the arrow's and its path is still the one the arrow was built for.
	bool IsPathUnchanged(const CUnit& unit) const;
	// The shown length grows by twice the total length a second.
	void Advance(float elapsed) override;
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t frame) override;
	void RenderSimple(CGraphics* graphics, int value) override;
	float HitTest(float, float, const SMatrix*, const SVector3&, bool) override { return -1.0f; }

	float GetShownLength() const { return m_ShownLength; }
	float GetTotalLength() const { return m_TotalLength; }
	float GetNextPointDistance() const { return m_NextPointDistance; }
	const std::vector<SVertex>& GetVertices() const { return m_Vertices; }

private:
	void CreateGeometry();
	// The unit's progress on its current step in whole thousandths; -0.001 when the step takes no time.
	float GetStepProgress() const;

	CArrowType& m_Type;
	CGraphics& m_Graphics;
	CPrimitivesContainer m_Geometry;
	CResourceRef<CVertexDeclaration> m_Declaration;
	std::vector<int> m_Path;
	// The unit by id, looked up when the arrow is drawn: the game may delete it before the map drops the arrow.
	CIdPair m_UnitId;
	bool m_Army;
	std::vector<SVertex> m_Vertices;
	float m_ShownLength = 0.0f;
	float m_TotalLength = 0.0f;
	float m_NextPointDistance = 0.0f;
};
