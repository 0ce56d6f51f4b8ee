/*
 * Checks the rectangle and the frustum planes of a viewport, built from a screen size or from a
 * full camera. A plane is tested by the sign of ax + by + cz + d, positive inside the view.
 */
#include <gtest/gtest.h>

#include "graphics/Viewport.h"

namespace
{
	void ExpectPlaneNear(const SPlane& p, const SPlane& expected, float tolerance)
	{
		EXPECT_NEAR(p.a, expected.a, 1e-5f);
		EXPECT_NEAR(p.b, expected.b, 1e-5f);
		EXPECT_NEAR(p.c, expected.c, 1e-5f);
		// The distance has its own tolerance, as 1000 cannot be held as closely as 0.1.
		EXPECT_NEAR(p.d, expected.d, tolerance);
	}
}

TEST(Viewport, ScreenViewportCoversTheScreen)
{
	CViewport viewport(1024, 768);
	SViewportRect rect = viewport.GetViewportRect();
	EXPECT_EQ(rect.x, 0u);
	EXPECT_EQ(rect.y, 0u);
	EXPECT_EQ(rect.width, 1024u);
	EXPECT_EQ(rect.height, 768u);
	EXPECT_EQ(rect.minZ, 0.0f);
	EXPECT_EQ(rect.maxZ, 1.0f);
	EXPECT_FALSE(viewport.IsOrthographic());
	EXPECT_TRUE(viewport.GetFlag());
}

TEST(Viewport, CameraAtOriginLookingAlongZHasNearAndFarPlanes)
{
	CViewport viewport({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, false, 0.7853982f, 1.0f, 0.1f, 1000.0f, true, 10, 20, 300, 200);
	// At z = 0.1 this plane gives 0.1 - 0.1 = 0, and beyond it the value grows.
	ExpectPlaneNear(viewport.GetPlane(CViewport::PLANE_NEAR), {0, 0, 1, -0.1f}, 1e-4f);
	ExpectPlaneNear(viewport.GetPlane(CViewport::PLANE_FAR), {0, 0, -1, 1000.0f}, 0.1f);
	SViewportRect rect = viewport.GetViewportRect();
	EXPECT_EQ(rect.x, 10u);
	EXPECT_EQ(rect.height, 200u);
	// Every normal points into the view: a point ahead is on the positive side of all six.
	for (int i = 0; i < CViewport::PLANE_COUNT; ++i)
	{
		const SPlane& p = viewport.GetPlane(i);
		EXPECT_GT(p.a * 0.0f + p.b * 0.0f + p.c * 10.0f + p.d, 0.0f) << "plane " << i;
	}
	const SPlane& left = viewport.GetPlane(CViewport::PLANE_LEFT);
	// At depth 10 a 45-degree view reaches about 4.1 to each side, so x = -20 is well outside.
	EXPECT_LT(left.a * -20.0f + left.c * 10.0f + left.d, 0.0f);
}

TEST(Viewport, FollowsItsCameraAfterUpdate)
{
	CViewport viewport(800, 600);
	viewport.GetCamera().SetEye({0, 0, 0});
	viewport.GetCamera().SetLookAt({0, 0, -1});
	// The planes are read after this call, which brings them in line with the moved camera.
	viewport.UpdateFrustum();
	ExpectPlaneNear(viewport.GetPlane(CViewport::PLANE_NEAR), {0, 0, -1, -0.1f}, 1e-4f);
}
