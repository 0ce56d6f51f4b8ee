/*
 * Keeps a rest position (the base eye and look-at) beside the current one, and derives the view
 * from the current one. Translate and Zoom start again from the rest position, so their effects do
 * not pile up. The setters refresh the view and its inverse at once, but the combined matrices and
 * the culling planes change only through UpdateViewProjection and UpdateFrustum, which must run
 * after the camera has moved and before their results are used.
 */
#include "graphics/Camera.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
	SVector3 Add(const SVector3& a, const SVector3& b)
	{
		return SVector3{a.x + b.x, a.y + b.y, a.z + b.z};
	}

	SVector3 Subtract(const SVector3& a, const SVector3& b)
	{
		return SVector3{a.x - b.x, a.y - b.y, a.z - b.z};
	}

	// Scales d along with the normal, so plane values become true distances. The normal must not
	// be zero.
	SPlane Normalised(float a, float b, float c, float d)
	{
		float length = std::sqrt(a * a + b * b + c * c);
		return SPlane{a / length, b / length, c / length, d / length};
	}

	// The plane's value at a point: the dot product summed in double and rounded to float, then d added in double.
	double PlaneValue(const SPlane& p, float x, float y, float z)
	{
		float dot = static_cast<float>(static_cast<double>(p.a) * x + static_cast<double>(p.b) * y + static_cast<double>(p.c) * z);
		return static_cast<double>(dot) + static_cast<double>(p.d);
	}
}

CCamera::CCamera() = default;

CCamera::CCamera(bool orthographic, float fovOrWidth, float aspectOrHeight, float zNear, float zFar)
	: m_up{0.0f, 1.0f, 0.0f}
	, m_baseEye{5.0f, 0.0f, 5.0f}
	, m_fovOrWidth(fovOrWidth)
	, m_aspectOrHeight(aspectOrHeight)
	, m_near(zNear)
	, m_far(zFar)
	, m_orthographic(orthographic)
{
	if (orthographic)
		m_projection = MatrixOrthoRH(fovOrWidth, aspectOrHeight, zNear, zFar);
	else
		m_projection = MatrixPerspectiveFovLH(fovOrWidth, aspectOrHeight, zNear, zFar);
	// A zero offset copies the rest position into the current one and builds the first view.
	Translate(SVector3{});
}

// The view-projection products and the frustum planes are not taken over; they need their own
// update calls afterwards.
void CCamera::CopyFrom(const CCamera& other)
{
	m_eye = other.m_eye;
	m_lookAt = other.m_lookAt;
	m_up = other.m_up;
	m_baseEye = other.m_baseEye;
	m_baseLookAt = other.m_baseLookAt;
	m_fovOrWidth = other.m_fovOrWidth;
	m_aspectOrHeight = other.m_aspectOrHeight;
	m_near = other.m_near;
	m_far = other.m_far;
	m_orthographic = other.m_orthographic;
	m_projection = other.m_projection;
	m_view = other.m_view;
	SetLocalMatrix(other.GetLocalMatrix());
	SetWorldMatrix(other.GetWorldMatrix());
	RebuildView();
}

void CCamera::Translate(const SVector3& offset)
{
	m_eye = Add(m_baseEye, offset);
	m_lookAt = Add(m_baseLookAt, offset);
	RebuildView();
}

// The width and height serve the orthographic case only and are not stored. A switch to
// perspective uses the stored field of view, aspect and depths.
void CCamera::SetProjectionMode(bool orthographic, float width, float height)
{
	m_orthographic = orthographic;
	if (orthographic)
		m_projection = MatrixOrthoRH(width, height, 40.0f, -40.0f);
	else
		m_projection = MatrixPerspectiveFovLH(m_fovOrWidth, m_aspectOrHeight, m_near, m_far);
}

void CCamera::SetEye(const SVector3& eye)
{
	// The rest position moves too, so a later Translate or Zoom counts from the new eye.
	m_eye = m_baseEye = eye;
	RebuildView();
}

void CCamera::SetLookAt(const SVector3& lookAt)
{
	m_lookAt = m_baseLookAt = lookAt;
	RebuildView();
}

void CCamera::SetUp(const SVector3& up)
{
	m_up = up;
	RebuildView();
}

void CCamera::SetAspect(float aspect)
{
	m_aspectOrHeight = aspect;
	RebuildView();
}

void CCamera::Zoom(float t)
{
	// Runs from the rest eye to the rest look-at. With the eye at z 10, the look-at at 0 and t
	// 0.5, it is -10 and the eye lands at 0 + 5 = 5.
	SVector3 back = Subtract(m_baseLookAt, m_baseEye);
	m_eye = SVector3{m_baseLookAt.x - back.x * t, m_baseLookAt.y - back.y * t, m_baseLookAt.z - back.z * t};
	RebuildView();
}

