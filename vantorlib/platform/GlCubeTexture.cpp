/*
 * Creates a cube texture by defining an image for each face and level, then finishing it as a
 * whole. The texture owns the GL name from the start, and deletes it only while the context lives.
 */
#include "platform/GlCubeTexture.h"

#include "graphics/MemoryTexture.h"
#include "platform/GlFormat.h"
#include "platform/GlSurface.h"

CGlCubeTexture* CGlCubeTexture::Create(const SSurfaceDesc& top, uint32_t levels, std::shared_ptr<const bool> alive)
{
	SGlFormat format;
	if (!GetGlFormat(top.format, format) || format.depth || (top.usage & USAGE_RENDERTARGET) != 0)
		return nullptr;
	GLuint name = 0;
	glGenTextures(1, &name);
	CGlCubeTexture* texture = new CGlCubeTexture(name, alive);
	// Zero levels asks for the full chain, counted from the top size.
	const uint32_t count = levels == 0 ? CMemoryTexture::CountLevels(top.width, top.height) : levels;
	ClearGlErrors();
	glActiveTexture(CGlSurface::UPLOAD_UNIT);
	glBindTexture(GL_TEXTURE_CUBE_MAP, name);
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	for (uint32_t face = 0; face < CUBEFACE_COUNT; ++face)
	{
		for (uint32_t level = 0; level < count; ++level)
		{
			// OpenGL numbers the six face targets consecutively from positive X, so the face index
			// is simply added.
			auto surface = std::make_unique<CGlSurface>(texture, CMemoryTexture::LevelDesc(top, level), format, name,
				GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, static_cast<GLint>(level), alive);
			surface->DefineImage();
			texture->AddFaceLevel(static_cast<ECubeFace>(face), std::move(surface));
		}
	}
	if (!FinishGlTexture(GL_TEXTURE_CUBE_MAP, count, format))
	{
		// Releasing the texture covers its surfaces and GL name together.
		texture->Release();
		return nullptr;
	}
	return texture;
}

CGlCubeTexture::~CGlCubeTexture()
{
	if (*m_Alive)
		glDeleteTextures(1, &m_Name);
}
