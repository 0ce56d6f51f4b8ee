// The gfx type "arrowType": how movement and attack arrows on the map look (head and body textures, two colours, sizes
// and the arrow effect). It draws nothing itself; the map's arrows read it and draw with its effect.
#pragma once

#include <string>

#include "graphics/Color.h"
#include "graphics/ObjectType.h"

class CShaderEffect;

class CArrowType : public CObjectType
{
public:
	// The type factory's maker of "arrowType".
	static CGfxType* Make(CGraphics& graphics);

	// "height", "textureFile", "size", "color", "endAt", "effect", "heading", "type", "bodytexture" and "colortwo",
	// then the gfx type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// One reference to each texture; the effect file under "ArrowEffect:" and its name when the type names one.
	void Load(CGraphics* graphics) override;
	// Gives both texture references back; the effect stays loaded.
	void Unload(CGraphics* graphics) override;

	float GetSize() const { return m_Size; }
	float GetEndAt() const { return m_EndAt; }
	float GetHeight() const { return m_Height; }
	float GetHeading() const { return m_Heading; }
	int GetArrowKind() const { return m_Kind; }
	const CColor& GetColor() const { return m_Color; }
	const CColor& GetColorTwo() const { return m_ColorTwo; }
	const std::string& GetTextureFile() const { return m_TextureFile; }
	const std::string& GetBodyTextureFile() const { return m_BodyTextureFile; }
	int GetTexture() const { return m_Texture; }
	int GetBodyTexture() const { return m_BodyTexture; }
	// -1 without "effect"; 0 when the effect could not be made.
	int GetEffectIndex() const { return m_EffectIndex; }
	CShaderEffect* GetArrowEffect() const { return m_Effect; }

private:
	float m_Size = 0.0f;
	float m_EndAt = 1.0f;
	std::string m_TextureFile;
	int m_Texture = -1;
	CColor m_Color;
	CColor m_ColorTwo;
	float m_Height = 0.0f;
	int m_Kind = 0;
	float m_Heading = 0.2f;
	std::string m_BodyTextureFile;
	int m_BodyTexture = -1;
	std::string m_EffectFile;
	CShaderEffect* m_Effect = nullptr;
	int m_EffectIndex = -1;
};
