// A texture whose levels live in memory.
//
// The textures of the null and recording devices, and the base of a device's textures, which keep their levels'
// pixels to hand to the graphics card.
#pragma once

#include <memory>
#include <vector>

#include "graphics/CallLog.h"
#include "graphics/MemorySurface.h"
#include "graphics/Texture.h"

class CMemoryTexture : public CTexture
{
public:
	// top describes level 0; levels 0 makes the whole chain down to 1 x 1.
	CMemoryTexture(const SSurfaceDesc& top, uint32_t levels, std::shared_ptr<CCallLog> log);

	uint32_t GetLevelCount() const override { return static_cast<uint32_t>(m_Levels.size()); }
	RenderResult GetLevelDesc(uint32_t level, SSurfaceDesc& desc) const override;
	CSurface* GetSurfaceLevel(uint32_t level) override;
	RenderResult LockRect(uint32_t level, SLockedRect& locked, const SRect* rect, uint32_t flags) override;
	RenderResult UnlockRect(uint32_t level) override;

	// How many levels a chain from that size down to 1 x 1 has.
	static uint32_t CountLevels(uint32_t width, uint32_t height);
	// The description of a level of the chain.
	static SSurfaceDesc LevelDesc(const SSurfaceDesc& top, uint32_t level);

protected:
	// A texture that adds its levels itself.
	CMemoryTexture() = default;
	void AddLevel(std::unique_ptr<CMemorySurface> level) { m_Levels.push_back(std::move(level)); }
	CMemorySurface* GetLevel(uint32_t level) const;

private:
	std::vector<std::unique_ptr<CMemorySurface>> m_Levels;
};
