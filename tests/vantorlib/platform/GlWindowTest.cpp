#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>

#include "EnvironmentValue.h"
#include "HeadlessDevice.h"
#include "XvfbServer.h"
#include "graphics/RenderDevice.h"
#include "platform/GlRenderSystem.h"
#include "platform/SdlWindow.h"

// A window on an X server without screen: the device clears its back buffer, Present shows it in the
// window, and the server's screen holds the colour where the window lies.
TEST(GlWindow, PresentsAClearedFrameInTheMainWindow)
{
	CXvfbServer server(320, 240);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	const CEnvironmentValue display("DISPLAY", server.GetDisplay());
	const CEnvironmentValue driver("SDL_VIDEODRIVER", "x11");
	UseSoftwareRasteriser();
	CSdlWindow window("Talvora", 200, 100, false);
	ASSERT_TRUE(window.IsOpen());
	ASSERT_TRUE(window.IsOnDisplay());
	std::string error;
	std::unique_ptr<CGlRenderSystem> system = CGlRenderSystem::CreateForWindow(window, error);
	ASSERT_TRUE(system) << error;
	SPresentParameters parameters;
	parameters.backBufferWidth = 200;
	parameters.backBufferHeight = 100;
	std::unique_ptr<CRenderDevice> device;
	ASSERT_EQ(system->CreateDevice(0, DEVICE_HAL, CREATE_HARDWARE_VERTEXPROCESSING, parameters, device), RESULT_OK);
	// The window opens at (30, 30); its top left quarter is cleared apart from the rest.
	const SRect corner{0, 0, 100, 50};
	uint32_t middle = 0;
	uint32_t topLeft = 0;
	for (int attempt = 0; attempt < 100 && !(middle == 0x3366CC && topLeft == 0xCC6633); ++attempt)
	{
		device->Clear(0, nullptr, CLEAR_TARGET, 0xFF3366CC, 1.0f, 0);
		device->Clear(1, &corner, CLEAR_TARGET, 0xFFCC6633, 1.0f, 0);
		ASSERT_EQ(device->Present(), RESULT_OK);
		SDL_PumpEvents();
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
		server.ReadPixel(30 + 150, 30 + 75, middle);
		server.ReadPixel(30 + 10, 30 + 10, topLeft);
	}
	EXPECT_EQ(middle, 0x3366CCu);
	EXPECT_EQ(topLeft, 0xCC6633u);
	device.reset();
	system.reset();
}
