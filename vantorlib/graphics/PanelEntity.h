// The instance of a "panelType": a flat textured square that faces the camera and can be picked with a ray.
#pragma once

#include <string>
#include <vector>

#include "graphics/GfxEntity.h"

class CTextureManager;
class CTexturedPrimitive;
class CTriangleStrip;

class CPanelEntity : public CGfxEntity
{
public:
	// The unit square of the entity's x-y plane at z = 0, facing -z, with the texture file on it. Every panel shares
	// one reference to "gfx/white.tga", released with the last panel.
	CPanelEntity(CObjectType* type, CGraphics& graphics, const std::string& textureFile, CTextureManager& textures);
	~CPanelEntity() override;
	CPanelEntity(const CPanelEntity&) = delete;
	CPanelEntity& operator=(const CPanelEntity&) = delete;

	// The strip, tinted by the entity's colour unless it is white, then the textured square, turned to the camera.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t frame) override;
	// The distance along the ray (a direction from the origin of the view's space) to the square, or -1.
	float HitTest(float x, float y, const SMatrix* view, const SVector3& ray, bool pointMode) override;
	// The world matrix: the camera-facing turn of the last Render, then the parent's matrix.
	void SetWorldFromParent(const SMatrix& parent);

	const SMatrix& GetOrientation() const { return m_Orientation; }
	const CTexturedPrimitive* GetPrimitive() const { return m_Primitive; }
	const CTriangleStrip* GetStrip() const { return m_Strip; }

private:
	std::vector<SVector3> m_Points;
	CTextureManager& m_Textures;
	CTexturedPrimitive* m_Primitive = nullptr;
	CTriangleStrip* m_Strip = nullptr;
	SMatrix m_Orientation;
};
