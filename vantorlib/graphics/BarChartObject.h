// A bar chart on the interface layer: the entries its owner sets, drawn by its bar chart type in the object's box.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Matrix.h"
#include "graphics/2DGfxObject.h"

class CBarChartType;

class CBarChartObject : public C2DGfxObject
{
public:
	CBarChartObject(CBarChartType& type, uint32_t packedScreenSize, uint32_t packedSize);

	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t state) override;
	// On the box placed at the object's corner, its right and bottom edges included.
	float HitTest(float x, float y, const SMatrix* view, const SVector3& ray, bool orthographic) override;
	void SetSize(uint32_t packedSize) override { m_Size = packedSize; }
	uint32_t GetSize() const override { return m_Size; }
	C2DGfxType* GetGfxType() const override;

	// One entry a bar: its colour in x, y and z and its height, 0 to 1 of the box, in w. Only the first twenty are drawn.
	void SetEntries(std::vector<SVector4> entries) { m_Entries = std::move(entries); }
	const std::vector<SVector4>& GetEntries() const { return m_Entries; }
	// Set once the chart has said that it draws only twenty of its entries.
	bool TakeOverflowReport();

private:
	CBarChartType& m_Type;
	uint32_t m_Size;
	std::vector<SVector4> m_Entries;
	bool m_OverflowReported = false;
};
