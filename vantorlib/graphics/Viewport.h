// A rectangle of the screen that shows a scene through its own camera, with the six planes of what that camera sees.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/Camera.h"
#include "graphics/RenderTypes.h"

class CViewport
{
public:
	enum EPlane
	{
		PLANE_NEAR,
		PLANE_FAR,
		PLANE_LEFT,
		PLANE_RIGHT,
		PLANE_TOP,
		PLANE_BOTTOM,
		PLANE_COUNT
	};

	// The whole screen through a perspective camera: field of view pi / 4, aspect 1, near 0.1, far 1000.
	CViewport(uint16_t width, uint16_t height);
	// fovOrWidth and aspectOrHeight as for the camera of the given projection kind.
	CViewport(const SVector3& eye, const SVector3& lookAt, const SVector3& up, bool orthographic,
		float fovOrWidth, float aspectOrHeight, float zNear, float zFar, bool flag,
		uint16_t x, uint16_t y, uint16_t width, uint16_t height);

	// Rebuilds the camera's view-projection and frustum, and the planes from the camera's view and projection; their normals
	// point into the view.
	void UpdateFrustum();

	SViewportRect GetViewportRect() const { return m_rect; }
	// The rectangle keeps its corner and takes the new size.
	void SetSize(uint16_t width, uint16_t height)
	{
		m_rect.width = width;
		m_rect.height = height;
	}
	CCamera& CopyCamera(const CCamera& camera);
	CCamera& GetCamera() { return m_camera; }
	const CCamera& GetCamera() const { return m_camera; }
	bool IsOrthographic() const { return m_orthographic; }
	bool GetFlag() const { return m_flag; }
	const SPlane& GetPlane(int index) const { return m_planes[index]; }
	// The render objects drawn in this viewport, not owned, in the order appended; an object appended twice is held twice.
	std::vector<CRenderObject*>& GetObjects() { return m_objects; }
	const std::vector<CRenderObject*>& GetObjects() const { return m_objects; }

private:
	SViewportRect m_rect;
	bool m_flag = true;
	CCamera m_camera;
	bool m_orthographic = false;
	std::vector<CRenderObject*> m_objects;
	SPlane m_planes[PLANE_COUNT];
};
