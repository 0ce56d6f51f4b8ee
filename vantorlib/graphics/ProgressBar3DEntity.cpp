/*
 * Keeps a fill value between 0 and 100 and leaves the drawing to the shared type, which receives
 * the value at each Render.
 */
#include "graphics/ProgressBar3DEntity.h"

#include <algorithm>

#include "graphics/ProgressBar3DType.h"

CProgressBar3DEntity::CProgressBar3DEntity(CProgressBar3DType* type)
	: CGfxEntity(type)
	, m_BarType(type)
{
}

void CProgressBar3DEntity::Render(CGraphics*, CRenderDevice*, const SMatrix* world, float, int16_t)
{
	PrepareRender();
	// The caller's matrix takes precedence over the entity's own.
	m_BarType->DrawBar(world != nullptr ? *world : GetWorldMatrix(), m_Value);
}

void CProgressBar3DEntity::SetGfxValue(float value)
{
	m_Value = std::clamp(value, 0.0f, 100.0f);
}
