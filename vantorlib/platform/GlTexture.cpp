#include "platform/GlTexture.h"

#include "platform/GlFormat.h"
#include "platform/GlSurface.h"

CGlTexture* CGlTexture::Create(const SSurfaceDesc& top, uint32_t levels, std::shared_ptr<const bool> alive)
{
	SGlFormat format;
	if (!GetGlFormat(top.format, format) || format.depth || ((top.usage & USAGE_RENDERTARGET) != 0 && !format.renderable))
		return nullptr;
	GLuint name = 0;
	glGenTextures(1, &name);
	CGlTexture* texture = new CGlTexture(name, alive);
	const uint32_t count = levels == 0 ? CountLevels(top.width, top.height) : levels;
	while (glGetError() != GL_NO_ERROR)
		;
	glActiveTexture(CGlSurface::UPLOAD_UNIT);
	glBindTexture(GL_TEXTURE_2D, name);
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	for (uint32_t level = 0; level < count; ++level)
	{
		auto surface = std::make_unique<CGlSurface>(texture, LevelDesc(top, level), format, name, static_cast<GLint>(level), alive);
		const SSurfaceDesc desc = surface->GetDesc();
		const GLsizei width = static_cast<GLsizei>(desc.width);
		const GLsizei height = static_cast<GLsizei>(desc.height);
		const void* pixels = surface->HasBytes() ? surface->GetBytes() : nullptr;
		if (format.compressed)
			glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), format.internalFormat, width, height, 0,
				static_cast<GLsizei>(surface->GetPitch() * surface->GetRowCount()), pixels);
		else
			glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(format.internalFormat), width, height, 0, format.format,
				format.type, pixels);
		texture->AddLevel(std::move(surface));
	}
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(count - 1));
	glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, format.swizzle);
	if (glGetError() != GL_NO_ERROR)
	{
		texture->Release();
		return nullptr;
	}
	return texture;
}

CGlTexture::~CGlTexture()
{
	if (*m_Alive)
		glDeleteTextures(1, &m_Name);
}
