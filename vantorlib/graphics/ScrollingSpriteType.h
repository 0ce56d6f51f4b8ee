// The gfx type "scrollingSprite": one quad of a fixed size whose texture the effect's technique "ScrollTech" moves
// by one of a fixed number of steps per frame of the object; without a texture "tec0" draws it plain.
#pragma once

#include <cstdint>
#include <string>

#include "core/Matrix.h"
#include "graphics/2DGfxType.h"
#include "graphics/EffectQuad.h"

class CScrollingSpriteType : public C2DGfxType
{
public:
	explicit CScrollingSpriteType(CGraphics& graphics);
	~CScrollingSpriteType() override;
	CScrollingSpriteType(const CScrollingSpriteType&) = delete;
	CScrollingSpriteType& operator=(const CScrollingSpriteType&) = delete;
	// The type factory's maker of "scrollingSprite".
	static CGfxType* Make(CGraphics& graphics);

	// "effectFile", "textureFile1", "size", "step" (below 1 read as 1), "horizontal" and "allwaystransparent", then
	// the gfx type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Loads the effect and the texture and builds the quad.
	void Load(CGraphics* graphics) override;
	void Unload(CGraphics* graphics) override;

	// Strictly inside the quad at the corner.
	bool IsInside(int16_t x, int16_t y, int16_t cornerX, int16_t cornerY, float scale) const override;
	void GetTextureSize(int& width, int& height) const override { width = height = 0; }
	bool IsTransparentAt(int16_t, int16_t, int) const override { return m_AlwaysTransparent; }
	// A new CScrollingSpriteObject on the graphics object's screen.
	CRenderObject* CreateInstance(uint32_t packedScreenSize) override;

	// Draws the quad with the matrix, scrolled to the frame; without the effect nothing, logged once.
	void DrawScrolled(const SMatrix& world, int frame);
	// The scroll state of the frame: (frame - 1) / steps of the quad's u extent.
	float StateFor(int frame) const;
	// "ScrollTech" with a texture, else "tec0".
	const char* GetTechniqueForDraw() const { return m_TextureSlot < 0 ? "tec0" : "ScrollTech"; }

	void SetAlwaysTransparent() { m_AlwaysTransparent = true; }
	int GetSteps() const { return m_Steps; }
	// The size, packed: width low, height high.
	uint32_t GetPackedSize() const;
	const CEffectQuad::SVertex* GetQuad() const { return m_Quad.GetVertices(); }

private:
	CGraphics& m_Graphics;
	std::string m_EffectFile;
	std::string m_TextureFile;
	int m_TextureSlot = -1;
	int m_Width = 0;
	int m_Height = 0;
	int m_Steps = 1;
	bool m_Horizontal = true;
	CEffectQuad m_Quad{"scrollingsprite", "Scrolling sprite"};
	bool m_AlwaysTransparent = false;
	float m_StateScale = 1.0f;
	float m_VExtent = 1.0f;
};
