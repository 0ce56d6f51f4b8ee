/*
 * Gives pixel tests a render device without a window and copies what it drew into memory. The
 * constructor sets the rasteriser's environment first, then makes the render system and from it
 * the device; if either step fails, m_Device stays null. Both ReadBack methods end in
 * ReadBackTarget, which has the device copy the target into a system memory surface and unpacks
 * that.
 */
#include "HeadlessDevice.h"

#include <stdlib.h>

#include "graphics/ResourceRef.h"
#include "graphics/Surface.h"
#include "platform/GlRenderSystem.h"

void UseSoftwareRasteriser()
{
	// The last argument replaces a value already set, so the environment a test starts in cannot
	// choose another driver.
	setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
	setenv("GALLIUM_DRIVER", "llvmpipe", 1);
	// No rasteriser threads, as the program's contexts draw (CGlContext::KeepSoftwareRasteriserOnDrawingThread), over
	// any number the environment gives: llvmpipe then draws each flush on the thread that hands it over.
	setenv("LP_NUM_THREADS", "0", 1);
}

CHeadlessDevice::CHeadlessDevice(uint32_t width, uint32_t height)
{
	UseSoftwareRasteriser();
	m_System = CGlRenderSystem::CreateSurfaceless(m_Error);
	if (!m_System)
		return;
	SPresentParameters parameters;
	parameters.backBufferWidth = width;
	parameters.backBufferHeight = height;
	if (Failed(m_System->CreateDevice(0, DEVICE_HAL, CREATE_HARDWARE_VERTEXPROCESSING, parameters, m_Device)))
		m_Error = "No OpenGL device of " + std::to_string(width) + "x" + std::to_string(height);
}

CHeadlessDevice::~CHeadlessDevice()
{
	// The device goes before the system that made it.
	m_Device.reset();
	m_System.reset();
}

CPixelImage CHeadlessDevice::ReadBack()
{
	return ReadBackTarget(*m_Device);
}

CPixelImage CHeadlessDevice::ReadBack(CSurface* target)
{
	return ReadBackTarget(*m_Device, target);
}

CPixelImage ReadBackTarget(CRenderDevice& device, CSurface* target)
{
	CResourceRef<CSurface> backBuffer;
	if (target == nullptr)
	{
		device.GetBackBuffer(backBuffer.Receive());
		target = backBuffer.Get();
	}
	const SSurfaceDesc desc = target->GetDesc();
	CPixelImage image(static_cast<int>(desc.width), static_cast<int>(desc.height));
	CResourceRef<CSurface> copy;
	// On a failure here or at the lock the picture keeps the target's size with every byte zero.
	if (Failed(device.CreateOffscreenPlainSurface(desc.width, desc.height, FORMAT_A8R8G8B8, POOL_SYSTEMMEM, copy.Receive()))
		|| Failed(device.GetRenderTargetData(target, copy.Get())))
		return image;
	SLockedRect locked;
	if (Failed(copy->LockRect(locked, nullptr, LOCK_READONLY)))
		return image;
	for (int y = 0; y < image.GetHeight(); ++y)
	{
		// The pitch counts bytes and may exceed width * 4, so the row is found in bytes before the
		// cast.
		const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.bits) + static_cast<size_t>(y) * static_cast<size_t>(locked.pitch));
		for (int x = 0; x < image.GetWidth(); ++x)
			image.SetPixel(x, y, row[x]);
	}
	copy->UnlockRect();
	return image;
}