// The angles are absolute, since the direction comes from the rest position. The turned direction
// is added to the current eye, so an earlier Translate or Zoom keeps its place.
void CCamera::RotateView(float yaw, float pitch)
{
	SVector3 d = Subtract(m_baseLookAt, m_baseEye);
	SMatrix r = MatrixRotationYawPitchRoll(yaw, pitch, 0.0f);
	// d is taken as a column vector: the inverse of the rotation r applies to rows.
	SVector3 turned{
		r.m[0][0] * d.x + r.m[0][1] * d.y + r.m[0][2] * d.z + r.m[0][3],
		r.m[1][0] * d.x + r.m[1][1] * d.y + r.m[1][2] * d.z + r.m[1][3],
		r.m[2][0] * d.x + r.m[2][1] * d.y + r.m[2][2] * d.z + r.m[2][3]};
	m_lookAt = Add(m_eye, turned);
	RebuildView();
}

void CCamera::UpdateViewProjection()
{
	// Vectors are rows here, so the view comes first in the product.
	m_viewProjection = MatrixMultiply(GetViewMatrix(), GetProjectionMatrix());
	m_inverseViewProjection = MatrixInverse(m_viewProjection);
}

SBox SBox::Placed(const SVector3& low, const SVector3& high, const SMatrix& world)
{
	// Starts inside out, so the first point taken sets both corners.
	SBox placed{SVector3{FLT_MAX, FLT_MAX, FLT_MAX}, SVector3{-FLT_MAX, -FLT_MAX, -FLT_MAX}};
	// The bits of corner choose high or low for x, y and z: corner 5 is high x, low y, high z. All
	// eight are needed because a rotation can make any of them the extreme one.
	for (int corner = 0; corner < 8; ++corner)
		placed.Take(TransformCoord(
			{(corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y, (corner & 4) != 0 ? high.z : low.z}, world));
	return placed;
}

void SBox::Take(const SVector3& point)
{
	minimum = {std::min(minimum.x, point.x), std::min(minimum.y, point.y), std::min(minimum.z, point.z)};
	maximum = {std::max(maximum.x, point.x), std::max(maximum.y, point.y), std::max(maximum.z, point.z)};
}

void CCamera::UpdateFrustum()
{
	FrustumPlanes(MatrixMultiply(GetViewMatrix(), GetProjectionMatrix()), m_planes);
}

void CCamera::FrustumPlanes(const SMatrix& viewProjection, SPlane (&planes)[PLANE_COUNT])
{
	const SMatrix& m = viewProjection;
	// Column 4 of the product plus or minus one of its other columns.
	auto combine = [&m](int column, float sign)
	{
		return SPlane{m.m[0][3] + sign * m.m[0][column], m.m[1][3] + sign * m.m[1][column],
			m.m[2][3] + sign * m.m[2][column], m.m[3][3] + sign * m.m[3][column]};
	};
	planes[PLANE_LEFT] = combine(0, 1.0f);
	planes[PLANE_RIGHT] = combine(0, -1.0f);
	planes[PLANE_TOP] = combine(1, -1.0f);
	planes[PLANE_BOTTOM] = combine(1, 1.0f);
	// Clip depth runs from 0 to w in Direct3D, so the near plane is the depth column alone,
	// without column 4.
	planes[PLANE_NEAR] = SPlane{m.m[0][2], m.m[1][2], m.m[2][2], m.m[3][2]};
	planes[PLANE_FAR] = combine(2, -1.0f);
	for (SPlane& plane : planes)
	{
		// The combined planes are positive inside the view; negating them makes the normals point
		// outward, as ClassifyBox expects.
		const SPlane n = Normalised(plane.a, plane.b, plane.c, plane.d);
		plane = SPlane{-n.a, -n.b, -n.c, -n.d};
	}
}

CCamera::EBoxClass CCamera::ClassifyBox(const SBox& box) const
{
	return ClassifyBox(m_planes, box);
}

// Tests two corners per plane: the one least far along the normal and the one farthest. If the
// least is already outside, so is the whole box. For the plane x = 10 facing +x, a box from 8 to
// 12 gives -2 and 2, so it crosses. Merely touching a plane counts as crossing, and a box outside
// near a frustum corner may also be reported as crossing.
CCamera::EBoxClass CCamera::ClassifyBox(const SPlane (&planes)[PLANE_COUNT], const SBox& box)
{
	bool crossing = false;
	for (const SPlane& plane : planes)
	{
		float lowX = plane.a >= 0.0f ? box.minimum.x : box.maximum.x;
		float lowY = plane.b >= 0.0f ? box.minimum.y : box.maximum.y;
		float lowZ = plane.c >= 0.0f ? box.minimum.z : box.maximum.z;
		float highX = plane.a >= 0.0f ? box.maximum.x : box.minimum.x;
		float highY = plane.b >= 0.0f ? box.maximum.y : box.minimum.y;
		float highZ = plane.c >= 0.0f ? box.maximum.z : box.minimum.z;
		if (PlaneValue(plane, lowX, lowY, lowZ) > 0.0)
			return BOX_OUTSIDE;
		if (PlaneValue(plane, highX, highY, highZ) >= 0.0)
			crossing = true;
	}
	return crossing ? BOX_CROSSING : BOX_INSIDE;
}

// The given planes hold until the next UpdateFrustum replaces them.
void CCamera::SetFrustumPlanes(const SPlane planes[PLANE_COUNT])
{
	for (int k = 0; k < PLANE_COUNT; ++k)
		m_planes[k] = planes[k];
}

void CCamera::RebuildView()
{
	m_view = MatrixLookAtLH(m_eye, m_lookAt, m_up);
	m_inverseView = MatrixInverse(m_view);
}
