// The gfx type "BarChartType": up to twenty vertical bars of given colours and heights drawn in a box through the effect
// "barchart". Every bar chart draws from one buffer of twenty bars shared by all bar chart types.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Matrix.h"
#include "graphics/2DGfxType.h"

class CBarChartObject;

class CBarChartType : public C2DGfxType
{
public:
	static constexpr int MAX_BARS = 20;

	explicit CBarChartType(CGraphics& graphics);
	~CBarChartType() override;
	// The type factory's maker of "BarChartType".
	static CGfxType* Make(CGraphics& graphics);

	// "size" and "effectFile", then the gfx type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Finds the effect; the first type to load makes the shared buffer of twenty bars.
	void Load(CGraphics* graphics) override;
	// Releases the shared buffer, which the next load makes again.
	void Unload(CGraphics* graphics) override;

	// Bar chart objects test their own boxes.
	bool IsInside(int16_t, int16_t, int16_t, int16_t, float) const override { return false; }
	void GetTextureSize(int& width, int& height) const override;
	bool IsTransparentAt(int16_t, int16_t, int) const override { return false; }
	// A new CBarChartObject of the type's size.
	CRenderObject* CreateInstance(uint32_t packedScreenSize) override;

	// Draws the object's bars, each a fraction of its width: colour in x, y and z, height (0 to 1) in w.
	void DrawChart(CRenderDevice* device, CBarChartObject& chart);

	// The vertices of the shared buffer: position in the unit box and the bar's number.
	struct SBarVertex
	{
		float x, y;
		int16_t bar, unused;
	};
	// The vertices of the twenty bars, six a bar.
	static std::vector<SBarVertex> BarVertices();
	// Whether the shared buffer exists now.
	static bool HasSharedBuffer();

private:
	CGraphics& m_Graphics;
	int m_Width = 0;
	int m_Height = 0;
	std::string m_EffectFile = "gfx/FX/barchart.fx";
	int m_EffectIndex = 0;
};
