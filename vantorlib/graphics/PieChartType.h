// The gfx type "PieChartType": makes pie chart objects of the radius its "size" gives; the objects draw themselves.
#pragma once

#include <cstdint>

#include "graphics/2DGfxType.h"

class CPieChartType : public C2DGfxType
{
public:
	explicit CPieChartType(CGraphics& graphics) : m_Graphics(graphics) {}
	// The type factory's maker of "PieChartType".
	static CGfxType* Make(CGraphics& graphics);

	// "size", then the gfx type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Load(CGraphics*) override {}
	void Unload(CGraphics*) override {}
	// Pie chart objects test their own circles.
	bool IsInside(int16_t, int16_t, int16_t, int16_t, float) const override { return false; }
	void GetTextureSize(int& width, int& height) const override { width = height = 0; }
	bool IsTransparentAt(int16_t, int16_t, int) const override { return false; }
	// A new CPieChartObject without slices, the size as both radii.
	CRenderObject* CreateInstance(uint32_t packedScreenSize) override;

private:
	CGraphics& m_Graphics;
	int m_Size = 0;
};
