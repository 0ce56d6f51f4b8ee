// A progress bar floating over a map object: a value from 0 to 100 drawn by its type.
#pragma once

#include "graphics/GfxEntity.h"

class CProgressBar3DType;

class CProgressBar3DEntity : public CGfxEntity
{
public:
	explicit CProgressBar3DEntity(CProgressBar3DType* type);

	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t frame) override;
	// The fill in percent; values above 100 are kept as 100, below 0 as 0.
	void SetGfxValue(float value) override;
	float GetGfxValue() const override { return m_Value; }

private:
	CProgressBar3DType* m_BarType;
	float m_Value = 0.0f;
};
