// A surface of the OpenGL device, rows top first in memory and in OpenGL.
//
// A level of a texture, a render target or a depth buffer of its own, or a plain surface that lives only in
// memory.
#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "graphics/MemorySurface.h"
#include "platform/GlFormat.h"

class CGlSurface : public CMemorySurface
{
public:
	// The texture unit uploads bind textures on, so that the units draws sample keep their textures.
	static constexpr GLenum UPLOAD_UNIT = GL_TEXTURE0 + 16;

	// Level level of the texture; a lock that closes hands its rectangle to OpenGL, and the first
	// level of a texture that makes its own chain builds the smaller levels again.
	CGlSurface(CRenderResource* container, const SSurfaceDesc& desc, const SGlFormat& format, GLuint texture, GLint level,
		std::shared_ptr<const bool> alive);
	// A render target with a texture of its own, a depth buffer, or a surface in memory, by the
	// usage of desc; null when OpenGL refuses it.
	static CGlSurface* Create(const SSurfaceDesc& desc, std::shared_ptr<const bool> alive);
	~CGlSurface() override;

	// The texture and level a colour surface lies in; 0 for depth buffers and memory surfaces.
	GLuint GetTexture() const { return m_Texture; }
	GLint GetLevel() const { return m_Level; }
	GLuint GetRenderbuffer() const { return m_Renderbuffer; }
	const SGlFormat& GetFormat() const { return m_Format; }

protected:
	void OnUnlock(const SRect& rect) override;

private:
	CGlSurface(const SSurfaceDesc& desc, const SGlFormat& format, std::shared_ptr<const bool> alive);

	SGlFormat m_Format;
	GLuint m_Texture = 0;
	GLint m_Level = 0;
	GLuint m_Renderbuffer = 0;
	// Whether the texture or render buffer is this surface's own to delete.
	bool m_Owner = false;
	std::shared_ptr<const bool> m_Alive;
};
