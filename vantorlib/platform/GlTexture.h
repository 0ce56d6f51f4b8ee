// A texture of the OpenGL device with its levels, kept in memory as well and handed to OpenGL as each lock closes.
#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "graphics/MemoryTexture.h"

class CGlTexture : public CMemoryTexture
{
public:
	// top describes level 0, levels 0 the whole chain; null when OpenGL cannot keep the format or the size.
	static CGlTexture* Create(const SSurfaceDesc& top, uint32_t levels, std::shared_ptr<const bool> alive);
	~CGlTexture() override;

	GLuint GetName() const { return m_Name; }

private:
	CGlTexture(GLuint name, std::shared_ptr<const bool> alive) : m_Name(name), m_Alive(std::move(alive)) {}

	GLuint m_Name;
	std::shared_ptr<const bool> m_Alive;
};
