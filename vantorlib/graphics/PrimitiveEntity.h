// The instance of a "primitiveType": a textured triangle at the type's depth, drawn through the water effect with a
// rippling bump texture.
#pragma once

#include <string>

#include "graphics/GfxEntity.h"
#include "graphics/ResourceRef.h"

class CGraphics;
class CShaderEffect;
class CTextureManager;
class CTexturedPrimitive;

class CPrimitiveEntity : public CGfxEntity
{
public:
	// The texture name names both textures of the primitive; the effect "gfx/FX/water.fx" and the bump texture
	// "gfx/oceanBump.tga" are loaded here (a missing one is logged and drawn without).
	CPrimitiveEntity(CObjectType* type, CGraphics& graphics, const std::string& name, const SVector3& position, float sizeX, float sizeY);
	~CPrimitiveEntity() override;
	CPrimitiveEntity(const CPrimitiveEntity&) = delete;
	CPrimitiveEntity& operator=(const CPrimitiveEntity&) = delete;

	// The primitive through the effect's first valid technique, or by its vertex format without an effect.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t frame) override;
	// Never hit.
	float HitTest(float, float, const SMatrix*, const SVector3&, bool) override { return -1.0f; }
	const std::string& GetName() const override { return m_Name; }

	const CTexturedPrimitive* GetPrimitive() const { return m_Primitive; }
	CShaderEffect* GetEffect() const { return m_Effect.Get(); }
	int GetBumpSlot() const { return m_BumpSlot; }
	const SVector3& GetPosition() const { return m_Position; }
	float GetSizeX() const { return m_SizeX; }
	float GetSizeY() const { return m_SizeY; }

private:
	void BindEffectTextures();
	void DrawWithEffect(CRenderDevice& device, const SMatrix& world);

	CTextureManager& m_Textures;
	CTexturedPrimitive* m_Primitive = nullptr;
	SVector3 m_Position;
	float m_SizeX;
	float m_SizeY;
	std::string m_Name;
	CResourceRef<CShaderEffect> m_Effect;
	int m_BumpSlot = -1;
};
