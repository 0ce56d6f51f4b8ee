// The eye through which a 3D scene is seen, a render object of its own: view and projection matrices and the frustum planes that cull objects.
#pragma once

#include "graphics/3DObject.h"

// An axis-aligned box: minimum corner, then maximum corner.
struct SBox
{
	SVector3 minimum;
	SVector3 maximum;

	// The box around a box of local space placed by the world matrix.
	static SBox Placed(const SVector3& low, const SVector3& high, const SMatrix& world);
	// The box grown to hold the point.
	void Take(const SVector3& point);
};

class CCamera : public C3DObject
{
public:
	enum EFrustumPlane
	{
		PLANE_LEFT,
		PLANE_RIGHT,
		PLANE_TOP,
		PLANE_BOTTOM,
		PLANE_NEAR,
		PLANE_FAR,
		PLANE_COUNT
	};

	// Result of ClassifyBox.
	enum EBoxClass
	{
		BOX_INSIDE = 0,
		BOX_OUTSIDE = 1,
		BOX_CROSSING = 2
	};

	CCamera();
	// fovOrWidth and aspectOrHeight are the field of view (radians) and aspect ratio of a
	// perspective camera, or the view width and height of an orthographic one.
	CCamera(bool orthographic, float fovOrWidth, float aspectOrHeight, float zNear, float zFar);

	// Takes over the other camera's positions, projection, view and its local and world matrices.
	void CopyFrom(const CCamera& other);

	// Moves eye and look-at away from their rest position; repeated calls do not add up.
	void Translate(const SVector3& offset) override;

	virtual const SMatrix& GetViewMatrix() const { return m_view; }
	virtual const SMatrix& GetInverseViewMatrix() const { return m_inverseView; }
	virtual const SMatrix& GetProjectionMatrix() const { return m_projection; }
	// Orthographic projections use a fixed depth range of 40 to -40.
	virtual void SetProjectionMode(bool orthographic, float width, float height);
	virtual void SetEye(const SVector3& eye);
	virtual void SetLookAt(const SVector3& lookAt);
	virtual void SetUp(const SVector3& up);
	// Takes effect on the projection at the next SetProjectionMode.
	virtual void SetAspect(float aspect);
	// 1 puts the eye at its rest position, 0 on the look-at point.
	virtual void Zoom(float t);
	virtual void RotateView(float yaw, float pitch);

	void UpdateViewProjection();
	// Rebuilds the planes from view x projection; their normals point out of the view.
	void UpdateFrustum();

	EBoxClass ClassifyBox(const SBox& box) const;
	// The planes of the frustum of a view x projection matrix, their normals pointing out of the view, as
	// UpdateFrustum makes them; and where a box lies against such planes.
	static void FrustumPlanes(const SMatrix& viewProjection, SPlane (&planes)[PLANE_COUNT]);
	static EBoxClass ClassifyBox(const SPlane (&planes)[PLANE_COUNT], const SBox& box);
	void SetFrustumPlanes(const SPlane planes[PLANE_COUNT]);
	const SPlane& GetFrustumPlane(int index) const { return m_planes[index]; }

	const SVector3& GetEye() const { return m_eye; }
	const SVector3& GetLookAt() const { return m_lookAt; }
	const SVector3& GetUp() const { return m_up; }
	const SMatrix& GetViewProjectionMatrix() const { return m_viewProjection; }
	const SMatrix& GetInverseViewProjectionMatrix() const { return m_inverseViewProjection; }
	bool IsOrthographic() const { return m_orthographic; }

private:
	void RebuildView();

	SVector3 m_eye;
	SVector3 m_lookAt;
	SVector3 m_up;
	SVector3 m_baseEye;
	SVector3 m_baseLookAt;
	float m_fovOrWidth = 0.0f;
	float m_aspectOrHeight = 0.0f;
	float m_near = 0.0f;
	float m_far = 0.0f;
	bool m_orthographic = false;
	SMatrix m_projection;
	SMatrix m_viewProjection;
	SMatrix m_view;
	SMatrix m_inverseView;
	SMatrix m_inverseViewProjection;
	SPlane m_planes[PLANE_COUNT];
};
