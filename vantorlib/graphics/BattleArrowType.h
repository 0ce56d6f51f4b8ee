// The gfx type "battlearrow": the look of the arrows of battles and movements on the map (textures, length, width,
// fading and texture repeat). All battle arrow types draw with the one "BattleArrow" effect.
#pragma once

#include <string>

#include "graphics/ObjectType.h"
#include "graphics/ResourceRef.h"

class CBattleArrowEntity;
class CShaderEffect;
class CVertexDeclaration;

class CBattleArrowType : public CObjectType
{
public:
	// The type factory's maker of "battlearrow".
	static CGfxType* Make(CGraphics& graphics);

	explicit CBattleArrowType(CGraphics& graphics);
	~CBattleArrowType() override;

	// "textureFile" and "textureFile1" (each taken from the texture manager at once), "start", "stop", "x", "y",
	// "scale" and "textureloop" (decimals), "font" and "nofade", then the gfx type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The shared effect, loaded the first time any battle arrow type loads, and the arrows' vertex declaration.
	void Load(CGraphics* graphics) override;
	void Unload(CGraphics* graphics) override;
	// A battle arrow entity of the type.
	CRenderObject* CreateInstance() override;
	// Draws one arrow lying in the entity's x-z plane along its x axis, x long and y wide: a body in the first
	// texture repeated "textureloop" times and fading from the tail unless the type says "nofade", and a head in
	// the second texture.
	void DrawArrow(const CBattleArrowEntity& arrow);

	int GetTexture() const { return m_Texture; }
	int GetSecondTexture() const { return m_SecondTexture; }
	float GetStart() const { return m_Start; }
	float GetStop() const { return m_Stop; }
	float GetLength() const { return m_Length; }
	float GetWidth() const { return m_Width; }
	float GetScale() const { return m_Scale; }
	bool IsNoFade() const { return m_NoFade; }
	float GetTextureLoop() const { return m_TextureLoop; }
	const std::string& GetFontName() const { return m_FontName; }
	int GetEffectIndex() const { return m_EffectIndex; }

private:
	void ReadTexture(CScriptReader& reader, int& slot);
	void DrawArrowPart(CShaderEffect& effect, int texture, const void* strip);

	CGraphics& m_Graphics;
	int m_Texture = -1;
	int m_SecondTexture = -1;
	float m_Start = 5.0f;
	float m_Stop = 1.0f;
	float m_Length = 10.0f;
	float m_Width = 2.5f;
	std::string m_FontName;
	float m_Scale = 1.0f;
	bool m_NoFade = false;
	float m_TextureLoop = 0.0f;
	int m_EffectIndex = -1;
	CResourceRef<CVertexDeclaration> m_Declaration;
};
