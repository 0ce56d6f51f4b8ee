/*
 * Holds the state of one billboard and leaves both drawing and hit testing to its type, which it
 * reaches through the shared queue and direct calls.
 */
#include "graphics/BillboardEntity.h"

#include "graphics/BillboardQueue.h"
#include "graphics/BillboardType.h"

namespace
{
	constexpr float BILLBOARD_QUARTER_TURN = 1.5707963705062866f;
}

CBillboardEntity::CBillboardEntity(CBillboardType* type)
	: CGfxEntity(type)
	, m_BillboardType(type)
{
	SetFrameIndex(0);
}

CBillboardEntity::~CBillboardEntity()
{
	// The queue holds plain pointers, so a waiting entity must be taken out before it dies.
	std::erase(GetBillboardQueue(), this);
}

void CBillboardEntity::Render(CGraphics*, CRenderDevice*, const SMatrix*, float, int16_t)
{
	m_BillboardType->QueueInstance(this);
}

float CBillboardEntity::HitTest(float x, float y, const SMatrix*, const SVector3&, bool)
{
	// The picture is tested at the screen point, so the view matrix and the ray are not needed.
	return m_BillboardType->HitTest(x, y, GetWorldMatrix(), GetFrameIndex(), m_InstanceScale) ? 1.0f : -1.0f;
}

void CBillboardEntity::SetRotationY(float angle)
{
	m_Angle = -(angle + BILLBOARD_QUARTER_TURN);
}
