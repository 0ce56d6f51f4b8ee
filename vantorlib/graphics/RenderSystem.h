// The graphics system the engine finds its adapters, modes and capabilities through and makes its device with.
//
// The platform installs one; a null one stands in without.
#pragma once

#include <memory>

#include "graphics/RenderTypes.h"

class CRenderDevice;

class CRenderSystem
{
public:
	CRenderSystem() = default;
	virtual ~CRenderSystem() = default;
	CRenderSystem(const CRenderSystem&) = delete;
	CRenderSystem& operator=(const CRenderSystem&) = delete;

	virtual uint32_t GetAdapterCount() const = 0;
	virtual RenderResult GetAdapterIdentifier(uint32_t adapter, SAdapterIdentifier& identifier) const = 0;
	// The display modes of the format the adapter offers, in its order.
	virtual uint32_t GetAdapterModeCount(uint32_t adapter, EFormat format) const = 0;
	virtual RenderResult EnumAdapterModes(uint32_t adapter, EFormat format, uint32_t mode, SDisplayModeInfo& info) const = 0;
	// The mode the desktop runs in.
	virtual RenderResult GetAdapterDisplayMode(uint32_t adapter, SDisplayModeInfo& info) const = 0;
	// RESULT_OK when a resource of the kind, usage and format can be made; RESULT_NOT_AVAILABLE otherwise.
	virtual RenderResult CheckDeviceFormat(uint32_t adapter, EDeviceType type, EFormat adapterFormat, uint32_t usage,
		EResourceType resource, EFormat format) const = 0;
	// RESULT_OK when surfaces of the format can have that many samples a pixel; qualityLevels, when
	// given, receives how many quality levels there are.
	virtual RenderResult CheckDeviceMultiSampleType(uint32_t adapter, EDeviceType type, EFormat format, bool windowed, uint32_t samples,
		uint32_t* qualityLevels) const = 0;
	virtual RenderResult GetDeviceCaps(uint32_t adapter, EDeviceType type, SDeviceCaps& caps) const = 0;
	// The adapter's video memory in megabytes; 0 when the driver does not tell.
	virtual uint32_t GetVideoMemory(uint32_t) const { return 0; }
	// Makes a device showing its frames as the parameters ask; a system makes one device at a time.
	virtual RenderResult CreateDevice(uint32_t adapter, EDeviceType type, uint32_t behaviourFlags, const SPresentParameters& parameters,
		std::unique_ptr<CRenderDevice>& device) = 0;
};

// The installed system; installs a null one when there is none.
CRenderSystem* GetRenderSystem();
// Installs the system, owned from now on; the one before is destroyed.
void SetRenderSystem(CRenderSystem* system);
// Destroys the installed system at shutdown.
void DestroyRenderSystem();
