// The graphics system on OpenGL 3.3 core.
//
// One adapter (the OpenGL driver), the display modes of the screen, and devices drawing on the main window or,
// without any display, into memory (EGL surfaceless).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/RenderSystem.h"

class CGlContext;
class CSdlWindow;

class CGlRenderSystem : public CRenderSystem
{
public:
	// The system on the window, which must be open with OpenGL and outlive the system; null, with the
	// reason in error, when no context can be made.
	static std::unique_ptr<CGlRenderSystem> CreateForWindow(CSdlWindow& window, std::string& error);
	// The system without display; null, with the reason in error, when no context can be made.
	static std::unique_ptr<CGlRenderSystem> CreateSurfaceless(std::string& error);
	~CGlRenderSystem() override;

	uint32_t GetAdapterCount() const override { return 1; }
	RenderResult GetAdapterIdentifier(uint32_t adapter, SAdapterIdentifier& identifier) const override;
	uint32_t GetAdapterModeCount(uint32_t adapter, EFormat format) const override;
	RenderResult EnumAdapterModes(uint32_t adapter, EFormat format, uint32_t mode, SDisplayModeInfo& info) const override;
	RenderResult GetAdapterDisplayMode(uint32_t adapter, SDisplayModeInfo& info) const override;
	RenderResult CheckDeviceFormat(uint32_t adapter, EDeviceType type, EFormat adapterFormat, uint32_t usage, EResourceType resource,
		EFormat format) const override;
	// The device draws into single-sampled targets.
	RenderResult CheckDeviceMultiSampleType(uint32_t, EDeviceType, EFormat, bool, uint32_t, uint32_t*) const override
	{
		return RESULT_NOT_AVAILABLE;
	}
	RenderResult GetDeviceCaps(uint32_t adapter, EDeviceType type, SDeviceCaps& caps) const override;
	RenderResult CreateDevice(uint32_t adapter, EDeviceType type, uint32_t behaviourFlags, const SPresentParameters& parameters,
		std::unique_ptr<CRenderDevice>& device) override;

private:
	CGlRenderSystem(std::unique_ptr<CGlContext> context, std::vector<SDisplayModeInfo> modes, const SDisplayModeInfo& desktop);

	std::unique_ptr<CGlContext> m_Context;
	std::vector<SDisplayModeInfo> m_Modes;
	SDisplayModeInfo m_Desktop;
	SDeviceCaps m_Caps;
	// Held by the device made last while it lives.
	std::weak_ptr<const void> m_Device;
};
