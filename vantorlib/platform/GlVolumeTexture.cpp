/*
 * Holds a 3D texture twice, as levels in memory and as an OpenGL texture. Create uploads every
 * level once from memory, and afterwards OnUnlock sends only the box that was locked. Both bind on
 * the upload unit, which leaves the textures bound for drawing alone.
 */
#include "platform/GlVolumeTexture.h"

#include "platform/GlSurface.h"

CGlVolumeTexture::CGlVolumeTexture(const SVolumeDesc& top, uint32_t levels, const SGlFormat& format, std::shared_ptr<const bool> alive)
	: CMemoryVolumeTexture(top, levels, nullptr)
	, m_Format(format)
	, m_Alive(std::move(alive))
{
	glGenTextures(1, &m_Name);
}

CGlVolumeTexture* CGlVolumeTexture::Create(const SVolumeDesc& top, uint32_t levels, std::shared_ptr<const bool> alive)
{
	SGlFormat format;
	// Refused before any OpenGL name exists, so there is nothing to clean up.
	if (!GetGlFormat(top.format, format) || format.depth || format.compressed || (top.usage & USAGE_RENDERTARGET) != 0)
		return nullptr;
	CGlVolumeTexture* texture = new CGlVolumeTexture(top, levels, format, std::move(alive));
	ClearGlErrors();
	glActiveTexture(CGlSurface::UPLOAD_UNIT);
	glBindTexture(GL_TEXTURE_3D, texture->m_Name);
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	// The base class has already worked out the levels, so a request for 0 levels arrives here as
	// the real count.
	for (uint32_t level = 0; level < texture->GetLevelCount(); ++level)
	{
		SVolumeDesc desc;
		texture->GetLevelDesc(level, desc);
		glTexImage3D(GL_TEXTURE_3D, static_cast<GLint>(level), static_cast<GLint>(format.internalFormat), static_cast<GLsizei>(desc.width),
			static_cast<GLsizei>(desc.height), static_cast<GLsizei>(desc.depth), 0, format.format, format.type, texture->GetLevelBytes(level));
	}
	if (!FinishGlTexture(GL_TEXTURE_3D, texture->GetLevelCount(), format))
	{
		// Leaves the deletion of the name to the destructor.
		texture->Release();
		return nullptr;
	}
	return texture;
}

CGlVolumeTexture::~CGlVolumeTexture()
{
	if (*m_Alive)
		glDeleteTextures(1, &m_Name);
}

// The right, bottom and back edges of the box are exclusive: its size is the plain difference of
// the edges.
void CGlVolumeTexture::OnUnlock(uint32_t level, const SVolumeBox& box)
{
	SVolumeDesc desc;
	GetLevelDesc(level, desc);
	const uint32_t bytes = static_cast<uint32_t>(GetFormatBytes(desc.format));
	glActiveTexture(CGlSurface::UPLOAD_UNIT);
	glBindTexture(GL_TEXTURE_3D, m_Name);
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	// Row length is in pixels and image height in rows. With 4-byte pixels, a row pitch of 256 and
	// a slice pitch of 8192, they become 64 and 32, which lets OpenGL step through the full level
	// while reading only the box.
	glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(GetRowPitch(level) / bytes));
	glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, static_cast<GLint>(GetSlicePitch(level) / GetRowPitch(level)));
	// With the same pitches, a box at front 2, top 4, left 8 starts at 2 * 8192 + 4 * 256 + 8 * 4
	// = 17440 bytes.
	const uint8_t* first = GetLevelBytes(level) + static_cast<size_t>(box.front) * GetSlicePitch(level)
		+ static_cast<size_t>(box.top) * GetRowPitch(level) + static_cast<size_t>(box.left) * bytes;
	glTexSubImage3D(GL_TEXTURE_3D, static_cast<GLint>(level), static_cast<GLint>(box.left), static_cast<GLint>(box.top),
		static_cast<GLint>(box.front), static_cast<GLsizei>(box.right - box.left), static_cast<GLsizei>(box.bottom - box.top),
		static_cast<GLsizei>(box.back - box.front), m_Format.format, m_Format.type, first);
	// Back to 0, which means tightly packed, because these settings outlive the call and would
	// distort other uploads.
	glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
	glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, 0);
}
