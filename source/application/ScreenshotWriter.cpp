/*
 * Turns the device's back buffer into a PNG in two steps: ReadBackBuffer copies the pixels into a
 * byte vector, and EncodePng builds the whole file in a string, so no file is opened for a picture
 * that failed to encode. WriteBackBufferPng stores that string at the caller's path through a
 * standard stream. WriteNumberedScreenshot picks a free name and goes through the virtual file
 * system instead.
 */
#include "application/ScreenshotWriter.h"

#include "graphics/RenderDevice.h"
#include "graphics/ResourceRef.h"
#include "graphics/Surface.h"
#include "core/FileException.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"

#include <png.h>

#include <cstdint>
#include <fstream>
#include <vector>

namespace
{
constexpr int SCREENSHOT_CHANNELS = 4;

// The locked A8R8G8B8 rows as red, green, blue and alpha bytes. The screen shows no alpha: what the frame left in
// the back buffer's alpha (the map's passes write their own) would fade the picture, so every pixel is opaque.
std::vector<std::uint8_t> ToRgba(const SLockedRect& locked, std::uint32_t width, std::uint32_t height)
{
	std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * SCREENSHOT_CHANNELS);
	std::uint8_t* out = bytes.data();
	for (std::uint32_t y = 0; y < height; ++y)
	{
		// The pitch is counted in bytes and may be larger than width * 4, so the row offset is
		// added to a byte pointer before the cast. With a width of 3 and a pitch of 16, row 2
		// starts at byte 32, not 24.
		const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(locked.bits) +
			static_cast<std::size_t>(y) * static_cast<std::size_t>(locked.pitch));
		for (std::uint32_t x = 0; x < width; ++x)
		{
			// Shifting the whole value makes the result independent of byte order: 0x80102030
			// becomes the bytes 10 20 30 FF.
			const std::uint32_t argb = row[x];
			*out++ = static_cast<std::uint8_t>(argb >> 16);
			*out++ = static_cast<std::uint8_t>(argb >> 8);
			*out++ = static_cast<std::uint8_t>(argb);
			*out++ = 0xFF;
		}
	}
	return bytes;
}
}

namespace
{
// The back buffer as red, green, blue and alpha bytes; false with the reason when it cannot be read.
bool ReadBackBuffer(CRenderDevice& device, int& width, int& height, std::vector<std::uint8_t>& bytes, std::string& error)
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
	// The tests run left to right and stop at the first failure, so the copy is filled and locked
	// only once it exists. The lock comes last, so no failure here leaves anything to unlock.
	if (Failed(device.CreateOffscreenPlainSurface(desc.width, desc.height, FORMAT_A8R8G8B8, POOL_SYSTEMMEM, copy.Receive())) ||
		Failed(device.GetRenderTargetData(backBuffer.Get(), copy.Get())) || Failed(copy->LockRect(locked, nullptr, LOCK_READONLY)))
	{
		error = "the screen cannot be copied";
		return false;
	}
	// The pixels must be converted before UnlockRect, because locked.bits is only valid while the
	// lock is held.
	bytes = ToRgba(locked, desc.width, desc.height);
	copy->UnlockRect();
	width = static_cast<int>(desc.width);
	height = static_cast<int>(desc.height);
	return true;
}

void AppendPngBytes(png_structp png, png_bytep data, png_size_t size)
{
	// The pointer is the string handed to png_set_write_fn; libpng delivers the file in pieces,
	// which are appended in order.
	auto* out = static_cast<std::string*>(png_get_io_ptr(png));
	out->append(reinterpret_cast<const char*>(data), size);
}

// A string needs no flushing, but the function must be there: given null, libpng falls back to its
// own flush, which expects a FILE.
void FlushPngBytes(png_structp)
{
}

// The red, green, blue and alpha rows as a PNG file in memory; false when the library refuses them.
bool EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba, std::string& png)
{
	png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
	png_infop info = writer != nullptr ? png_create_info_struct(writer) : nullptr;
	if (info == nullptr)
	{
		png_destroy_write_struct(&writer, nullptr);
		return false;
	}
	// The row table is built before setjmp, so a jump back does not pass over its construction and
	// it is destroyed normally on return.
	std::vector<png_bytep> rows(static_cast<std::size_t>(height));
	for (int y = 0; y < height; ++y)
		rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * SCREENSHOT_CHANNELS);
	// libpng reports a failure by jumping back here.
	if (setjmp(png_jmpbuf(writer)) != 0)
	{
		png_destroy_write_struct(&writer, &info);
		return false;
	}
	png_set_write_fn(writer, &png, AppendPngBytes, FlushPngBytes);
	png_set_IHDR(writer, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
		PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
	png_set_rows(writer, info, rows.data());
	png_write_png(writer, info, PNG_TRANSFORM_IDENTITY, nullptr);
	png_destroy_write_struct(&writer, &info);
	return true;
}
}

bool WriteBackBufferPng(CRenderDevice& device, const std::string& path, std::string& error)
{
	int width = 0;
	int height = 0;
	std::vector<std::uint8_t> bytes;
	if (!ReadBackBuffer(device, width, height, bytes, error))
		return false;
	std::string png;
	if (!EncodePng(width, height, bytes, png) ||
		!std::ofstream(path, std::ios::binary).write(png.data(), static_cast<std::streamsize>(png.size())))
	{
		error = "cannot write " + path;
		return false;
	}
	return true;
}

std::string FindFreeNumberedName(const std::string& stem, const std::string& extension)
{
	// Gaps are filled first: with numbers 1 and 3 taken, the answer is 2.
	for (int number = 1; number <= MAX_SCREENSHOT_NUMBER; ++number)
	{
		std::string name = stem + std::to_string(number) + extension;
		if (!CVirtualFileSystem::FileExists(name))
			return name;
	}
	return std::string();
}

std::string FindFreeScreenshotName()
{
	return FindFreeNumberedName(std::string(SCREENSHOT_FOLDER) + "/" + SCREENSHOT_PREFIX, ".png");
}

bool WriteNumberedScreenshot(CRenderDevice& device, std::string& path, std::string& error)
{
	int width = 0;
	int height = 0;
	std::vector<std::uint8_t> bytes;
	if (!ReadBackBuffer(device, width, height, bytes, error))
		return false;
	// From here path is set even if a later step fails, so only the return value tells whether the
	// picture was written.
	path = FindFreeScreenshotName();
	if (path.empty())
	{
		error = "every screenshot name is taken";
		return false;
	}
	std::string png;
	if (!EncodePng(width, height, bytes, png))
	{
		error = "the screen cannot be written as a picture";
		return false;
	}
	try
	{
		CVirtualFileSystem::CreateFolders(SCREENSHOT_FOLDER);
		CVfsFile file(path, FILE_BINARY, true, "wb");
		file.Write(png.data(), static_cast<std::int32_t>(png.size()));
	}
	catch (const CFileException& exception)
	{
		error = exception.GetDescription();
		return false;
	}
	return true;
}
