// A render device without display for pixel tests, its back buffer read back as a picture.
//
// OpenGL on EGL surfaceless with Mesa's software rasteriser on the calling thread.
#pragma once

#include <memory>
#include <string>

#include "PixelImage.h"
#include "graphics/RenderDevice.h"

class CGlRenderSystem;

// Makes OpenGL without display draw the same pictures on every machine and with any number of tests
// running at once: Mesa's software rasteriser on the thread that draws, with no threads of its own. Call it before
// the first context is made.
void UseSoftwareRasteriser();

// A render target of any device as a picture (A8R8G8B8), read through a surface in system memory; the
// back buffer when the target is null.
CPixelImage ReadBackTarget(CRenderDevice& device, CSurface* target = nullptr);

class CHeadlessDevice
{
public:
	// A back buffer of that size with a depth buffer; IsReady is false, with the reason, where there is no OpenGL.
	CHeadlessDevice(uint32_t width, uint32_t height);
	~CHeadlessDevice();
	CHeadlessDevice(const CHeadlessDevice&) = delete;
	CHeadlessDevice& operator=(const CHeadlessDevice&) = delete;

	bool IsReady() const { return m_Device != nullptr; }
	const std::string& GetError() const { return m_Error; }
	CRenderDevice& Device() { return *m_Device; }

	// The back buffer as it stands.
	CPixelImage ReadBack();
	// A render target's pixels (A8R8G8B8), read through a surface in system memory.
	CPixelImage ReadBack(CSurface* target);

private:
	std::unique_ptr<CGlRenderSystem> m_System;
	std::unique_ptr<CRenderDevice> m_Device;
	std::string m_Error;
};
