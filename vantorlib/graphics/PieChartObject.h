// A pie chart on the interface layer: slices of whole hundredths of a turn in their colours, drawn as triangle fans
// around the object's origin.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/2DGfxObject.h"
#include "graphics/Color.h"

class CPieChartType;

class CPieChartObject : public C2DGfxObject
{
public:
	// One slice: its share in hundredths of a turn and its colour.
	struct SSlice
	{
		int units = 0;
		CColor color;
	};
	// One vertex of a slice's fan: position and colour.
	struct SVertex
	{
		float x, y, z;
		uint32_t color;
	};
	// The most hundredths one slice draws: a whole turn.
	static constexpr int MAX_SLICE_UNITS = 100;

	CPieChartObject(uint32_t packedScreenSize, CGraphics& graphics, CPieChartType& type);

	// Draws the slices in order from angle 0, each starting where the one before ended.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t state) override;
	// Within the radius of the centre; a point on the radius is outside.
	float HitTest(float x, float y, const SMatrix* view, const SVector3& ray, bool orthographic) override;
	// The radii: x in the low, y in the high 16 bits.
	void SetSize(uint32_t packedSize) override;
	uint32_t GetSize() const override;
	C2DGfxType* GetGfxType() const override;

	void SetSlices(std::vector<SSlice> slices) { m_Slices = std::move(slices); }
	const std::vector<SSlice>& GetSlices() const { return m_Slices; }
	// The fans of the slices, one vertex list per slice drawn.
	std::vector<std::vector<SVertex>> BuildFans() const;

private:
	CGraphics& m_Graphics;
	CPieChartType& m_Type;
	int16_t m_RadiusX = 0;
	int16_t m_RadiusY = 0;
	std::vector<SSlice> m_Slices;
};
