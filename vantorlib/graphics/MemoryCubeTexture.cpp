/*
 * Builds a chain of memory surfaces for each cube face and passes locks and unlocks to the surface
 * chosen by face and level. GetFaceLevel checks both indices for the other methods, which turn its
 * null into a null surface or RESULT_INVALID_CALL.
 */
#include "graphics/MemoryCubeTexture.h"

#include "graphics/MemoryTexture.h"

CMemoryCubeTexture::CMemoryCubeTexture(const SSurfaceDesc& top, uint32_t levels, std::shared_ptr<CCallLog> log)
{
	const uint32_t count = levels == 0 ? CMemoryTexture::CountLevels(top.width, top.height) : levels;
	// Levels are appended, so each face must receive them in ascending order for the index to
	// equal the level.
	for (uint32_t face = 0; face < CUBEFACE_COUNT; ++face)
		for (uint32_t level = 0; level < count; ++level)
			AddFaceLevel(static_cast<ECubeFace>(face), std::make_unique<CMemorySurface>(this, CMemoryTexture::LevelDesc(top, level), log));
}

CMemorySurface* CMemoryCubeTexture::GetFaceLevel(ECubeFace face, uint32_t level) const
{
	return face < CUBEFACE_COUNT && level < m_Faces[face].size() ? m_Faces[face][level].get() : nullptr;
}

RenderResult CMemoryCubeTexture::GetLevelDesc(uint32_t level, SSurfaceDesc& desc) const
{
	// The constructor gives every face the same sizes, so one face answers for all.
	const CMemorySurface* surface = GetFaceLevel(CUBEFACE_POSITIVE_X, level);
	if (surface == nullptr)
		return RESULT_INVALID_CALL;
	desc = surface->GetDesc();
	return RESULT_OK;
}

CSurface* CMemoryCubeTexture::GetCubeMapSurface(ECubeFace face, uint32_t level)
{
	CMemorySurface* surface = GetFaceLevel(face, level);
	// The caller receives a reference of its own and must release it.
	if (surface != nullptr)
		surface->AddRef();
	return surface;
}

RenderResult CMemoryCubeTexture::LockRect(ECubeFace face, uint32_t level, SLockedRect& locked, const SRect* rect, uint32_t flags)
{
	CMemorySurface* surface = GetFaceLevel(face, level);
	return surface != nullptr ? surface->LockRect(locked, rect, flags) : RESULT_INVALID_CALL;
}

RenderResult CMemoryCubeTexture::UnlockRect(ECubeFace face, uint32_t level)
{
	CMemorySurface* surface = GetFaceLevel(face, level);
	return surface != nullptr ? surface->UnlockRect() : RESULT_INVALID_CALL;
}
