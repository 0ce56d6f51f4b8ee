// A progress bar on the interface layer: a fill level from 0 to 100, a turn about its corner and two colours of its
// own, copied from its type when it was made.
#pragma once

#include <cstdint>

#include "graphics/2DGfxObject.h"
#include "graphics/Color.h"

class CProgressBarType;

class CProgressBarObject : public C2DGfxObject
{
public:
	CProgressBarObject(uint32_t packedScreenSize, CProgressBarType& type);

	// Draws the bar turned by the object's rotation.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t state) override;
	// The point turned back by the rotation, on the type's rectangle (edges outside) and not always transparent.
	float HitTest(float x, float y, const SMatrix* view, const SVector3& ray, bool orthographic) override;
	// The progress; values above 100 count as 100.
	void SetFrame(int progress) override;
	int16_t GetFrame() const override { return static_cast<int16_t>(m_Progress); }
	void SetFrameIndex(int16_t index) override { SetFrame(index); }
	int GetFrameIndex() const override { return m_Progress; }
	C2DGfxType* GetGfxType() const override;

	uint16_t GetProgress() const { return m_Progress; }
	void SetFirstColor(const CColor& color) { m_FirstColor = color; }
	void SetSecondColor(const CColor& color) { m_SecondColor = color; }

private:
	uint16_t m_Progress = 0;
	CProgressBarType& m_Type;
	CColor m_FirstColor;
	CColor m_SecondColor;
};
