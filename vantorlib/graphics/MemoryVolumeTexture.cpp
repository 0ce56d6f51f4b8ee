/*
 * Keeps each level of a volume texture as one byte array, slice after slice and row after row
 * within a slice. The constructor works out the pitches and allocates the levels; LockBox turns a
 * box into a pointer using those pitches, and UnlockBox reports the box to OnUnlock if it may have
 * been written. Lock state is kept per level, so different levels can be locked at the same time.
 */
#include "graphics/MemoryVolumeTexture.h"

#include <algorithm>
#include <string>

namespace
{
	// Rounds up to whole blocks: 6 pixels take 2.
	uint32_t VolumeBlocks(uint32_t pixels)
	{
		return (pixels + 3) / 4;
	}

	// An empty box fails, since each start must lie strictly before its end. That also keeps the
	// starts within the level, so only the ends are compared with its size.
	bool IsBoxInsideVolume(const SVolumeBox& box, const SVolumeDesc& desc)
	{
		return box.left < box.right && box.top < box.bottom && box.front < box.back && box.right <= desc.width && box.bottom <= desc.height
			&& box.back <= desc.depth;
	}
}

CMemoryVolumeTexture::CMemoryVolumeTexture(const SVolumeDesc& top, uint32_t levels, std::shared_ptr<CCallLog> log)
	: m_Log(std::move(log))
{
	const uint32_t count = levels == 0 ? CountLevels(top.width, top.height, top.depth) : levels;
	const bool compressed = IsCompressedFormat(top.format);
	const uint32_t bytes = static_cast<uint32_t>(GetFormatBytes(top.format));
	for (uint32_t index = 0; index < count; ++index)
	{
		SLevel level;
		level.desc = LevelDesc(top, index);
		// Compression groups pixels by width and height only, so the depth counts single slices in
		// both cases.
		level.rowPitch = (compressed ? VolumeBlocks(level.desc.width) : level.desc.width) * bytes;
		level.slicePitch = level.rowPitch * (compressed ? VolumeBlocks(level.desc.height) : level.desc.height);
		level.bytes.resize(static_cast<size_t>(level.slicePitch) * level.desc.depth);
		m_Levels.push_back(std::move(level));
	}
}

uint32_t CMemoryVolumeTexture::CountLevels(uint32_t width, uint32_t height, uint32_t depth)
{
	uint32_t levels = 1;
	for (uint32_t side = std::max({width, height, depth}); side > 1; side /= 2)
		++levels;
	return levels;
}

SVolumeDesc CMemoryVolumeTexture::LevelDesc(const SVolumeDesc& top, uint32_t level)
{
	SVolumeDesc desc = top;
	// Each side halves on its own and stops at 1: level 2 of 8 x 4 x 2 is 2 x 1 x 1.
	desc.width = std::max(1u, top.width >> level);
	desc.height = std::max(1u, top.height >> level);
	desc.depth = std::max(1u, top.depth >> level);
	return desc;
}

const uint8_t* CMemoryVolumeTexture::GetLevelBytes(uint32_t level) const
{
	return level < m_Levels.size() ? m_Levels[level].bytes.data() : nullptr;
}

RenderResult CMemoryVolumeTexture::GetLevelDesc(uint32_t level, SVolumeDesc& desc) const
{
	if (level >= m_Levels.size())
		return RESULT_INVALID_CALL;
	desc = m_Levels[level].desc;
	return RESULT_OK;
}

RenderResult CMemoryVolumeTexture::LockBox(uint32_t level, SLockedBox& locked, const SVolumeBox* box, uint32_t flags)
{
	// Logged before the checks, so refused calls appear in the log too.
	if (m_Log)
		m_Log->Add("Volume.LockBox " + std::to_string(level) + " " + std::to_string(flags));
	if (level >= m_Levels.size())
		return RESULT_INVALID_CALL;
	SLevel& target = m_Levels[level];
	const SVolumeBox area = box != nullptr ? *box : SVolumeBox{0, 0, target.desc.width, target.desc.height, 0, target.desc.depth};
	const bool compressed = IsCompressedFormat(target.desc.format);
	// Front needs no alignment, because a block lies within one slice.
	if (target.locked || !IsBoxInsideVolume(area, target.desc) || (compressed && (area.left % 4 != 0 || area.top % 4 != 0)))
		return RESULT_INVALID_CALL;
	const uint32_t row = compressed ? area.top / 4 : area.top;
	const uint32_t column = compressed ? area.left / 4 : area.left;
	locked.rowPitch = static_cast<int32_t>(target.rowPitch);
	locked.slicePitch = static_cast<int32_t>(target.slicePitch);
	// For 4-byte pixels at 8 x 4 x 2, the row pitch is 32 and the slice pitch 128; left 3, top 2,
	// front 1 gives 128 + 64 + 12 = 204.
	locked.bits = target.bytes.data() + static_cast<size_t>(area.front) * target.slicePitch + static_cast<size_t>(row) * target.rowPitch
		+ static_cast<size_t>(column) * static_cast<uint32_t>(GetFormatBytes(target.desc.format));
	target.locked = true;
	target.box = area;
	target.flags = flags;
	return RESULT_OK;
}

RenderResult CMemoryVolumeTexture::UnlockBox(uint32_t level)
{
	if (m_Log)
		m_Log->Add("Volume.UnlockBox " + std::to_string(level));
	// The level is checked first, so the lock flag is not read out of range.
	if (level >= m_Levels.size() || !m_Levels[level].locked)
		return RESULT_INVALID_CALL;
	SLevel& target = m_Levels[level];
	target.locked = false;
	// The box and flags are those LockBox stored; a read-only lock reports nothing.
	if ((target.flags & LOCK_READONLY) == 0)
		OnUnlock(level, target.box);
	return RESULT_OK;
}
