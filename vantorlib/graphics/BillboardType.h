// The gfx type "billboardType": a textured square that always faces the camera, in frames side by side on its
// texture, with an optional label in a font beside it; markers on the map.
//
// Its entities do not draw themselves: they queue up while the scene pass renders them, and the pass draws the
// queue once (DrawBillboardQueue), the squares first, then the labels.
#pragma once

#include <string>

#include "graphics/ObjectType.h"
#include "graphics/PrimitivesContainer.h"
#include "graphics/ResourceRef.h"

class CBillboardEntity;
class CFont;
class CShaderEffect;
class CTextureManager;
class CVertexDeclaration;

class CBillboardType : public CObjectType
{
public:
	// The type factory's maker of "billboardType".
	static CGfxType* Make(CGraphics& graphics);

	explicit CBillboardType(CGraphics& graphics);
	~CBillboardType() override;
	CBillboardType(const CBillboardType&) = delete;
	CBillboardType& operator=(const CBillboardType&) = delete;

	// "noOfFrames", "font", "textureFile", "effect", "effectFile", "scale", "offset", "offset2" and "font_size", then
	// the gfx type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The texture, the effect, the quad of one frame and the label font.
	void Load(CGraphics* graphics) override;
	// Gives the texture back and frees the quad.
	void Unload(CGraphics* graphics) override;
	// A billboard entity of the type.
	CRenderObject* CreateInstance() override;

	// The effect's technique "standard" with the pass's view and projection, begun with its first pass.
	void BeginDraw();
	void EndDraw();
	// Draws the entity's square facing the camera at its world position, in its frame, scale and highlight.
	virtual void DrawInstance(const CBillboardEntity& entity);
	// Whether the screen point hits a visible texel of a square drawn at the world matrix in the scale. The texel
	// is looked up in the frame before the one drawn (frame 0 for frame 0).
	virtual bool HitTest(float x, float y, const SMatrix& world, int frameIndex, float scale) const;
	// Whether the texture's texel (x, y) of the frame has alpha 0; false without a texture.
	bool IsTransparentAt(int x, int y, int frame) const;
	// Joins the queue the scene pass draws.
	virtual void QueueInstance(CBillboardEntity* entity);

	float GetScale() const { return m_Scale; }
	int GetFrameCount() const { return m_FrameCount; }
	// The width of one frame in texture coordinates.
	float GetFrameWidth() const { return m_FrameWidth; }
	float GetOffset() const { return m_Offset; }
	const SVector3& GetLabelOffset() const { return m_LabelOffset; }
	float GetFontSize() const { return m_FontSize; }
	// The label font; null without one.
	CFont* GetLabelFont() const { return m_Font; }
	int GetTexture() const { return m_Texture; }
	int GetEffectIndex() const { return m_EffectIndex; }
	CShaderEffect* GetBillboardEffect() const;

protected:
	// A type of its own kind drawn through the named effect unless its file names another.
	CBillboardType(CGraphics& graphics, const char* effect);
	// The square moved along x by the offset, turned in the screen plane by the entity's angle and facing the camera
	// at the entity's world position.
	SMatrix InstanceMatrix(const CBillboardEntity& entity) const;
	void DrawQuad();
	CGraphics& GetGraphics() const { return m_Graphics; }

private:
	void CreateQuad(CRenderDevice& device);
	// The square's world matrix at the world position of the given matrix, turned to the camera.
	SMatrix FacingMatrix(const SMatrix& world) const;
	void ReadFontSize(CScriptReader& reader);

	CGraphics& m_Graphics;
	CResourceRef<CVertexDeclaration> m_Declaration;
	int m_EffectIndex = -1;
	float m_Scale = 1.0f;
	std::string m_TextureFile;
	std::string m_Effect = "Billboard";
	std::string m_EffectFile = "gfx/FX/billboard.fx";
	int m_FrameCount = 1;
	float m_FrameWidth = 0.0f;
	float m_Offset = 0.0f;
	CPrimitivesContainer m_Quad;
	int m_Texture = -1;
	float m_FontSize = 1.0f;
	SVector3 m_LabelOffset;
	std::string m_FontName;
	CFont* m_Font = nullptr;
};
