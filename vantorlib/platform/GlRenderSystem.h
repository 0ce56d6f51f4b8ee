// The graphics system on OpenGL 3.3 core.
//
// An adapter per display of the screen (one without any), each named by the OpenGL driver, with the display's
// modes; devices draw on the main window or, without any display, into memory (EGL surfaceless).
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
	// The system on the window (shown, or hidden for a short look at the hardware), which must be open with
	// OpenGL and outlive the system; null, with the reason in error, when no context can be made.
	static std::unique_ptr<CGlRenderSystem> CreateForWindow(CSdlWindow& window, std::string& error);
	// The system without display; null, with the reason in error, when no context can be made.
	static std::unique_ptr<CGlRenderSystem> CreateSurfaceless(std::string& error);
	~CGlRenderSystem() override;

	uint32_t GetAdapterCount() const override { return static_cast<uint32_t>(m_Displays.size()); }
	RenderResult GetAdapterIdentifier(uint32_t adapter, SAdapterIdentifier& identifier) const override;
	uint32_t GetAdapterModeCount(uint32_t adapter, EFormat format) const override;
	RenderResult EnumAdapterModes(uint32_t adapter, EFormat format, uint32_t mode, SDisplayModeInfo& info) const override;
	RenderResult GetAdapterDisplayMode(uint32_t adapter, SDisplayModeInfo& info) const override;
	RenderResult CheckDeviceFormat(uint32_t adapter, EDeviceType type, EFormat adapterFormat, uint32_t usage, EResourceType resource,
		EFormat format) const override;
	// A count is supported when a colour target of exactly that many samples can be made; it has one quality level.
	RenderResult CheckDeviceMultiSampleType(uint32_t adapter, EDeviceType type, EFormat format, bool windowed, uint32_t samples,
		uint32_t* qualityLevels) const override;
	RenderResult GetDeviceCaps(uint32_t adapter, EDeviceType type, SDeviceCaps& caps) const override;
	// What the NVIDIA or AMD driver tells; 0 from others.
	uint32_t GetVideoMemory(uint32_t adapter) const override;
	RenderResult CreateDevice(uint32_t adapter, EDeviceType type, uint32_t behaviourFlags, const SPresentParameters& parameters,
		std::unique_ptr<CRenderDevice>& device) override;

	// A display: the modes it lists, in its order, and the mode of its desktop.
	struct SDisplay
	{
		std::vector<SDisplayModeInfo> modes;
		SDisplayModeInfo desktop;
	};

private:
	CGlRenderSystem(std::unique_ptr<CGlContext> context, std::vector<SDisplay> displays);

	std::unique_ptr<CGlContext> m_Context;
	std::vector<SDisplay> m_Displays;
	SDeviceCaps m_Caps;
	// Bit n set: a target of n samples can be made.
	uint32_t m_SampleCounts;
	uint32_t m_VideoMemory;
	// Held by the device made last while it lives.
	std::weak_ptr<const void> m_Device;
};
