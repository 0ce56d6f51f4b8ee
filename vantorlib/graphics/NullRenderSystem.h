// The graphics system without graphics: one adapter, no display modes, and devices that draw nothing.
#pragma once

#include "graphics/RenderSystem.h"

class CNullRenderSystem : public CRenderSystem
{
public:
	uint32_t GetAdapterCount() const override { return 1; }
	RenderResult GetAdapterIdentifier(uint32_t adapter, SAdapterIdentifier& identifier) const override;
	uint32_t GetAdapterModeCount(uint32_t, EFormat) const override { return 0; }
	RenderResult EnumAdapterModes(uint32_t, EFormat, uint32_t, SDisplayModeInfo&) const override { return RESULT_INVALID_CALL; }
	RenderResult GetAdapterDisplayMode(uint32_t adapter, SDisplayModeInfo& info) const override;
	// The formats the null device makes: any colour format, and depth formats for depth buffers.
	RenderResult CheckDeviceFormat(uint32_t adapter, EDeviceType type, EFormat adapterFormat, uint32_t usage, EResourceType resource,
		EFormat format) const override;
	RenderResult CheckDeviceMultiSampleType(uint32_t, EDeviceType, EFormat, bool, uint32_t, uint32_t*) const override
	{
		return RESULT_NOT_AVAILABLE;
	}
	RenderResult GetDeviceCaps(uint32_t adapter, EDeviceType type, SDeviceCaps& caps) const override;
	RenderResult CreateDevice(uint32_t adapter, EDeviceType type, uint32_t behaviourFlags, const SPresentParameters& parameters,
		std::unique_ptr<CRenderDevice>& device) override;

	// Whether a resource of that usage can take the format, as the null device makes them.
	static bool IsFormatMade(uint32_t usage, EFormat format);
};
