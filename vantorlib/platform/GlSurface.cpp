/*
 * Keeps the pixels of a surface in memory and copies them to OpenGL when a lock closes. A surface
 * either borrows one level of a texture made elsewhere or, through Create, owns a texture or
 * renderbuffer that its destructor deletes. Depth buffers and plain memory surfaces have no
 * texture name, so closing a lock on them uploads nothing.
 */
#include "platform/GlSurface.h"

CGlSurface::CGlSurface(CRenderResource* container, const SSurfaceDesc& desc, const SGlFormat& format, GLuint texture, GLint level,
	std::shared_ptr<const bool> alive)
	: CMemorySurface(container, desc, nullptr)
	, m_Format(format)
	, m_Texture(texture)
	, m_Level(level)
	, m_Alive(std::move(alive))
{
}

// Marked as owner even for a plain memory surface; its names stay 0, so the destructor finds
// nothing to delete.
CGlSurface::CGlSurface(const SSurfaceDesc& desc, const SGlFormat& format, std::shared_ptr<const bool> alive)
	: CMemorySurface(nullptr, desc, nullptr)
	, m_Format(format)
	, m_Owner(true)
	, m_Alive(std::move(alive))
{
}

CGlSurface* CGlSurface::Create(const SSurfaceDesc& desc, std::shared_ptr<const bool> alive)
{
	SGlFormat format;
	if (!GetGlFormat(desc.format, format))
		return nullptr;
	const bool depth = (desc.usage & USAGE_DEPTHSTENCIL) != 0;
	const bool target = (desc.usage & USAGE_RENDERTARGET) != 0;
	// Depth usage and a depth format must come together, and a render target needs a format OpenGL
	// can draw into.
	if (depth != format.depth || (target && !format.renderable))
		return nullptr;
	CGlSurface* surface = new CGlSurface(desc, format, std::move(alive));
	const GLsizei width = static_cast<GLsizei>(desc.width);
	const GLsizei height = static_cast<GLsizei>(desc.height);
	// Drains errors left by earlier calls, so that the check below sees only those raised by this
	// allocation.
	while (glGetError() != GL_NO_ERROR)
		;
	if (depth)
	{
		glGenRenderbuffers(1, &surface->m_Renderbuffer);
		glBindRenderbuffer(GL_RENDERBUFFER, surface->m_Renderbuffer);
		glRenderbufferStorage(GL_RENDERBUFFER, format.internalFormat, width, height);
	}
	else if (target)
	{
		glGenTextures(1, &surface->m_Texture);
		glActiveTexture(UPLOAD_UNIT);
		glBindTexture(GL_TEXTURE_2D, surface->m_Texture);
		glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format.internalFormat), width, height, 0, format.format, format.type, nullptr);
		// With one level defined, the highest level must be 0; otherwise a mipmapping filter,
		// which is the default, would treat the texture as incomplete.
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
	}
	if (glGetError() != GL_NO_ERROR)
	{
		surface->Release();
		return nullptr;
	}
	return surface;
}

CGlSurface::~CGlSurface()
{
	// A borrowed texture name belongs to whoever passed it in and must not be deleted here.
	if (!m_Owner || !*m_Alive)
		return;
	if (m_Texture != 0)
		glDeleteTextures(1, &m_Texture);
	if (m_Renderbuffer != 0)
		glDeleteRenderbuffers(1, &m_Renderbuffer);
}

void CGlSurface::OnUnlock(const SRect& rect)
{
	if (m_Texture == 0)
		return;
	const SSurfaceDesc desc = GetDesc();
	glActiveTexture(UPLOAD_UNIT);
	glBindTexture(GL_TEXTURE_2D, m_Texture);
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	// The compressed path ignores the rectangle and sends the whole level again.
	if (m_Format.compressed)
		glCompressedTexSubImage2D(GL_TEXTURE_2D, m_Level, 0, 0, static_cast<GLsizei>(desc.width), static_cast<GLsizei>(desc.height),
			m_Format.internalFormat, static_cast<GLsizei>(GetPitch() * GetRowCount()), GetBytes());
	else
	{
		const uint32_t bytes = static_cast<uint32_t>(GetFormatBytes(desc.format));
		// OpenGL counts the row length in pixels, not bytes: a pitch of 1024 at 4 bytes a pixel
		// gives 256. For a rectangle at left 8, top 2 the source then starts at 2 * 1024 + 8 * 4 =
		// 2080 bytes.
		glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(GetPitch() / bytes));
		glTexSubImage2D(GL_TEXTURE_2D, m_Level, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, m_Format.format,
			m_Format.type, GetBytes() + static_cast<size_t>(rect.top) * GetPitch() + static_cast<size_t>(rect.left) * bytes);
		// Unpack settings belong to the context, so a row length left behind would skew later
		// uploads.
		glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
	}
	if (m_Level == 0 && (desc.usage & USAGE_AUTOGENMIPMAP) != 0)
		glGenerateMipmap(GL_TEXTURE_2D);
}
