// A 3D render object drawn, culled and picked through the object type that created it.
#pragma once

#include "graphics/3DObject.h"

class CObjectType;

class CGfxEntity : public C3DObject
{
public:
	// The type is not owned; without one the entity draws nothing and every pick hits at distance 0.
	explicit CGfxEntity(CObjectType* type);

	// PrepareRender, then the type's Render with the same arguments.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t frame) override;
	// The type's bare geometry.
	void RenderSimple(CGraphics* graphics, int value) override;
	// The type's geometry pressed onto the ground when the type casts a shadow.
	void RenderShadow(CGraphics& graphics) override;
	const std::vector<CMeshPart*>* GetMeshParts() const override;
	// The type's ray test in the entity's local space. The view matrix M maps the world into the space
	// of the pick; with pointMode the ray is a point of that space and the direction is fixed (straight
	// down when M's y and translation rows point against each other, else along z); otherwise the ray is
	// a direction from M's origin. 0 without a type, -1 for no hit.
	float HitTest(float x, float y, const SMatrix* view, const SVector3& ray, bool pointMode) override;
	bool SetName(const std::string& name) override;
	const std::string& GetName() const override { return m_Name; }
	// The type's bounding box corners.
	SVector4 GetBoundsMax() const;
	SVector4 GetBoundsMin() const;
	bool IsTransparent() const override { return m_Transparent; }
	void SetTransparent(bool transparent) override { m_Transparent = transparent; }
	bool IsNoDepth() const override { return m_NoDepth; }
	void SetNoDepth(bool noDepth) override { m_NoDepth = noDepth; }
	// False for a hidden object, else the type's view test at the world matrix.
	bool IsVisible(const CViewport* viewport) const override;
	// A scale derived entities multiply with the object's and the type's.
	void SetExtraScale(float scale) { m_ExtraScale = scale; }
	float GetExtraScale() const { return m_ExtraScale; }
	CObjectType* GetType() const { return m_Type; }
	// Starts the entity's effect anew (a burst of a flare carried by an animated model); nothing here.
	virtual void StartEffect() {}

private:
	CObjectType* m_Type;
	float m_ExtraScale = 1.0f;
	std::string m_Name;
	bool m_Transparent = false;
	bool m_NoDepth = false;
};
