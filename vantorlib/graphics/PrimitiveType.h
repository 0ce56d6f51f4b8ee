// The gfx type "primitiveType": a textured shape placed in the map's scene, such as a patch of water.
#pragma once

#include <string>
#include <vector>

#include "graphics/ObjectType.h"

class CPrimitiveType : public CObjectType
{
public:
	// The type factory's maker of "primitiveType".
	static CGfxType* Make(CGraphics& graphics);
	explicit CPrimitiveType(CGraphics& graphics) : m_Graphics(graphics) {}

	// "textureFile", "size" (width and height) and "position" (x, y and z), then the gfx type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// One reference to the texture, kept by name.
	void Load(CGraphics* graphics) override;
	void Unload(CGraphics* graphics) override;
	// A primitive entity of the texture, size and position.
	CRenderObject* CreateInstance() override;

	const std::string& GetTextureFile() const { return m_TextureFile; }
	// The listed value, 0 where the list is short.
	float GetSize(size_t index) const { return index < m_Size.size() ? m_Size[index] : 0.0f; }
	float GetPosition(size_t index) const { return index < m_Position.size() ? m_Position[index] : 0.0f; }

private:
	CGraphics& m_Graphics;
	std::string m_TextureFile;
	std::vector<float> m_Size;
	std::vector<float> m_Position;
};
