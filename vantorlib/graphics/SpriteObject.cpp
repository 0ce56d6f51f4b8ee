/*
 * Draws one object of a sprite type that many objects share, so the object keeps its own look and
 * pushes it into the type just before use. Render and FillInterfaceQuad push orientation, alpha
 * and colour; the crop goes in through its setters and PrepareTypeForDraw. Show and Hide pair the
 * references to the type.
 */
#include "graphics/SpriteObject.h"

#include <typeinfo>

#include "graphics/ButtonState.h"
#include "graphics/InterfaceBatch.h"
#include "graphics/SpriteType.h"

CSpriteObject::CSpriteObject(CSpriteType& type, uint32_t packedScreenSize) : C2DGfxObject(packedScreenSize), m_Type(type)
{
}

CSpriteObject::~CSpriteObject()
{
	// Only a shown object holds a reference, so one hidden before gives none back twice.
	if (IsShown())
		m_Type.Release();
}

const std::string& CSpriteObject::GetTypeString() const
{
	return m_Type.GetClickSound();
}

C2DGfxType* CSpriteObject::GetGfxType() const
{
	return &m_Type;
}

CShaderEffect* CSpriteObject::GetEffect() const
{
	return m_Type.GetEffect();
}

void CSpriteObject::UpdateState()
{
	m_StateName = ButtonStateTechnique(m_State);
	// The interface pass draws the object through the render object's effect and technique.
	CRenderObject::SetStateName(m_StateName);
	CRenderObject::SetEffect(m_Type.GetEffect());
}

void CSpriteObject::Show()
{
	if (IsShown())
		return;
	m_Type.AddRef();
	KeepCornerAtHeight();
	C2DGfxObject::Show();
}

void CSpriteObject::Hide()
{
	if (IsShown())
		m_Type.Release();
	C2DGfxObject::Hide();
}

uint32_t CSpriteObject::GetSize() const
{
	return m_Type.GetFrameSize(GetScale());
}

void CSpriteObject::SetCropBottomRight(uint16_t right, uint16_t bottom)
{
	m_CropRight = right;
	m_CropBottom = bottom;
	// Another object may overwrite the type's crop, hence the object's own copy, which
	// PrepareTypeForDraw pushes again.
	m_Type.SetCropBottomRight(right, bottom);
}

void CSpriteObject::SetCropTopLeft(uint16_t left, uint16_t top)
{
	m_CropLeft = left;
	m_CropTop = top;
	m_Type.SetCropTopLeft(left, top);
}

void CSpriteObject::SetTransparencyCheck(bool check)
{
	if (!m_Type.IsAlwaysTransparent())
		m_Type.SetTransparencyCheck(check);
}

void CSpriteObject::SetAlwaysTransparent()
{
	m_Type.SetAlwaysTransparent();
}

void CSpriteObject::SynchroniseOrientation()
{
	// Geometry is rebuilt only on a change; objects of one type with different orientations
	// rebuild it at each switch.
	if (m_Type.GetOrientation() == m_Orientation)
		return;
	m_Type.SetOrientation(m_Orientation);
	m_Type.BuildGeometry();
}

void CSpriteObject::PrepareTypeForDraw()
{
	SynchroniseOrientation();
	m_Type.SetCropBottomRight(m_CropRight, m_CropBottom);
	m_Type.SetCropTopLeft(m_CropLeft, m_CropTop);
}

void CSpriteObject::Render(CGraphics*, CRenderDevice* device, const SMatrix* world, float, int16_t counter)
{
	PrepareRender();
	SynchroniseOrientation();
	m_Type.SetAlpha(m_Alpha);
	m_Type.SetColor(GetColor());
	SMatrix scaled = world != nullptr ? *world : GetWorldMatrix();
	// The scale is set in a copy, leaving the object's own matrix alone.
	scaled.m[3][3] = GetScale();
	m_Type.Draw(device, scaled, counter, GetOwnTexture(), GetFrameIndex());
	// Put back so that the type's next user does not inherit this object's fade.
	m_Type.SetAlpha(1.0f);
}

bool CSpriteObject::IsInterfaceQuad() const
{
	// An exact match: a type derived from CSpriteType does not join the runs.
	return typeid(m_Type) == typeid(CSpriteType) && CInterfaceBatch::IsPlacedByTranslation(GetWorldMatrix());
}

void CSpriteObject::FillInterfaceQuad(SInterfaceQuad& quad)
{
	PrepareRender();
	SynchroniseOrientation();
	m_Type.SetAlpha(m_Alpha);
	m_Type.SetColor(GetColor());
	SMatrix scaled = GetWorldMatrix();
	scaled.m[3][3] = GetScale();
	m_Type.FillInterfaceQuad(scaled, GetFrame(), GetOwnTexture(), GetFrameIndex(), quad);
	m_Type.SetAlpha(1.0f);
}
