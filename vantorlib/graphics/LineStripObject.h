// A polyline through points given in screen pixels, drawn as quads of its width in its colour: the minimap's outline of
// what the camera shows. It keeps up to 500 points; further ones are dropped with a log line. It holds nothing on the
// device, so a device loss and reset leave it drawing as before.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/2DGfxObject.h"

class CLineStripObject : public C2DGfxObject
{
public:
	static constexpr int MAX_POINTS = 500;

	explicit CLineStripObject(uint32_t packedScreenSize);

	// Joins each point to the next; the last is not joined back to the first. Draws nothing without points.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t state) override;
	// The points are screen positions: placing the strip changes nothing.
	void SetPosition(int, int) override {}
	C2DGfxType* GetGfxType() const override { return nullptr; }

	void AddPoint(int x, int y);
	void ClearPoints() { m_Count = 0; }
	void SetWidth(float width) { m_Width = width; }
	float GetWidth() const { return m_Width; }
	int GetPointCount() const { return m_Count; }

private:
	struct SPoint
	{
		float x = 0.0f;
		float y = 0.0f;
	};

	std::array<SPoint, MAX_POINTS> m_Points{};
	int m_Count = 0;
	float m_Width = 3.0f;
	bool m_OverflowLogged = false;
};
