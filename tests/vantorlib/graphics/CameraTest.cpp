/*
 * Checks CCamera's matrices, movement calls, frustum planes and box classification against
 * hand-worked values or matrices built directly with the helper functions. Points are row vectors,
 * so translation sits in the last matrix row, and the view looks along positive z. Tests that
 * derive the frustum from the camera set the eye and target first, then call UpdateFrustum, and
 * then read planes or classify boxes. One test loads planes by hand instead, which makes the
 * boundary cases exact.
 */
#include <gtest/gtest.h>

#include "graphics/Camera.h"

namespace
{
	void ExpectMatrixNear(const SMatrix& a, const SMatrix& b)
	{
		// EXPECT_NEAR does not stop the test, so one run reports each differing element with its
		// row and column.
		for (int i = 0; i < 4; ++i)
			for (int j = 0; j < 4; ++j)
				EXPECT_NEAR(a.m[i][j], b.m[i][j], 1e-5f) << "row " << i << " column " << j;
	}

	void ExpectVectorNear(const SVector3& a, const SVector3& b)
	{
		EXPECT_NEAR(a.x, b.x, 1e-5f);
		EXPECT_NEAR(a.y, b.y, 1e-5f);
		EXPECT_NEAR(a.z, b.z, 1e-5f);
	}
}

TEST(Camera, PerspectiveConstructorLooksFromRestEyeAtOrigin)
{
	CCamera camera(false, 0.785f, 4.0f / 3.0f, 5.0f, 4000.0f);
	ExpectMatrixNear(camera.GetViewMatrix(), MatrixLookAtLH({5, 0, 5}, {0, 0, 0}, {0, 1, 0}));
	ExpectMatrixNear(camera.GetProjectionMatrix(), MatrixPerspectiveFovLH(0.785f, 4.0f / 3.0f, 5.0f, 4000.0f));
	// A default SMatrix stands for the identity here, so the product shows that the two matrices
	// undo each other.
	ExpectMatrixNear(MatrixMultiply(camera.GetViewMatrix(), camera.GetInverseViewMatrix()), SMatrix());
}

TEST(Camera, LookAtMapsEyeToOriginAndLookAtOntoPositiveZ)
{
	SMatrix view = MatrixLookAtLH({1, 2, 3}, {1, 2, 13}, {0, 1, 0});
	ExpectVectorNear(TransformCoord({1, 2, 3}, view), {0, 0, 0});
	ExpectVectorNear(TransformCoord({1, 2, 13}, view), {0, 0, 10});
	// One unit to the right of the eye lands on positive x, which fixes the handedness that the
	// two points on the view axis leave open.
	ExpectVectorNear(TransformCoord({2, 2, 3}, view), {1, 0, 0});
}

TEST(Camera, TranslateZoomAndRotateStartFromTheRestPosition)
{
	CCamera camera(false, 0.785f, 1.0f, 1.0f, 100.0f);
	camera.Translate({1, 0, 0});
	camera.Translate({1, 0, 0});
	// Two equal steps move the eye from (5, 0, 5) to 6 and not 7, because each Translate starts
	// from the rest position and not from the last result. The target shifts by the same single
	// step.
	ExpectVectorNear(camera.GetEye(), {6, 0, 5});
	ExpectVectorNear(camera.GetLookAt(), {1, 0, 0});

	camera.SetEye({0, 10, -10});
	camera.SetLookAt({0, 0, 0});
	camera.Zoom(0.5f);
	ExpectVectorNear(camera.GetEye(), {0, 5, -5});
	// Zoom also scales from the rest position, which SetEye has replaced: a factor of 1 restores
	// (0, 10, -10) rather than keeping the halved eye.
	camera.Zoom(1.0f);
	ExpectVectorNear(camera.GetEye(), {0, 10, -10});

	camera.RotateView(0.0f, 0.0f);
	ExpectVectorNear(camera.GetLookAt(), {0, 0, 0});
	// A quarter turn of yaw turns the view direction (0, 0, 1) to (-1, 0, 0): the inverse of the row rotation.
	camera.SetEye({0, 0, 0});
	camera.SetLookAt({0, 0, 1});
	camera.RotateView(1.5707964f, 0.0f);
	ExpectVectorNear(camera.GetLookAt(), {-1, 0, 0});
}

TEST(Camera, OrthographicModeUsesFixedDepthRange)
{
	CCamera camera(false, 0.785f, 1.0f, 1.0f, 100.0f);
	camera.SetProjectionMode(true, 1024.0f, 768.0f);
	EXPECT_TRUE(camera.IsOrthographic());
	ExpectMatrixNear(camera.GetProjectionMatrix(), MatrixOrthoRH(1024.0f, 768.0f, 40.0f, -40.0f));
	// The aspect set in orthographic mode must survive until perspective returns. The zero width
	// and height passed with that switch have no effect on the expected matrix, which uses the
	// constructor's field of view and depth range.
	camera.SetAspect(2.0f);
	camera.SetProjectionMode(false, 0.0f, 0.0f);
	ExpectMatrixNear(camera.GetProjectionMatrix(), MatrixPerspectiveFovLH(0.785f, 2.0f, 1.0f, 100.0f));
}

TEST(Camera, CopyTakesOverPositionsAndProjection)
{
	CCamera source(false, 0.5f, 2.0f, 1.0f, 50.0f);
	source.SetEye({3, 4, 5});
	CCamera copy;
	copy.CopyFrom(source);
	ExpectVectorNear(copy.GetEye(), {3, 4, 5});
	ExpectMatrixNear(copy.GetViewMatrix(), source.GetViewMatrix());
	ExpectMatrixNear(copy.GetProjectionMatrix(), source.GetProjectionMatrix());
}

