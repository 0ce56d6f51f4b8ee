// The camera over the 3D map: arrow keys, screen edges, the mouse wheel, middle-button dragging and the zoom
// buttons move where it wants to be, the map's bounds hold it, and the view follows smoothly.
#pragma once

#include <memory>
#include <vector>

#include "core/Matrix.h"

class CCamera;
class CInputEvent;
class CKeyboard;
class CMap;
class CMouse;

class CMapCamera
{
public:
	static constexpr float MAX_FRAME_TIME = 0.7f;
	static constexpr float MAX_HEIGHT = 1500.0f;
	static constexpr float MIN_HEIGHT = 75.0f;
	static constexpr float FOLLOW_FACTOR = 0.13f;
	static constexpr float SCROLL_FACTOR = 2.5f;
	static constexpr float WHEEL_PAUSE = 0.3f;
	// Virtual keys of the arrows.
	static constexpr int KEY_LEFT = 37;
	static constexpr int KEY_UP = 38;
	static constexpr int KEY_RIGHT = 39;
	static constexpr int KEY_DOWN = 40;

	// How far the ground the camera sees reaches from the eye, east-west and north-south.
	struct SFootprint
	{
		float minX = 0.0f;
		float maxX = 0.0f;
		float minZ = 0.0f;
		float maxZ = 0.0f;
	};

	CMapCamera();
	~CMapCamera();
	CMapCamera(const CMapCamera&) = delete;
	CMapCamera& operator=(const CMapCamera&) = delete;

	// The projection for the screen, the bounds of the map (2048 x 2048 without one), the view over (500, 1024).
	void Init(int screenWidth, int screenHeight, const CMap* map);
	void SetBounds();
	// The view stays inside the box from the lower to the upper corner (x, height, z) until SetBounds.
	void SetBox(const SVector3& lower, const SVector3& upper);
	void CopyView(const CMapCamera& other);
	void CenterOn(const SVector3& point);
	// The view is over the point at once, without gliding there.
	void PlaceOver(const SVector3& point);
	void ResetView();
	void ZoomIn();
	void ZoomOut();
	void Clamp();
	// One frame: keys, edges, wheel and drag move the desired view; the view follows it. The keyboard and the
	// mouse may be null; the wheel and arrow-key events it acts on are marked handled.
	void Update(const CKeyboard* keyboard, const CMouse* mouse, std::vector<CInputEvent>& events, float elapsed);

	const CCamera& GetCamera() const { return *m_Camera; }
	const SVector3& GetEye() const { return m_Eye; }
	const SVector3& GetTarget() const { return m_Target; }
	const SVector3& GetDesiredEye() const { return m_DesiredEye; }
	const SVector3& GetDesiredTarget() const { return m_DesiredTarget; }
	bool IsScrolling() const { return m_Scrolling; }
	int GetScreenWidth() const { return m_ScreenRight; }
	int GetScreenHeight() const { return m_ScreenBottom; }
	// The ground under the four corners of the screen seen from the eye towards the target, relative to the eye;
	// false when a corner sees the sky.
	bool GetFootprint(const SVector3& eye, const SVector3& target, SFootprint& footprint) const;

private:
	struct SBounds
	{
		float maxX = 2048.0f;
		float maxHeight = MAX_HEIGHT;
		float maxZ = 2048.0f;
		float minX = 0.0f;
		float minHeight = MIN_HEIGHT;
		float minZ = 0.0f;
	};

	static float Tilt();
	// Moves the target into the bounds and the eye by the same shift, then the eye's height above the ground; then
	// the whole view onto the map.
	void ClampPair(SVector3& eye, SVector3& target) const;
	// True when the eye sees ground wider or deeper than the map; an eye that sees the sky is too low for that.
	bool SeesPastTheMap(const SVector3& eye, const SVector3& target) const;
	// Lowers the eye until what it sees fits on the map, then shifts eye and target until it lies on it.
	void KeepViewOnMap(SVector3& eye, SVector3& target, float lowest) const;
	// The desired points step back when the desired height moved by less than 1.
	void KeepHeightChange(const SVector3& oldEye, const SVector3& oldTarget);
	void Zoom(float factor);
	void ReadInput(const CKeyboard* keyboard, const CMouse* mouse, std::vector<CInputEvent>& events, float& forward, float& side,
		bool& zoom) const;
	void WheelZoom(const CMouse& mouse, float wheelStep);
	void Scroll(float forward, float side, float scrollStep);
	void Drag(const CMouse& mouse);
	void Follow(float elapsed);
	void ApplyToCamera();

	const CMap* m_Map = nullptr;
	std::unique_ptr<CCamera> m_Camera;
	SVector3 m_Eye;
	SVector3 m_Target;
	SVector3 m_DesiredEye;
	SVector3 m_DesiredTarget;
	SBounds m_Bounds;
	// The map's extent, which the view never leaves whatever box holds the target.
	float m_MapWidth = 2048.0f;
	float m_MapDepth = 2048.0f;
	int m_ScreenRight = 0;
	int m_ScreenBottom = 0;
	bool m_Scrolling = false;
	float m_Aspect = 1.0f;
	SVector3 m_DragAnchor;
	bool m_Dragging = false;
	float m_WheelTimer = 0.0f;
	SVector3 m_WheelPoint;
	float m_FollowFactor = 1.0f;
};
