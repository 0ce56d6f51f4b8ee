// A volume texture of the OpenGL device, its levels kept in memory as well and handed to OpenGL as each lock closes.
#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "graphics/MemoryVolumeTexture.h"
#include "platform/GlFormat.h"

class CGlVolumeTexture : public CMemoryVolumeTexture
{
public:
	// top describes level 0, levels 0 the whole chain; null when OpenGL cannot keep the format or the
	// size. Block-compressed volumes and volumes drawn into are not kept.
	static CGlVolumeTexture* Create(const SVolumeDesc& top, uint32_t levels, std::shared_ptr<const bool> alive);
	~CGlVolumeTexture() override;

	GLuint GetName() const { return m_Name; }

protected:
	void OnUnlock(uint32_t level, const SVolumeBox& box) override;

private:
	CGlVolumeTexture(const SVolumeDesc& top, uint32_t levels, const SGlFormat& format, std::shared_ptr<const bool> alive);

	SGlFormat m_Format;
	GLuint m_Name = 0;
	std::shared_ptr<const bool> m_Alive;
};
