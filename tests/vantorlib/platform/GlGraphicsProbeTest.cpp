#include <gtest/gtest.h>

#include <string>

#include "EnvironmentValue.h"
#include "HeadlessDevice.h"
#include "XvfbServer.h"
#include "platform/GlGraphicsProbe.h"
#include "script/GraphicsSettings.h"

// The tests' own video driver has no screen: there is nothing to probe.
TEST(GlGraphicsProbe, FindsNothingWithoutAScreen)
{
	CGraphicsSettings settings;
	SGraphicsCaps caps;
	EXPECT_FALSE(ProbeGlGraphics(settings, caps));
	EXPECT_TRUE(caps.adapters.empty());
}

// On an X server the hidden window's OpenGL names the adapter, makes the test device and a target of 4 samples.
TEST(GlGraphicsProbe, LooksAtTheScreensOpenGl)
{
	CXvfbServer server(640, 480);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	const CEnvironmentValue display("DISPLAY", server.GetDisplay());
	const CEnvironmentValue driver("SDL_VIDEODRIVER", "x11");
	UseSoftwareRasteriser();
	CGraphicsSettings settings;
	SGraphicsCaps caps;
	ASSERT_TRUE(ProbeGlGraphics(settings, caps));
	ASSERT_EQ(caps.adapters.size(), 1u);
	EXPECT_NE(caps.adapters[0].find("llvmpipe"), std::string::npos) << caps.adapters[0];
	EXPECT_EQ(caps.vertexProcessing, CGraphicsSettings::VERTEX_PROCESSING_HARDWARE);
	EXPECT_TRUE(caps.samplesSupported[4]);
	EXPECT_EQ(caps.pixelShaderVersion, 0x300);
}
