// A volume texture whose levels live in memory, slices front first and rows top first.
//
// The volume textures of the null and recording devices, and the base of a device's volume textures, which keep
// their levels' voxels to hand to the graphics card.
#pragma once

#include <memory>
#include <vector>

#include "graphics/CallLog.h"
#include "graphics/VolumeTexture.h"

class CMemoryVolumeTexture : public CVolumeTexture
{
public:
	// top describes level 0; levels 0 makes the whole chain down to 1 x 1 x 1.
	CMemoryVolumeTexture(const SVolumeDesc& top, uint32_t levels, std::shared_ptr<CCallLog> log);

	uint32_t GetLevelCount() const override { return static_cast<uint32_t>(m_Levels.size()); }
	RenderResult GetLevelDesc(uint32_t level, SVolumeDesc& desc) const override;
	RenderResult LockBox(uint32_t level, SLockedBox& locked, const SVolumeBox* box, uint32_t flags) override;
	RenderResult UnlockBox(uint32_t level) override;

	// How many levels a chain from that size down to 1 x 1 x 1 has.
	static uint32_t CountLevels(uint32_t width, uint32_t height, uint32_t depth);
	// The description of a level of the chain.
	static SVolumeDesc LevelDesc(const SVolumeDesc& top, uint32_t level);

protected:
	// The bytes of a level: a slice of rows after the other; null for a level the texture lacks.
	const uint8_t* GetLevelBytes(uint32_t level) const;
	// The bytes from one row (of pixels, or of 4 x 4 blocks) to the next, and from one slice to the next.
	uint32_t GetRowPitch(uint32_t level) const { return m_Levels[level].rowPitch; }
	uint32_t GetSlicePitch(uint32_t level) const { return m_Levels[level].slicePitch; }
	// A lock that may have written the box has closed.
	virtual void OnUnlock(uint32_t, const SVolumeBox&) {}

private:
	struct SLevel
	{
		SVolumeDesc desc;
		uint32_t rowPitch = 0;
		uint32_t slicePitch = 0;
		std::vector<uint8_t> bytes;
		bool locked = false;
		SVolumeBox box;
		uint32_t flags = 0;
	};

	std::vector<SLevel> m_Levels;
	std::shared_ptr<CCallLog> m_Log;
};
