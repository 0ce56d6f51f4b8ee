#include <gtest/gtest.h>

#include "graphics/Camera.h"
#include "graphics/PickRay.h"

// A camera high above the ground looking straight down: the middle of the screen looks at the
// look-at point, and the right edge of the screen lies toward positive x.
TEST(PickRay, RunsFromTheEyeThroughTheScreenPoint)
{
	CCamera camera(false, 0.785f, 2.0f, 5.0f, 4000.0f);
	camera.SetUp({0.0f, 0.0f, 1.0f});
	camera.SetEye({100.0f, 500.0f, 50.0f});
	camera.SetLookAt({100.0f, 0.0f, 50.0f});
	const SPickRay middle = MakePickRay(camera, 400.0f, 200.0f, 800.0f, 400.0f);
	EXPECT_NEAR(middle.direction.x, 0.0f, 1e-4f);
	EXPECT_NEAR(middle.direction.y, -1.0f, 1e-4f);
	EXPECT_NEAR(middle.direction.z, 0.0f, 1e-4f);
	EXPECT_NEAR(middle.origin.x, 100.0f, 1e-3f);
	EXPECT_NEAR(middle.origin.y, 495.0f, 1e-2f);
	const SPickRay right = MakePickRay(camera, 800.0f, 200.0f, 800.0f, 400.0f);
	EXPECT_GT(right.direction.x, 0.1f);
	EXPECT_NEAR(right.direction.z, 0.0f, 1e-4f);
	const SPickRay top = MakePickRay(camera, 400.0f, 0.0f, 800.0f, 400.0f);
	EXPECT_GT(top.direction.z, 0.1f);
}
