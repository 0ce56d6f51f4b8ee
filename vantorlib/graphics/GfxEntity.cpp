/*
 * Passes drawing, shadows, picking and bounds of one placed object on to its type, adding the
 * entity's own world matrix where the type needs a position. The type may be null, so each use of
 * it is checked first.
 */
#include "graphics/GfxEntity.h"

#include "graphics/Graphics.h"
#include "graphics/ObjectType.h"

CGfxEntity::CGfxEntity(CObjectType* type)
	: m_Type(type)
{
	m_DrawGroup = 0;
}

void CGfxEntity::Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t frame)
{
	PrepareRender();
	if (m_Type != nullptr)
		m_Type->Render(graphics, device, world, time, frame);
}

void CGfxEntity::RenderSimple(CGraphics* graphics, int value)
{
	if (m_Type != nullptr)
		m_Type->RenderGeometry(graphics, value);
}

void CGfxEntity::RenderShadow(CGraphics& graphics)
{
	// The shadow pass casts the fixed models' shadows, then the animated ones'.
	if (m_Type != nullptr && m_Type->CastsShadow() && m_Type->IsAnimated() == graphics.IsCastingAnimatedShadows() &&
		graphics.IsModelShadowInView(*m_Type, GetWorldMatrix()))
		graphics.DrawModelShadow(*m_Type, GetWorldMatrix());
}

const std::vector<CMeshPart*>* CGfxEntity::GetMeshParts() const
{
	return m_Type != nullptr ? m_Type->GetParts() : nullptr;
}

float CGfxEntity::HitTest(float, float, const SMatrix* view, const SVector3& ray, bool pointMode)
{
	if (m_Type == nullptr)
		return 0.0f;
	// World first, then view; the inverse leads from the pick's space back into the type's local
	// space.
	const SMatrix inverse = MatrixInverse(MatrixMultiply(GetWorldMatrix(), *view));
	SVector3 origin;
	SVector3 direction;
	if (pointMode)
	{
		origin = TransformCoord(ray, inverse);
		const SMatrix& m = *view;
		// Dot product of the y row and the translation row: (0, 1, 0) with (0, -5, 0) gives -5, so
		// the ray points down. The small margin keeps values near 0 on the z direction.
		const float facing = m.m[1][0] * m.m[3][0] + m.m[1][1] * m.m[3][1] + m.m[1][2] * m.m[3][2];
		direction = facing < -0.01f ? SVector3{0.0f, -1.0f, 0.0f} : SVector3{0.0f, 0.0f, 1.0f};
	}
	else
	{
		// With w = 0 the translation drops out and only the direction is turned. The origin is the
		// inverse's translation row, where the pick space's zero point lands.
		const SVector4 turned = TransformVector4({ray.x, ray.y, ray.z, 0.0f}, inverse);
		direction = {turned.x, turned.y, turned.z};
		origin = {inverse.m[3][0], inverse.m[3][1], inverse.m[3][2]};
	}
	return m_Type->IntersectRay(origin, direction, pointMode);
}

bool CGfxEntity::SetName(const std::string& name)
{
	m_Name = name;
	return true;
}

SVector4 CGfxEntity::GetBoundsMax() const
{
	return m_Type != nullptr ? m_Type->GetBoundingBoxMax() : SVector4();
}

SVector4 CGfxEntity::GetBoundsMin() const
{
	return m_Type != nullptr ? m_Type->GetBoundingBoxMin() : SVector4();
}

bool CGfxEntity::IsVisible(const CViewport* viewport) const
{
	if (!CRenderObject::IsVisible(viewport))
		return false;
	// Without a type, the base class's answer stands.
	return m_Type == nullptr || m_Type->IsVisible(GetWorldMatrix(), viewport);
}
