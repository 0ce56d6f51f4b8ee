/*
 * Creates a 2D texture name, gives it one surface per mip level and defines each level's image in
 * OpenGL. The levels share the texture's name and its alive flag, and the texture deletes the name
 * at the end.
 */
#include "platform/GlTexture.h"

#include "platform/GlFormat.h"
#include "platform/GlSurface.h"

CGlTexture* CGlTexture::Create(const SSurfaceDesc& top, uint32_t levels, std::shared_ptr<const bool> alive)
{
	SGlFormat format;
	if (!GetGlFormat(top.format, format) || ((top.usage & USAGE_RENDERTARGET) != 0 && !format.renderable))
		return nullptr;
	// A depth texture is a depth buffer shaders can read: one level, made for depth.
	const bool depthUsage = (top.usage & USAGE_DEPTHSTENCIL) != 0;
	// Depth usage and a depth format must match, in both directions.
	if (format.depth != depthUsage || (format.depth && levels != 1))
		return nullptr;
	GLuint name = 0;
	glGenTextures(1, &name);
	CGlTexture* texture = new CGlTexture(name, alive);
	// A level count of 0 is replaced by the count worked out from the top size.
	const uint32_t count = levels == 0 ? CountLevels(top.width, top.height) : levels;
	ClearGlErrors();
	glActiveTexture(CGlSurface::UPLOAD_UNIT);
	glBindTexture(GL_TEXTURE_2D, name);
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	for (uint32_t level = 0; level < count; ++level)
	{
		auto surface = std::make_unique<CGlSurface>(texture, LevelDesc(top, level), format, name, GL_TEXTURE_2D, static_cast<GLint>(level), alive);
		surface->DefineImage();
		texture->AddLevel(std::move(surface));
	}
	// Errors were cleared before the first level, so a failure found here comes from this texture.
	// Releasing it also disposes of the name.
	if (!FinishGlTexture(GL_TEXTURE_2D, count, format))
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
