// The gfx type "textSpriteType": a framed texture with a label, drawn through the button effect by its text sprite objects.
#pragma once

#include <string>

#include "graphics/2DGfxType.h"

class CTextSpriteType : public C2DGfxType
{
public:
	// A type read from a ".gfx" block; the on-demand form gives it the name and the defaults.
	explicit CTextSpriteType(CGraphics& graphics);
	CTextSpriteType(const std::string& name, CGraphics& graphics);
	~CTextSpriteType() override;
	// The type factory's maker of "textSpriteType".
	static CGfxType* Make(CGraphics& graphics);

	// "noOfFrames", "textureFile", "defaultAnimationTime", "effectFile" and "clicksound", then the gfx type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Loads the effect file under the key "ButtonEffect"; with "norefcount" also the texture.
	void Load(CGraphics* graphics) override;
	void Unload(CGraphics* graphics) override;

	// The objects test their own points; the type answers no.
	bool IsInside(int16_t, int16_t, int16_t, int16_t, float) const override { return false; }
	void GetTextureSize(int& width, int& height) const override;
	bool IsTransparentAt(int16_t, int16_t, int) const override { return false; }
	// A new CTextSpriteObject of the type.
	CRenderObject* CreateInstance(uint32_t packedScreenSize) override;

	// The 1-based effect index; 0 when the type names no effect file.
	int GetEffectIndex() const { return m_EffectIndex; }
	uint32_t GetFrameCount() const { return m_FrameCount; }
	const std::string& GetTextureFile() const { return m_TextureFile; }
	const std::string& GetEffectFile() const { return m_EffectFile; }
	const std::string& GetClickSound() const { return m_ClickSound; }
	float GetDefaultAnimationTime() const { return m_DefaultAnimationTime; }
	int GetTexture() const { return m_Texture; }
	CGraphics& GetGraphics() const { return m_Graphics; }

private:
	void ReleaseTexture();

	uint32_t m_FrameCount = 1;
	std::string m_TextureFile;
	float m_DefaultAnimationTime = 1.0f;
	std::string m_EffectFile;
	std::string m_ClickSound;
	int m_Texture = -1;
	int m_EffectIndex = 0;
	CGraphics& m_Graphics;
};
