/*
 * Holds a surface's pixels in one byte array and hands out pointers into it. The constructor fixes
 * the pitch and size; LockRect checks the request and remembers its rectangle and flags, which
 * UnlockRect uses to tell a derived class what may have changed.
 */
#include "graphics/MemorySurface.h"

#include <string>

namespace
{
	bool KeepsPixels(const SSurfaceDesc& desc)
	{
		return (desc.usage & (USAGE_RENDERTARGET | USAGE_DEPTHSTENCIL)) == 0;
	}

	// Rounds up, so a partial block takes a whole one: 5 pixels need 2 blocks, 1 pixel needs 1.
	uint32_t Blocks(uint32_t pixels)
	{
		return (pixels + 3) / 4;
	}
}

CMemorySurface::CMemorySurface(CRenderResource* container, const SSurfaceDesc& desc, std::shared_ptr<CCallLog> log)
	: CSurface(container)
	, m_Desc(desc)
	, m_Log(std::move(log))
{
	const uint32_t bytes = static_cast<uint32_t>(GetFormatBytes(desc.format));
	m_Pitch = IsCompressedFormat(desc.format) ? Blocks(desc.width) * bytes : desc.width * bytes;
	if (KeepsPixels(desc))
		m_Bytes.resize(static_cast<size_t>(m_Pitch) * GetRowCount());
}

uint32_t CMemorySurface::GetRowCount() const
{
	return IsCompressedFormat(m_Desc.format) ? Blocks(m_Desc.height) : m_Desc.height;
}

RenderResult CMemorySurface::LockRect(SLockedRect& locked, const SRect* rect, uint32_t flags)
{
	if (m_Log)
		m_Log->Add("Surface.LockRect " + std::to_string(flags));
	const SRect whole{0, 0, static_cast<int32_t>(m_Desc.width), static_cast<int32_t>(m_Desc.height)};
	const SRect area = rect != nullptr ? *rect : whole;
	const bool inside = area.left >= 0 && area.top >= 0 && area.left <= area.right && area.top <= area.bottom
		&& area.right <= whole.right && area.bottom <= whole.bottom;
	const bool compressed = IsCompressedFormat(m_Desc.format);
	// One lock at a time. Only the left and top edges must lie on a block boundary; the right and
	// bottom may not, as in levels smaller than a block.
	if (m_Locked || !HasBytes() || !inside || (compressed && (area.left % 4 != 0 || area.top % 4 != 0)))
		return RESULT_INVALID_CALL;
	const uint32_t row = compressed ? static_cast<uint32_t>(area.top) / 4 : static_cast<uint32_t>(area.top);
	const uint32_t column = compressed ? static_cast<uint32_t>(area.left) / 4 : static_cast<uint32_t>(area.left);
	locked.pitch = static_cast<int32_t>(m_Pitch);
	// With 8-byte blocks and a width of 16 the pitch is 32, so left 8, top 4 is row 1, column 2,
	// at byte 48.
	locked.bits = m_Bytes.data() + static_cast<size_t>(row) * m_Pitch + column * static_cast<uint32_t>(GetFormatBytes(m_Desc.format));
	m_Locked = true;
	m_LockRect = area;
	m_LockFlags = flags;
	return RESULT_OK;
}

RenderResult CMemorySurface::UnlockRect()
{
	if (m_Log)
		m_Log->Add("Surface.UnlockRect");
	if (!m_Locked)
		return RESULT_INVALID_CALL;
	m_Locked = false;
	// A read-only lock changed nothing, so OnUnlock is not called.
	if ((m_LockFlags & LOCK_READONLY) == 0)
		OnUnlock(m_LockRect);
	return RESULT_OK;
}
