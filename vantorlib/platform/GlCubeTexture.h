// A cube texture of the OpenGL device, its faces kept in memory as well and handed to OpenGL as each lock closes.
#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "graphics/MemoryCubeTexture.h"

class CGlCubeTexture : public CMemoryCubeTexture
{
public:
	// top describes level 0 of each face, levels 0 the whole chain; null when OpenGL cannot keep the
	// format or the size. Cube textures are not drawn into.
	static CGlCubeTexture* Create(const SSurfaceDesc& top, uint32_t levels, std::shared_ptr<const bool> alive);
	~CGlCubeTexture() override;

	GLuint GetName() const { return m_Name; }

private:
	CGlCubeTexture(GLuint name, std::shared_ptr<const bool> alive) : m_Name(name), m_Alive(std::move(alive)) {}

	GLuint m_Name;
	std::shared_ptr<const bool> m_Alive;
};
