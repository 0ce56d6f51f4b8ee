// The gfx type "maskedShieldType": a country's flag seen through a mask inside a frame, a clickable interface picture.
//
// The frame texture gives the shield its size; the mask, centred in it, is the part through which the flag shows. The
// flag is a cell of the flag atlas, or a texture of its own.
#pragma once

#include <string>

#include "graphics/SpriteType.h"

class CFlagTextureMap;

class CMaskedShieldType : public CSpriteType
{
public:
	CMaskedShieldType(CGraphics& graphics, CFlagTextureMap* flagMap);
	// Gives both textures back.
	~CMaskedShieldType() override;

	// "textureFile1" (the frame), "textureFile2" (the mask) and "effectFile", then the sprite type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Both textures with their sizes, the effect and its parameters.
	void Load(CGraphics* graphics) override;
	// The shield keeps its textures from its load to its end: showing an object only counts.
	void AddRef() override;
	void Release() override;

	// Strictly inside the frame at the corner.
	bool IsInside(int16_t x, int16_t y, int16_t cornerX, int16_t cornerY, float scale) const override;
	// The frame's size.
	void GetTextureSize(int& width, int& height) const override;
	// A point of the frame is solid where the mask shows the flag, else where the frame is; always clear with
	// "allwaystransparent".
	bool IsTransparentAt(int16_t x, int16_t y, int frame) const override;
	// A new CMaskedShieldObject of the type.
	CRenderObject* CreateInstance(uint32_t packedScreenSize) override;

	// The flag through the mask, centred in the frame: the flag texture's cell at FlagCoords (columns, rows, u, v) in
	// the technique of the button state.
	void DrawMaskedFlag(CRenderDevice& device, const SMatrix& world, CBaseTexture* flag, const SVector4& flagCoords, int buttonState);
	// The frame over the flag.
	void DrawFrame(CRenderDevice& device);

	int GetFrameWidth() const { return m_FrameWidth; }
	int GetFrameHeight() const { return m_FrameHeight; }
	int GetMaskWidth() const { return m_MaskWidth; }
	// The technique the last draw used.
	const std::string& GetDrawnTechnique() const { return m_DrawnTechnique; }
	CGraphics& GetGraphics() const { return m_Graphics; }

private:
	void LoadShieldEffect(CGraphics& graphics);
	CBaseTexture* Texture(int slot) const;

	CGraphics& m_Graphics;
	std::string m_MaskFile;
	std::string m_FrameFile;
	int m_MaskWidth = 0;
	int m_MaskHeight = 0;
	int m_FrameWidth = 0;
	int m_FrameHeight = 0;
	int m_OffsetX = 0;
	int m_OffsetY = 0;
	std::string m_ShieldEffectFile = "gfx/FX/maskedshield.fx";
	int m_MaskTexture = -1;
	int m_FrameTexture = -1;
	CShaderEffect* m_ShieldEffect = nullptr;
	SMatrix m_Projection;
	std::string m_DrawnTechnique;
	CFlagTextureMap* m_FlagMap;
};
