// Pictures of the screen as the player sees it: opaque, whatever the frame left in the back buffer's alpha.
#include <gtest/gtest.h>

#include "HeadlessDevice.h"
#include "TempDir.h"
#include "application/ScreenshotWriter.h"
#include "graphics/RenderTypes.h"

TEST(ScreenshotWriter, AScreenshotIsOpaqueWhateverTheBackBuffersAlpha)
{
	UseSoftwareRasteriser();
	CHeadlessDevice headless(32, 16);
	if (!headless.IsReady())
		GTEST_SKIP() << headless.GetError();
	// A frame that leaves a faint alpha behind, as the map's passes do.
	ASSERT_FALSE(Failed(headless.Device().Clear(0, nullptr, CLEAR_TARGET, 0x20336699u, 1.0f, 0)));
	CTempDir folder;
	const std::string path = folder.Str() + "/shot.png";
	std::string error;
	ASSERT_TRUE(WriteBackBufferPng(headless.Device(), path, error)) << error;
	CPixelImage picture;
	ASSERT_TRUE(CPixelImage::LoadPng(path, picture));
	for (const auto& [x, y] : {std::pair{0, 0}, std::pair{31, 15}, std::pair{12, 7}})
		EXPECT_EQ(picture.GetPixel(x, y), 0xFF336699u) << x << "," << y;
}
