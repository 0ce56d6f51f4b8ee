// A surface whose pixels live in memory, rows top first.
//
// The surfaces of the null and recording devices, and the copy a device keeps of a texture level or a system-
// memory surface.
#pragma once

#include <memory>
#include <vector>

#include "graphics/CallLog.h"
#include "graphics/Surface.h"

class CMemorySurface : public CSurface
{
public:
	// Render targets and depth buffers keep no pixels in memory. A level of a texture counts its
	// references on the texture.
	CMemorySurface(CRenderResource* container, const SSurfaceDesc& desc, std::shared_ptr<CCallLog> log);
	~CMemorySurface() override = default;

	SSurfaceDesc GetDesc() const override { return m_Desc; }
	RenderResult LockRect(SLockedRect& locked, const SRect* rect, uint32_t flags) override;
	RenderResult UnlockRect() override;

	// The bytes from one row (of pixels, or of 4 x 4 blocks) to the next.
	uint32_t GetPitch() const { return m_Pitch; }
	// Rows of pixels, or of blocks.
	uint32_t GetRowCount() const;
	// The pixels; empty for render targets and depth buffers.
	uint8_t* GetBytes() { return m_Bytes.data(); }
	const uint8_t* GetBytes() const { return m_Bytes.data(); }
	bool HasBytes() const { return !m_Bytes.empty(); }

protected:
	// A lock that may have written the rectangle has closed.
	virtual void OnUnlock(const SRect&) {}

private:
	SSurfaceDesc m_Desc;
	uint32_t m_Pitch = 0;
	std::vector<uint8_t> m_Bytes;
	std::shared_ptr<CCallLog> m_Log;
	bool m_Locked = false;
	SRect m_LockRect;
	uint32_t m_LockFlags = 0;
};
