#include "application/ScreenshotWriter.h"

#include "graphics/RenderDevice.h"
#include "graphics/ResourceRef.h"
#include "graphics/Surface.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdint>
#include <vector>

namespace
{
constexpr int SCREENSHOT_CHANNELS = 4;

// The locked A8R8G8B8 rows as red, green, blue and alpha bytes.
std::vector<std::uint8_t> ToRgba(const SLockedRect& locked, std::uint32_t width, std::uint32_t height)
{
	std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * SCREENSHOT_CHANNELS);
	std::uint8_t* out = bytes.data();
	for (std::uint32_t y = 0; y < height; ++y)
	{
		const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(locked.bits) +
			static_cast<std::size_t>(y) * static_cast<std::size_t>(locked.pitch));
		for (std::uint32_t x = 0; x < width; ++x)
		{
			const std::uint32_t argb = row[x];
			*out++ = static_cast<std::uint8_t>(argb >> 16);
			*out++ = static_cast<std::uint8_t>(argb >> 8);
			*out++ = static_cast<std::uint8_t>(argb);
			*out++ = static_cast<std::uint8_t>(argb >> 24);
		}
	}
	return bytes;
}
}

bool WriteBackBufferPng(CRenderDevice& device, const std::string& path, std::string& error)
{
	CResourceRef<CSurface> backBuffer;
	if (Failed(device.GetBackBuffer(backBuffer.Receive())) || backBuffer.Get() == nullptr)
	{
		error = "the screen cannot be read";
		return false;
	}
	const SSurfaceDesc desc = backBuffer->GetDesc();
	CResourceRef<CSurface> copy;
	SLockedRect locked;
	if (Failed(device.CreateOffscreenPlainSurface(desc.width, desc.height, FORMAT_A8R8G8B8, POOL_SYSTEMMEM, copy.Receive())) ||
		Failed(device.GetRenderTargetData(backBuffer.Get(), copy.Get())) || Failed(copy->LockRect(locked, nullptr, LOCK_READONLY)))
	{
		error = "the screen cannot be copied";
		return false;
	}
	const std::vector<std::uint8_t> bytes = ToRgba(locked, desc.width, desc.height);
	copy->UnlockRect();
	const int width = static_cast<int>(desc.width);
	if (stbi_write_png(path.c_str(), width, static_cast<int>(desc.height), SCREENSHOT_CHANNELS, bytes.data(), width * SCREENSHOT_CHANNELS) == 0)
	{
		error = "cannot write " + path;
		return false;
	}
	return true;
}
