// The gfx type "mapinfo": a texture and a scale for the information the map shows over a province, drawn by the
// map with the shared "MapInfo" effect of "gfx/FX/mapinfo.fx".
#pragma once

#include "graphics/ObjectType.h"

class CMapInfoType : public CObjectType
{
public:
	// The type factory's maker of "mapinfo".
	static CGfxType* Make(CGraphics& graphics);

	explicit CMapInfoType(CGraphics& graphics)
		: m_Graphics(graphics)
	{
	}

	// "textureFile" (its texture is taken at once) and "scale" (a decimal), then the gfx type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The shared effect, made the first time any map info type loads; it stays loaded.
	void Load(CGraphics* graphics) override;
	void Unload(CGraphics*) override {}
	// A map info entity, which draws nothing itself.
	CRenderObject* CreateInstance() override;
	// Map info types always answer true: the map asks before drawing its information.
	virtual bool IsMapInfo() const { return true; }

	int GetTextureSlot() const { return m_TextureSlot; }
	float GetScale() const { return m_Scale; }
	// The effect manager's index of "MapInfo"; -1 before the type loads.
	int GetEffectIndex() const { return m_EffectIndex; }

private:
	CGraphics& m_Graphics;
	int m_TextureSlot = -1;
	float m_Scale = 1.0f;
	int m_EffectIndex = -1;
};
