// A cube texture whose faces live in memory.
//
// The cube textures of the null and recording devices, and the base of a device's cube textures, which keep their
// faces' pixels to hand to the graphics card.
#pragma once

#include <memory>
#include <vector>

#include "graphics/CallLog.h"
#include "graphics/CubeTexture.h"
#include "graphics/MemorySurface.h"

class CMemoryCubeTexture : public CCubeTexture
{
public:
	// top describes level 0 of every face, whose width is the edge; levels 0 makes the whole chain down to 1 x 1.
	CMemoryCubeTexture(const SSurfaceDesc& top, uint32_t levels, std::shared_ptr<CCallLog> log);

	uint32_t GetLevelCount() const override { return static_cast<uint32_t>(m_Faces[0].size()); }
	RenderResult GetLevelDesc(uint32_t level, SSurfaceDesc& desc) const override;
	CSurface* GetCubeMapSurface(ECubeFace face, uint32_t level) override;
	RenderResult LockRect(ECubeFace face, uint32_t level, SLockedRect& locked, const SRect* rect, uint32_t flags) override;
	RenderResult UnlockRect(ECubeFace face, uint32_t level) override;

protected:
	// A texture that adds its faces' levels itself, each face in level order.
	CMemoryCubeTexture() = default;
	void AddFaceLevel(ECubeFace face, std::unique_ptr<CMemorySurface> level) { m_Faces[face].push_back(std::move(level)); }
	CMemorySurface* GetFaceLevel(ECubeFace face, uint32_t level) const;

private:
	std::vector<std::unique_ptr<CMemorySurface>> m_Faces[CUBEFACE_COUNT];
};
