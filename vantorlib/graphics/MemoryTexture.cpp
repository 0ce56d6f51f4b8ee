/*
 * Builds a chain of memory surfaces, each half the size of the one before, and passes locks and
 * unlocks to the level asked for. GetLevel does the range check for the other methods, which
 * answer a missing level with null or RESULT_INVALID_CALL.
 */
#include "graphics/MemoryTexture.h"

#include <algorithm>

CMemoryTexture::CMemoryTexture(const SSurfaceDesc& top, uint32_t levels, std::shared_ptr<CCallLog> log)
{
	const uint32_t count = levels == 0 ? CountLevels(top.width, top.height) : levels;
	for (uint32_t level = 0; level < count; ++level)
		AddLevel(std::make_unique<CMemorySurface>(this, LevelDesc(top, level), log));
}

uint32_t CMemoryTexture::CountLevels(uint32_t width, uint32_t height)
{
	uint32_t levels = 1;
	// The longer side decides the length: 8 x 2 runs through 8, 4, 2 and 1, which makes 4 levels.
	for (uint32_t side = std::max(width, height); side > 1; side /= 2)
		++levels;
	return levels;
}

SSurfaceDesc CMemoryTexture::LevelDesc(const SSurfaceDesc& top, uint32_t level)
{
	SSurfaceDesc desc = top;
	// The shorter side reaches zero first and is held at 1: level 2 of 8 x 2 is 2 x 1.
	desc.width = std::max(1u, top.width >> level);
	desc.height = std::max(1u, top.height >> level);
	return desc;
}

CMemorySurface* CMemoryTexture::GetLevel(uint32_t level) const
{
	return level < m_Levels.size() ? m_Levels[level].get() : nullptr;
}

RenderResult CMemoryTexture::GetLevelDesc(uint32_t level, SSurfaceDesc& desc) const
{
	const CMemorySurface* surface = GetLevel(level);
	if (surface == nullptr)
		return RESULT_INVALID_CALL;
	desc = surface->GetDesc();
	return RESULT_OK;
}

CSurface* CMemoryTexture::GetSurfaceLevel(uint32_t level)
{
	CMemorySurface* surface = GetLevel(level);
	// The reference belongs to the caller, who must release it; the surface counts it on this
	// texture.
	if (surface != nullptr)
		surface->AddRef();
	return surface;
}

RenderResult CMemoryTexture::LockRect(uint32_t level, SLockedRect& locked, const SRect* rect, uint32_t flags)
{
	CMemorySurface* surface = GetLevel(level);
	return surface != nullptr ? surface->LockRect(locked, rect, flags) : RESULT_INVALID_CALL;
}

RenderResult CMemoryTexture::UnlockRect(uint32_t level)
{
	CMemorySurface* surface = GetLevel(level);
	return surface != nullptr ? surface->UnlockRect() : RESULT_INVALID_CALL;
}