TEST(Camera, FrustumPlanesPointOutOfTheView)
{
	CCamera camera(false, 1.5707964f, 1.0f, 1.0f, 100.0f);
	camera.SetEye({0, 0, 0});
	camera.SetLookAt({0, 0, 1});
	camera.UpdateViewProjection();
	camera.UpdateFrustum();
	const SPlane& left = camera.GetFrustumPlane(CCamera::PLANE_LEFT);
	const SPlane& right = camera.GetFrustumPlane(CCamera::PLANE_RIGHT);
	EXPECT_NEAR(left.a, -right.a, 1e-5f);
	EXPECT_NEAR(left.c, right.c, 1e-5f);
	const SPlane& nearPlane = camera.GetFrustumPlane(CCamera::PLANE_NEAR);
	// A positive plane value means outside. The near plane is -z + 1, so z = 0.5 gives 0.5 and is
	// outside, while z = 2 gives -1 and is inside.
	EXPECT_NEAR(nearPlane.c, -1.0f, 1e-5f);
	EXPECT_NEAR(nearPlane.d, 1.0f, 1e-5f);
	const SPlane& farPlane = camera.GetFrustumPlane(CCamera::PLANE_FAR);
	EXPECT_NEAR(farPlane.c, 1.0f, 1e-5f);
	// Floats near 100 are about 0.000008 apart, so the tolerance is wider here than for the small
	// values.
	EXPECT_NEAR(farPlane.d, -100.0f, 1e-3f);
}

TEST(Camera, ClassifiesBoxesAgainstTheFrustum)
{
	// Half of the 45-degree field of view has a tangent of about 0.414, so at z = 10 the view
	// reaches about 4.1 units to each side. That holds the box of +-1 and leaves x = 100 far
	// outside.
	CCamera camera(false, 0.7853982f, 1.0f, 0.1f, 1000.0f);
	camera.SetLookAt({0, 0, 1});
	camera.SetEye({0, 0, 0});
	camera.UpdateFrustum();
	struct
	{
		SBox box;
		CCamera::EBoxClass expected;
		const char* what;
	} cases[] = {
		{{{-1, -1, 10}, {1, 1, 12}}, CCamera::BOX_INSIDE, "small box ahead"},
		{{{-1, -1, -12}, {1, 1, -10}}, CCamera::BOX_OUTSIDE, "behind the eye"},
		{{{-1, -1, 1100}, {1, 1, 1200}}, CCamera::BOX_OUTSIDE, "beyond the far plane"},
		{{{100, -1, 10}, {110, 1, 12}}, CCamera::BOX_OUTSIDE, "far to the right"},
		{{{-1, -1, 990}, {1, 1, 1010}}, CCamera::BOX_CROSSING, "through the far plane"},
		{{{-100, -1, 10}, {100, 1, 12}}, CCamera::BOX_CROSSING, "wider than the view"},
		{{{-100, 50, -5}, {100, 60, 5}}, CCamera::BOX_OUTSIDE, "above, crossing the near plane"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(camera.ClassifyBox(c.box), c.expected) << c.what;
}

TEST(Camera, ClassifyBoxOnLoadedPlanes)
{
	// Unit planes around the cube -1..1: a point is outside when a x + b y + c z + d > 0.
	SPlane planes[CCamera::PLANE_COUNT] = {
		{-1, 0, 0, -1}, {1, 0, 0, -1}, {0, 1, 0, -1}, {0, -1, 0, -1}, {0, 0, -1, -1}, {0, 0, 1, -1}};
	CCamera camera;
	// The planes are loaded directly, so UpdateFrustum must not follow, as it would replace them
	// with the camera's own.
	camera.SetFrustumPlanes(planes);
	// The corner furthest out along each normal gives 0.5 - 1 = -0.5, which is negative for all
	// six planes.
	EXPECT_EQ(camera.ClassifyBox({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}), CCamera::BOX_INSIDE);
	// The maximising corner exactly on a plane counts as crossing.
	EXPECT_EQ(camera.ClassifyBox({{0, 0, 0}, {1, 0.5f, 0.5f}}), CCamera::BOX_CROSSING);
	// Touching with the minimising corner (value 0) is not outside.
	EXPECT_EQ(camera.ClassifyBox({{1, 0, 0}, {2, 0.5f, 0.5f}}), CCamera::BOX_CROSSING);
	// Outside one plane wins even when crossing others.
	EXPECT_EQ(camera.ClassifyBox({{-5, -5, 2}, {5, 5, 3}}), CCamera::BOX_OUTSIDE);
}

TEST(Camera, IsARenderObjectWhoseCopyTakesItsMatrices)
{
	C3DObject scene;
	CCamera camera(false, 0.785f, 1.0f, 1.0f, 100.0f);
	camera.AttachLast(&scene);
	camera.SetTranslation({3, 4, 5});
	// The world matrix has to be refreshed after SetTranslation and before the copy, which is
	// expected to carry the 5 in its world matrix. The scene has no transform of its own, so local
	// and world translation agree.
	camera.UpdateWorldMatrix();
	CCamera copy;
	copy.CopyFrom(camera);
	EXPECT_EQ(copy.GetLocalMatrix().m[3][1], 4.0f);
	EXPECT_EQ(copy.GetWorldMatrix().m[3][2], 5.0f);
	ExpectMatrixNear(copy.GetViewMatrix(), camera.GetViewMatrix());
	// Copying takes the matrices but not the place in the tree: the copy has no parent, and the
	// scene still holds the original as its first child.
	EXPECT_EQ(copy.GetParent(), nullptr);
	EXPECT_EQ(scene.GetFirstChild(), &camera);
}
