#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "HeadlessDevice.h"
#include "PixelImage.h"
#include "graphics/RenderDevice.h"
#include "platform/GlRenderSystem.h"

namespace
{
	std::unique_ptr<CGlRenderSystem> Surfaceless(std::string& error)
	{
		UseSoftwareRasteriser();
		return CGlRenderSystem::CreateSurfaceless(error);
	}

	// The threads of this process that Mesa's software rasteriser started ("llvmpipe-0" and on).
	int RasteriserThreads()
	{
		int threads = 0;
		for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
		{
			std::string name;
			std::ifstream(task.path() / "comm") >> name;
			threads += name.rfind("llvmpipe", 0) == 0 ? 1 : 0;
		}
		return threads;
	}

	// Makes a context of its own in this process, with the environment's LP_NUM_THREADS set to the value or unset
	// (null), and ends the process with the number of rasteriser threads the driver then runs.
	[[noreturn]] void ExitWithRasteriserThreads(const char* configured)
	{
		UseSoftwareRasteriser();
		if (configured != nullptr)
			setenv("LP_NUM_THREADS", configured, 1);
		else
			unsetenv("LP_NUM_THREADS");
		std::string error;
		if (!CGlRenderSystem::CreateSurfaceless(error))
		{
			std::fprintf(stderr, "No headless OpenGL: %s\n", error.c_str());
			std::_Exit(100);
		}
		const int threads = RasteriserThreads();
		std::fprintf(stderr, "%d rasteriser threads\n", threads);
		std::_Exit(threads);
	}
}

// A context of the program's makes the software rasteriser draw on the drawing thread, unless the environment asks for
// threads: its threads free a finished scene's fence while still waking its waiters on it. Each case runs in a
// process of its own, since the driver reads the setting once, when the process's first context is made.
TEST(GlRenderSystem, ContextsKeepTheSoftwareRasteriserOnTheDrawingThread)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(ExitWithRasteriserThreads(nullptr), testing::ExitedWithCode(0), "0 rasteriser threads");
	EXPECT_EXIT(ExitWithRasteriserThreads("2"), testing::ExitedWithCode(2), "2 rasteriser threads");
}

// The test device draws on the calling thread: a rasteriser thread of Mesa 22.3 can outlive the fence it signals.
TEST(GlRenderSystem, TheTestDeviceRasterisesOnTheThreadThatDraws)
{
	CHeadlessDevice device(16, 16);
	if (!device.IsReady())
		GTEST_SKIP() << "No headless OpenGL: " << device.GetError();
	constexpr uint32_t GREEN = 0xFF00FF00;
	device.Device().Clear(0, nullptr, CLEAR_TARGET, GREEN, 1.0f, 0);
	EXPECT_EQ(device.ReadBack().GetPixel(8, 8), GREEN);
	EXPECT_EQ(RasteriserThreads(), 0);
}

TEST(GlRenderSystem, NamesItsDriverAndChecksFormatsByUsage)
{
	std::string error;
	std::unique_ptr<CGlRenderSystem> system = Surfaceless(error);
	if (!system)
		GTEST_SKIP() << "No headless OpenGL: " << error;
	EXPECT_EQ(system->GetAdapterCount(), 1u);
	SAdapterIdentifier adapter;
	ASSERT_EQ(system->GetAdapterIdentifier(0, adapter), RESULT_OK);
	EXPECT_NE(adapter.description.find("llvmpipe"), std::string::npos) << adapter.description;
	EXPECT_EQ(adapter.driver.rfind("OpenGL ", 0), 0u) << adapter.driver;
	EXPECT_EQ(system->GetAdapterModeCount(0, FORMAT_X8R8G8B8), 0u);
	struct
	{
		uint32_t usage;
		EFormat format;
		RenderResult result;
	} cases[] = {
		{USAGE_RENDERTARGET, FORMAT_A8R8G8B8, RESULT_OK},
		{USAGE_RENDERTARGET, FORMAT_R32F, RESULT_OK},
		{USAGE_RENDERTARGET, FORMAT_L8, RESULT_NOT_AVAILABLE},
		{USAGE_RENDERTARGET, FORMAT_DXT1, RESULT_NOT_AVAILABLE},
		{0, FORMAT_DXT5, RESULT_OK},
		{USAGE_DEPTHSTENCIL, FORMAT_D24S8, RESULT_OK},
		{0, FORMAT_D24S8, RESULT_NOT_AVAILABLE},
		{0, static_cast<EFormat>(0x54534E49), RESULT_NOT_AVAILABLE},
	};
	for (const auto& c : cases)
		EXPECT_EQ(system->CheckDeviceFormat(0, DEVICE_HAL, FORMAT_X8R8G8B8, c.usage, RESOURCE_TEXTURE, c.format), c.result) << c.format;
	SDeviceCaps caps;
	ASSERT_EQ(system->GetDeviceCaps(0, DEVICE_HAL, caps), RESULT_OK);
	EXPECT_GE(caps.maxTextureWidth, 4096u);
	EXPECT_EQ(caps.pixelShaderVersion, PixelShaderVersion(3, 0));
}

// Mesa's software rasteriser makes targets of 4 samples; no count below 2 or above 16 is offered.
TEST(GlRenderSystem, OffersTheSampleCountsATargetCanHave)
{
	std::string error;
	std::unique_ptr<CGlRenderSystem> system = Surfaceless(error);
	if (!system)
		GTEST_SKIP() << "No headless OpenGL: " << error;
	uint32_t qualityLevels = 0;
	EXPECT_EQ(system->CheckDeviceMultiSampleType(0, DEVICE_HAL, FORMAT_X8R8G8B8, true, 4, &qualityLevels), RESULT_OK);
	EXPECT_EQ(qualityLevels, 1u);
	for (uint32_t samples : {0u, 1u, 17u, 32u})
		EXPECT_EQ(system->CheckDeviceMultiSampleType(0, DEVICE_HAL, FORMAT_X8R8G8B8, true, samples, nullptr), RESULT_NOT_AVAILABLE) << samples;
	EXPECT_EQ(system->CheckDeviceMultiSampleType(1, DEVICE_HAL, FORMAT_X8R8G8B8, true, 4, nullptr), RESULT_NOT_AVAILABLE);
}

TEST(GlRenderSystem, MakesOneDeviceAtATime)
{
	std::string error;
	std::unique_ptr<CGlRenderSystem> system = Surfaceless(error);
	if (!system)
		GTEST_SKIP() << "No headless OpenGL: " << error;
	SPresentParameters parameters;
	parameters.backBufferWidth = 32;
	parameters.backBufferHeight = 32;
	std::unique_ptr<CRenderDevice> first;
	std::unique_ptr<CRenderDevice> second;
	ASSERT_EQ(system->CreateDevice(0, DEVICE_HAL, CREATE_HARDWARE_VERTEXPROCESSING, parameters, first), RESULT_OK);
	EXPECT_EQ(system->CreateDevice(0, DEVICE_HAL, CREATE_HARDWARE_VERTEXPROCESSING, parameters, second), RESULT_NOT_AVAILABLE);
	EXPECT_EQ(second, nullptr);
	first.reset();
	EXPECT_EQ(system->CreateDevice(0, DEVICE_HAL, CREATE_HARDWARE_VERTEXPROCESSING, parameters, second), RESULT_OK);
	parameters.backBufferWidth = 0;
	std::unique_ptr<CRenderDevice> empty;
	second.reset();
	EXPECT_EQ(system->CreateDevice(0, DEVICE_HAL, CREATE_HARDWARE_VERTEXPROCESSING, parameters, empty), RESULT_NOT_AVAILABLE);
}
