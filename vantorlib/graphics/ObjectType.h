// The base of the 3D gfx types of a ".gfx" file's "objectTypes" block: types that create render objects and carry bounds.
#pragma once

#include <vector>

#include "core/Matrix.h"
#include "graphics/GfxType.h"

class CMeshPart;
class CRenderDevice;
class CRenderObject;
class CScriptReader;
class CViewport;

class CObjectType : public CGfxType
{
public:
	// Mesh types compute the bounds from their geometry; the base sets them to zero.
	virtual void ComputeBoundingBox();
	virtual void ComputeBoundingSphere();
	// A new render object drawn by the type, owned by the caller: a CGfxEntity here.
	virtual CRenderObject* CreateInstance();
	// The type's mesh parts; none here.
	virtual const std::vector<CMeshPart*>* GetParts() const { return nullptr; }
	// Mesh types add their parts to the graphics object's list once; the base adds none.
	virtual void RegisterParts(std::vector<CMeshPart*>&) {}
	// The distance along the ray in the type's local space to the nearest hit, or -1 for none. With
	// pointMode the origin is a picked point and the direction a fixed axis.
	virtual float IntersectRay(const SVector3& origin, const SVector3& direction, bool pointMode) const;
	// The height of the type's surface above the point, or -1 for none.
	virtual float GetHeightAt(float x, float z) const;
	virtual void SetAnimationTime(float) {}
	const SVector4& GetBoundingBoxMax() const { return m_BoxMax; }
	// The box of the type's geometry in its own space; false while it is not known.
	virtual bool GetOwnBox(SVector3& low, SVector3& high) const;
	const SVector4& GetBoundingBoxMin() const { return m_BoxMin; }
	const SVector4& GetBoundingSphereCentre() const { return m_SphereCentre; }
	float GetBoundingSphereRadius() const { return m_SphereRadius; }
	// Whether an object at the world matrix lies in the viewport's view; always here.
	virtual bool IsVisible(const SMatrix& world, const CViewport* viewport) const;
	// Effects read again after a reload are bound to the type's parts here; the base has none.
	virtual void RebindEffects() {}
	virtual bool IsAnimated() const { return false; }
	// How far from the camera objects of the type are still drawn: without limit here.
	virtual float GetMaxDistance() const;
	// "shadow_effect = yes" asks the objects of the type to cast the map's shadow when shadows are on.
	bool CastsShadow() const { return m_CastsShadow; }
	void SetCastsShadow(bool casts) { m_CastsShadow = casts; }
	// The bare geometry of the type's current frame for the shadow, drawn through whatever effect pass is begun;
	// nothing here.
	virtual void DrawShadowGeometry(CRenderDevice*) {}
	void ReadMember(CScriptReader& reader, int keyword) override;

protected:
	CObjectType() = default;

	SVector4 m_BoxMin;
	SVector4 m_BoxMax;
	SVector4 m_SphereCentre;
	float m_SphereRadius = 0.0f;
	bool m_CastsShadow = false;
};
