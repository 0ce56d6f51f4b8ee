// The gfx type "progressbartype": a rectangle whose effect fills it from 0 to 100 per cent between two colours, over
// one texture and filled with another, or untextured when either texture is missing.
#pragma once

#include <cstdint>
#include <string>

#include "core/Matrix.h"
#include "graphics/2DGfxType.h"
#include "graphics/Color.h"
#include "graphics/EffectQuad.h"

class CProgressBarType : public C2DGfxType
{
public:
	explicit CProgressBarType(CGraphics& graphics);
	~CProgressBarType() override;
	CProgressBarType(const CProgressBarType&) = delete;
	CProgressBarType& operator=(const CProgressBarType&) = delete;
	// The type factory's maker of "progressbartype".
	static CGfxType* Make(CGraphics& graphics);

	// "textureFile1", "textureFile2", "size", "color", "effectFile", "horizontal", "colortwo" and "allwaystransparent",
	// then the gfx type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Loads the effect and the textures and builds the quad.
	void Load(CGraphics* graphics) override;
	// Gives the textures back.
	void Unload(CGraphics* graphics) override;

	// The bar's rectangle at the corner, all four edges outside.
	bool IsInside(int16_t x, int16_t y, int16_t cornerX, int16_t cornerY, float scale) const override;
	// The bar's size.
	void GetTextureSize(int& width, int& height) const override;
	bool IsTransparentAt(int16_t, int16_t, int) const override { return m_AlwaysTransparent; }
	// A new CProgressBarObject with the type's colours.
	CRenderObject* CreateInstance(uint32_t packedScreenSize) override;

	// Draws the bar with the matrix, filled to the progress (0 to 100) from the first colour towards the second;
	// without the effect nothing, logged once.
	void DrawBar(const SMatrix& world, uint16_t progress, const CColor& first, const CColor& second);
	// The technique a draw takes: "ColorProgress" with both textures, else "tec0".
	const char* GetTechniqueForDraw() const;

	bool IsAlwaysTransparent() const { return m_AlwaysTransparent; }
	void SetAlwaysTransparent() { m_AlwaysTransparent = true; }
	const CColor& GetColor() const { return m_Color; }
	const CColor& GetColorTwo() const { return m_ColorTwo; }
	float GetUScale() const { return m_UScale; }
	float GetVScale() const { return m_VScale; }
	const CEffectQuad::SVertex* GetQuad() const { return m_Quad.GetVertices(); }

private:
	CGraphics& m_Graphics;
	std::string m_EffectFile;
	CColor m_Color;
	CColor m_ColorTwo;
	std::string m_TextureFile1;
	std::string m_TextureFile2;
	int m_Texture1 = -1;
	int m_Texture2 = -1;
	int m_Width = 0;
	int m_Height = 0;
	bool m_Horizontal = true;
	CEffectQuad m_Quad{"progressbar", "Progress bar"};
	float m_UScale = 1.0f;
	float m_VScale = 1.0f;
	bool m_AlwaysTransparent = false;
};
