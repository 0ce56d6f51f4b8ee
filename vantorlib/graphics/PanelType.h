// The gfx type "panelType": an object type naming one texture, held while the type is loaded; its instances are
// camera-facing panels.
#pragma once

#include <string>

#include "graphics/ObjectType.h"

class CPanelType : public CObjectType
{
public:
	// The type factory's maker of "panelType".
	static CGfxType* Make(CGraphics& graphics);
	explicit CPanelType(CGraphics& graphics) : m_Graphics(graphics) {}

	// "textureFile", then the gfx type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// One reference to the texture each, kept by name.
	void Load(CGraphics* graphics) override;
	void Unload(CGraphics* graphics) override;
	// A panel entity showing the texture.
	CRenderObject* CreateInstance() override;

	const std::string& GetTextureFile() const { return m_TextureFile; }

private:
	CGraphics& m_Graphics;
	std::string m_TextureFile;
};
