#include "platform/SdlDisplay.h"

#include <gtest/gtest.h>

// Tests run with SDL's dummy video driver, whose desktop is 1024 x 768.
TEST(SdlDisplay, ReportsTheDesktopSize)
{
	int width = 0;
	int height = 0;
	ASSERT_TRUE(GetDesktopSize(width, height));
	EXPECT_EQ(width, 1024);
	EXPECT_EQ(height, 768);
}
