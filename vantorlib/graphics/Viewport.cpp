/*
 * Keeps a viewport's six world-space planes in step with its camera: both constructors end in
 * UpdateFrustum, which refreshes the camera's matrices, carries the clip-space box back into the
 * world and lays a plane through each of its faces.
 */
#include "graphics/Viewport.h"

CViewport::CViewport(uint16_t width, uint16_t height)
	: m_camera(false, 0.7853982f, 1.0f, 0.1f, 1000.0f)
{
	m_rect.width = width;
	m_rect.height = height;
	UpdateFrustum();
}

CViewport::CViewport(const SVector3& eye, const SVector3& lookAt, const SVector3& up, bool orthographic,
	float fovOrWidth, float aspectOrHeight, float zNear, float zFar, bool flag,
	uint16_t x, uint16_t y, uint16_t width, uint16_t height)
	: m_flag(flag)
	, m_camera(orthographic, fovOrWidth, aspectOrHeight, zNear, zFar)
	, m_orthographic(orthographic)
{
	m_rect.x = x;
	m_rect.y = y;
	m_rect.width = width;
	m_rect.height = height;
	m_camera.SetLookAt(lookAt);
	m_camera.SetEye(eye);
	m_camera.SetUp(up);
	UpdateFrustum();
}

void CViewport::UpdateFrustum()
{
	m_camera.UpdateViewProjection();
	// The corners of the clip-space box, near face (z = 0) first.
	static const SVector3 clipCorners[8] = {
		{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0},
		{-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}};
	SVector3 c[8];
	TransformByInverse(MatrixMultiply(m_camera.GetViewMatrix(), m_camera.GetProjectionMatrix()), clipCorners, c, 8);
	// The order of the corners sets the side a plane faces: from c[0] the near edges run along
	// clip +x and +y, whose cross product is +z, into the view.
	m_planes[PLANE_NEAR] = PlaneFromPoints(c[0], c[1], c[2]);
	m_planes[PLANE_FAR] = PlaneFromPoints(c[6], c[7], c[5]);
	m_planes[PLANE_LEFT] = PlaneFromPoints(c[2], c[6], c[4]);
	m_planes[PLANE_RIGHT] = PlaneFromPoints(c[7], c[3], c[5]);
	m_planes[PLANE_TOP] = PlaneFromPoints(c[2], c[3], c[6]);
	m_planes[PLANE_BOTTOM] = PlaneFromPoints(c[1], c[0], c[4]);
	m_camera.UpdateFrustum();
}

// Leaves m_planes as they were; UpdateFrustum rebuilds them from the copied camera.
CCamera& CViewport::CopyCamera(const CCamera& camera)
{
	m_camera.CopyFrom(camera);
	return m_camera;
}
