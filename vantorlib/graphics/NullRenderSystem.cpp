/*
 * Answers the engine's queries about adapters, formats and devices from fixed values, so no driver
 * is consulted. The queries here that take an adapter number check it against GetAdapterCount
 * first and leave the caller's output untouched when it is out of range. CheckDeviceFormat gets
 * its answer from IsFormatMade, and CreateDevice hands out the null device.
 */
#include "graphics/NullRenderSystem.h"

#include "graphics/NullRenderDevice.h"

RenderResult CNullRenderSystem::GetAdapterIdentifier(uint32_t adapter, SAdapterIdentifier& identifier) const
{
	if (adapter >= GetAdapterCount())
		return RESULT_INVALID_CALL;
	// Starts from a fresh identifier, so fields not set below hold defaults instead of the
	// caller's old values.
	identifier = SAdapterIdentifier();
	identifier.driver = "null";
	identifier.description = "No graphics";
	return RESULT_OK;
}

RenderResult CNullRenderSystem::GetAdapterDisplayMode(uint32_t adapter, SDisplayModeInfo& info) const
{
	if (adapter >= GetAdapterCount())
		return RESULT_INVALID_CALL;
	info = SDisplayModeInfo{1024, 768, 60, FORMAT_X8R8G8B8};
	return RESULT_OK;
}

bool CNullRenderSystem::IsFormatMade(uint32_t usage, EFormat format)
{
	// The depth usage flag picks the rule: with it just depth formats pass, without it depth and
	// index formats are refused, as is a format without a byte size.
	if ((usage & USAGE_DEPTHSTENCIL) != 0)
		return IsDepthFormat(format);
	return GetFormatBytes(format) > 0 && !IsDepthFormat(format) && !IsIndexFormat(format);
}

RenderResult CNullRenderSystem::CheckDeviceFormat(uint32_t adapter, EDeviceType, EFormat, uint32_t usage, EResourceType, EFormat format) const
{
	if (adapter >= GetAdapterCount())
		return RESULT_INVALID_CALL;
	return IsFormatMade(usage, format) ? RESULT_OK : RESULT_NOT_AVAILABLE;
}

RenderResult CNullRenderSystem::GetDeviceCaps(uint32_t adapter, EDeviceType, SDeviceCaps& caps) const
{
	if (adapter >= GetAdapterCount())
		return RESULT_INVALID_CALL;
	caps = CNullRenderDevice::GetStandardCaps();
	return RESULT_OK;
}

RenderResult CNullRenderSystem::CreateDevice(uint32_t adapter, EDeviceType, uint32_t, const SPresentParameters& parameters,
	std::unique_ptr<CRenderDevice>& device)
{
	if (adapter >= GetAdapterCount())
		return RESULT_INVALID_CALL;
	// No call log is passed. A device the caller already held is destroyed after the new one is
	// built.
	device = std::make_unique<CNullRenderDevice>(parameters);
	return RESULT_OK;
}
