/*
 * Moves the player's view over the map and hands it to the camera object that it builds. Two pairs
 * of points carry the view: the eye and target shown now, and the desired eye and target that
 * input changes. Each frame Update reads the input, shifts the desired pair by wheel and
 * scrolling, then lets the shown pair glide after it; a middle-button drag moves both pairs at
 * once instead. Changes pass through the clamping, which keeps the target inside the bounds, the
 * eye above the ground and the screen's view on the map. Init must run before the first Update,
 * since it sets the screen size, bounds and starting place.
 */
#include "maprender/MapCamera.h"

#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/Keyboard.h"
#include "core/Mouse.h"
#include "graphics/Camera.h"
#include "map/Map.h"
#include "rules/Settings.h"
#include "script/GraphicsSettings.h"

#include <algorithm>
#include <cmath>

namespace
{
// In radians, about 45 degrees from the top of the screen to the bottom. GetFootprint works out
// the screen's corners from the same value, so the camera must be built with it too.
constexpr float FIELD_OF_VIEW = 0.785f;
constexpr float NEAR_PLANE = 5.0f;
constexpr float FAR_PLANE = 4000.0f;
constexpr float ZOOM_REFERENCE = 150.0f;
constexpr float GAP_REFERENCE = 50.0f;
constexpr float WHEEL_FACTOR = 1.0f;
constexpr float MIN_ZOOM_DISTANCE = 0.1f;
constexpr float MAX_WHEEL_STEP = 1000.0f;
// Compared with squared distances, so the glide ends when both points are within about 0.14 units
// of their goals.
constexpr float FOLLOW_THRESHOLD = 0.02f;
// Each step halves the height range: 24 of them narrow a range of 1000 units to less than 0.0001.
constexpr int FIT_STEPS = 24;

float DistanceSquared(const SVector3& a, const SVector3& b)
{
	return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z);
}

SVector3 Towards(const SVector3& from, const SVector3& to, float fraction)
{
	return SVector3{from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction, from.z + (to.z - from.z) * fraction};
}

// The settings must exist before any tilt, follow or zoom is worked out, as the instance is used
// without a null test.
CSettings& GameSettings()
{
	return *CSettings::GetInstance();
}
}

CMapCamera::CMapCamera()
	: m_Camera(std::make_unique<CCamera>(false, FIELD_OF_VIEW, 1.0f, NEAR_PLANE, FAR_PLANE))
{
}

CMapCamera::~CMapCamera() = default;

float CMapCamera::Tilt()
{
	return GameSettings().GetCameraTilt();
}

// Replaces the camera object, so a reference to the former one no longer holds. The map is kept as
// a plain pointer and must outlive its use here. PlaceOver comes last because its clamping needs
// the bounds and the aspect, and its result goes to the new camera.
void CMapCamera::Init(int screenWidth, int screenHeight, const CMap* map)
{
	m_Map = map;
	m_ScreenRight = screenWidth;
	m_ScreenBottom = screenHeight;
	m_Aspect = screenHeight > 0 ? static_cast<float>(screenWidth) / static_cast<float>(screenHeight) : 1.0f;
	m_Camera = std::make_unique<CCamera>(false, FIELD_OF_VIEW, m_Aspect, NEAR_PLANE, FAR_PLANE);
	m_Dragging = false;
	m_Scrolling = false;
	m_WheelTimer = 0.0f;
	m_FollowFactor = 1.0f;
	SetBounds();
	PlaceOver(SVector3{500.0f, 450.0f, 1024.0f});
}

void CMapCamera::SetBounds()
{
	m_Bounds = SBounds();
	if (m_Map != nullptr)
	{
		m_Bounds.maxX = static_cast<float>(m_Map->GetWidth());
		m_Bounds.maxZ = static_cast<float>(m_Map->GetHeight());
	}
	// Kept apart from the bounds: SetBox may narrow where the target goes, while KeepViewOnMap
	// still measures the view against the whole map.
	m_MapWidth = m_Bounds.maxX;
	m_MapDepth = m_Bounds.maxZ;
}

void CMapCamera::SetBox(const SVector3& lower, const SVector3& upper)
{
	m_Bounds.minX = lower.x;
	m_Bounds.minHeight = lower.y;
	m_Bounds.minZ = lower.z;
	m_Bounds.maxX = upper.x;
	m_Bounds.maxHeight = upper.y;
	m_Bounds.maxZ = upper.z;
}

// Takes over only the shown pair. The desired pair stays as it was, so a later Update would glide
// back towards it.
void CMapCamera::CopyView(const CMapCamera& other)
{
	m_Eye = other.m_Eye;
	m_Target = other.m_Target;
	ApplyToCamera();
}

void CMapCamera::CenterOn(const SVector3& point)
{
	m_DesiredEye = SVector3{point.x, point.y, point.z - 0.75f * Tilt()};
	m_DesiredTarget = SVector3{point.x, 0.0f, point.z};
	Clamp();
}

// Jumps instead of gliding: the shown pair is copied from the desired one after CenterOn has
// clamped it, which leaves Follow nothing to do.
void CMapCamera::PlaceOver(const SVector3& point)
{
	CenterOn(point);
	m_Eye = m_DesiredEye;
	m_Target = m_DesiredTarget;
	ApplyToCamera();
}

void CMapCamera::ResetView()
{
	m_DesiredEye = SVector3{750.0f, 1024.0f, 1024.0f - 0.75f * Tilt()};
	m_DesiredTarget = SVector3{750.0f, 0.0f, 1024.0f};
	Clamp();
}

void CMapCamera::ClampPair(SVector3& eye, SVector3& target) const
{
	const float x = std::clamp(target.x, m_Bounds.minX, m_Bounds.maxX);
	const float z = std::clamp(target.z, m_Bounds.minZ, m_Bounds.maxZ);
	// The eye moves by as much as the target was pushed back, so the direction of view stays the
	// same. A target at x 2100 with a limit of 2048 moves both by -52.
	eye.x += x - target.x;
	eye.z += z - target.z;
	target.x = x;
	target.z = z;
	// Read only after the sideways shift, because the ground that counts is the ground under the
	// eye's new place.
	const float ground = m_Map != nullptr ? m_Map->GetHeightRounded(eye.x, eye.z, true) : CMap::WATER_LEVEL;
	const float lowest = std::max(ground, m_Bounds.minHeight);
	eye.y = std::clamp(eye.y, lowest, m_Bounds.maxHeight);
	KeepViewOnMap(eye, target, lowest);
}

// Finds the box around the four points where the screen's corner rays meet the water level, as
// offsets from the eye. There is no such box, and the result is false, when the eye looks straight
// down, stands at or below the water, or has a corner ray that is level or rising.
bool CMapCamera::GetFootprint(const SVector3& eye, const SVector3& target, SFootprint& footprint) const
{
	SVector3 forward{target.x - eye.x, target.y - eye.y, target.z - eye.z};
	const float length = std::sqrt(forward.x * forward.x + forward.y * forward.y + forward.z * forward.z);
	const float flat = std::sqrt(forward.x * forward.x + forward.z * forward.z);
	if (length <= 0.0f || flat <= 0.0f)
		return false;
	forward = SVector3{forward.x / length, forward.y / length, forward.z / length};
	// Right is level; the screen's up is square to both.
	const SVector3 right{forward.z * length / flat, 0.0f, -forward.x * length / flat};
	const SVector3 up{right.y * forward.z - right.z * forward.y, right.z * forward.x - right.x * forward.z,
		right.x * forward.y - right.y * forward.x};
	const float tanVertical = std::tan(FIELD_OF_VIEW / 2.0f);
	const float tanHorizontal = tanVertical * m_Aspect;
	const float height = eye.y - CMap::WATER_LEVEL;
	bool first = true;
	for (const float across : {-1.0f, 1.0f})
	{
		for (const float along : {-1.0f, 1.0f})
		{
			const SVector3 ray{forward.x + across * tanHorizontal * right.x + along * tanVertical * up.x,
				forward.y + across * tanHorizontal * right.y + along * tanVertical * up.y,
				forward.z + across * tanHorizontal * right.z + along * tanVertical * up.z};
			if (ray.y >= 0.0f || height <= 0.0f)
				return false;
			// The ray falls -ray.y per unit, so from 200 above the water a ray with y -0.5 is
			// stretched by 400 to reach it.
			const float reach = height / -ray.y;
			const float x = ray.x * reach;
			const float z = ray.z * reach;
			footprint.minX = first ? x : std::min(footprint.minX, x);
			footprint.maxX = first ? x : std::max(footprint.maxX, x);
			footprint.minZ = first ? z : std::min(footprint.minZ, z);
			footprint.maxZ = first ? z : std::max(footprint.maxZ, z);
			first = false;
		}
	}
	return true;
}

// A view without a footprint counts as not seeing past the map, so KeepViewOnMap does not lower
// the eye for it.
bool CMapCamera::SeesPastTheMap(const SVector3& eye, const SVector3& target) const
{
	SFootprint footprint;
	return GetFootprint(eye, target, footprint) &&
		   (footprint.maxX - footprint.minX > m_MapWidth || footprint.maxZ - footprint.minZ > m_MapDepth);
}

void CMapCamera::KeepViewOnMap(SVector3& eye, SVector3& target, float lowest) const
{
	// No higher than where the ground the screen shows still fits the map: the highest such height lies between
	// the lowest allowed and the present one.
	if (SeesPastTheMap(eye, target) && eye.y > lowest)
	{
		float low = lowest;
		float high = eye.y;
		// The lower end moves up only to heights that fit. If none tried fits, the eye ends at the
		// lowest height allowed.
		for (int step = 0; step < FIT_STEPS; ++step)
		{
			const float middle = (low + high) / 2.0f;
			const SVector3 trial{eye.x, middle, eye.z};
			(SeesPastTheMap(trial, target) ? high : low) = middle;
		}
		eye.y = low;
	}
	// Measured afresh, since the eye may have been lowered above and the offsets change with its
	// height.
	SFootprint footprint;
	if (!GetFootprint(eye, target, footprint))
		return;
	// Then no farther than where the screen's edge meets the map's; a view wider than the map stays centred on it.
	const auto shift = [](float position, float nearEdge, float farEdge, float extent) {
		// Tested first, because pushing one edge of too wide a view inwards would leave the other
		// outside. With an extent of 1000, a position of 300 and edges at -700 and 500, the view's
		// middle is 200 and the shift is 300.
		if (farEdge - nearEdge > extent)
			return extent / 2.0f - (position + (nearEdge + farEdge) / 2.0f);
		if (position + nearEdge < 0.0f)
			return -(position + nearEdge);
		if (position + farEdge > extent)
			return extent - (position + farEdge);
		return 0.0f;
	};
	const float dx = shift(eye.x, footprint.minX, footprint.maxX, m_MapWidth);
	const float dz = shift(eye.z, footprint.minZ, footprint.maxZ, m_MapDepth);
	eye.x += dx;
	target.x += dx;
	eye.z += dz;
	target.z += dz;
}

void CMapCamera::Clamp()
{
	ClampPair(m_Eye, m_Target);
	ClampPair(m_DesiredEye, m_DesiredTarget);
}

// Undoes a zoom whose height change, after clamping, is under 1 unit. Without it, zooming on at
// the height limit would still slide the view sideways. The old pair must be saved before the zoom
// step.
void CMapCamera::KeepHeightChange(const SVector3& oldEye, const SVector3& oldTarget)
{
	if (std::fabs(m_DesiredEye.y - oldEye.y) < 1.0f)
	{
		m_DesiredEye = oldEye;
		m_DesiredTarget = oldTarget;
	}
}

void CMapCamera::Zoom(float factor)
{
	const SVector3 oldEye = m_DesiredEye;
	const SVector3 oldTarget = m_DesiredTarget;
	// The step is a share of the height but at least 10, so zooming still moves near the ground: a
	// factor of -0.5 takes 300 down to 150, but 12 goes down by 10, not 6.
	const float step = std::max(m_DesiredEye.y * std::fabs(factor), 10.0f);
	m_DesiredEye.y += factor < 0.0f ? -step : step;
	m_DesiredTarget = SVector3{m_DesiredEye.x, 0.0f, m_DesiredEye.z + 1.5f * Tilt()};
	Clamp();
	KeepHeightChange(oldEye, oldTarget);
}

void CMapCamera::ZoomIn()
{
	Zoom(-0.5f);
}

void CMapCamera::ZoomOut()
{
	Zoom(0.75f);
}

void CMapCamera::Update(const CKeyboard* keyboard, const CMouse* mouse, std::vector<CInputEvent>& events, float elapsed)
{
	// Capped so that one long frame does not throw the view far across the map.
	const float dt = std::min(elapsed, MAX_FRAME_TIME);
	// Scrolling speeds up with height: single speed up to 150, three times at 450, and ten times
	// from 1500 on.
	const float heightFactor = std::clamp(m_Eye.y / ZOOM_REFERENCE, 1.0f, 10.0f);
	// The further the shown height lags behind the desired one, the larger the next wheel step: a
	// gap of 150 triples it, and 250 or more gives the limit of five.
	const float gapFactor = std::clamp(std::fabs(m_Eye.y - m_DesiredEye.y) / GAP_REFERENCE, 1.0f, 5.0f);
	const float scrollStep = std::max(GetSystemSettings()->GetScrollSpeed(), 5.0f) * dt * SCROLL_FACTOR * heightFactor;
	float forward = 0.0f;
	float side = 0.0f;
	bool zoom = false;
	ReadInput(keyboard, mouse, events, forward, side, zoom);
	m_WheelTimer = std::max(m_WheelTimer - dt, 0.0f);
	if (zoom && mouse != nullptr && mouse->GetWheelDelta() != 0)
		WheelZoom(*mouse, std::fabs(static_cast<float>(mouse->GetWheelDelta())) * GetSystemSettings()->GetZoomSpeed() * WHEEL_FACTOR * gapFactor);
	Scroll(forward, side, scrollStep);
	if (m_Map != nullptr && mouse != nullptr && mouse->IsMiddleDown())
		Drag(*mouse);
	else
	{
		// Cleared on release so that the next press takes a new anchor.
		m_Dragging = false;
		Follow(dt);
	}
}

void CMapCamera::ReadInput(const CKeyboard* keyboard, const CMouse* mouse, std::vector<CInputEvent>& events, float& forward,
	float& side, bool& zoom) const
{
	bool left = false;
	bool right = false;
	bool up = false;
	bool down = false;
	for (CInputEvent& event : events)
	{
		if (event.m_button == CInputEvent::BUTTON_WHEEL)
		{
			zoom = true;
			event.SetHandled();
		}
		const bool keyDown = event.m_isKey != 0 && (event.m_message == MSG_KEY_DOWN || event.m_message == MSG_SYS_KEY_DOWN);
		if (!keyDown || keyboard == nullptr)
			continue;
		// The keyboard's state is read rather than the event's key, so one key-down event brings
		// in every arrow held, and two together scroll diagonally.
		left = left || keyboard->IsDown(KEY_LEFT);
		right = right || keyboard->IsDown(KEY_RIGHT);
		up = up || keyboard->IsDown(KEY_UP);
		down = down || keyboard->IsDown(KEY_DOWN);
		event.SetHandled();
	}
	if (mouse != nullptr && mouse->IsInsideWindow())
	{
		const int margin = GetSystemSettings()->GetGraphics().IsFullScreen() ? 2 : 6;
		const SPoint at = mouse->GetPosition();
		left = left || at.x < margin;
		right = right || at.x >= m_ScreenRight - margin;
		up = up || at.y < margin;
		down = down || at.y >= m_ScreenBottom - margin;
	}
	// Opposite directions cancel out, for instance the left key with the mouse at the right edge.
	forward = static_cast<float>(up) - static_cast<float>(down);
	side = static_cast<float>(right) - static_cast<float>(left);
}

void CMapCamera::WheelZoom(const CMouse& mouse, float wheelStep)
{
	// The goal is picked only after a pause in the wheel's turning, so a run of turns heads for
	// one point even as the view moves under the mouse. It lies 0.75 of the tilt short of the
	// picked spot, which puts the target on that spot when the eye arrives.
	if (m_WheelTimer <= 0.0f && m_Map != nullptr)
	{
		const SPoint at = mouse.GetPosition();
		const SVector3 picked = m_Map->PickTerrainPoint(static_cast<float>(at.x), static_cast<float>(at.y));
		m_WheelPoint = SVector3{picked.x, m_Bounds.minHeight, picked.z - 0.75f * Tilt()};
	}
	m_WheelTimer = WHEEL_PAUSE;
	const bool outwards = mouse.GetWheelDelta() < 0;
	SVector3 direction{m_WheelPoint.x - m_DesiredEye.x, m_WheelPoint.y - m_DesiredEye.y, m_WheelPoint.z - m_DesiredEye.z};
	const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
	if (length > MIN_ZOOM_DISTANCE)
		direction = SVector3{direction.x / length, direction.y / length, direction.z / length};
	float amount = 0.0f;
	if (outwards)
	{
		// A negative amount along a downward direction lifts the eye straight up: a step of 120
		// raises it by 120.
		amount = -std::clamp(wheelStep, 1.0f, MAX_WHEEL_STEP);
		direction = SVector3{0.0f, -1.0f, 0.0f};
	}
	else
	{
		// No longer than the way left, so the eye does not fly past the goal.
		amount = wheelStep < 0.0f ? 0.0f : std::min(wheelStep, length);
		if (!GameSettings().IsCenteredZoomIn())
			direction = SVector3{0.0f, -1.0f, 0.0f};
	}
	const SVector3 oldEye = m_DesiredEye;
	const SVector3 oldTarget = m_DesiredTarget;
	m_DesiredEye = SVector3{m_DesiredEye.x + amount * direction.x, m_DesiredEye.y + amount * direction.y, m_DesiredEye.z + amount * direction.z};
	m_DesiredTarget = SVector3{m_DesiredEye.x, 0.0f, m_DesiredEye.z + 0.75f * Tilt()};
	Clamp();
	KeepHeightChange(oldEye, oldTarget);
}

void CMapCamera::Scroll(float forward, float side, float scrollStep)
{
	m_Scrolling = forward != 0.0f || side != 0.0f;
	if (!m_Scrolling)
		return;
	// Brought to length 1 first, so scrolling diagonally is no faster: each part then gets about
	// 0.71 of the step.
	const float length = std::sqrt(forward * forward + side * side);
	forward = forward / length * scrollStep;
	side = side / length * scrollStep;
	float dx = m_Target.x - m_Eye.x;
	float dz = m_Target.z - m_Eye.z;
	const float view = std::sqrt(dx * dx + dz * dz);
	if (view > 0.0f)
	{
		dx /= view;
		dz /= view;
	}
	else
	{
		// The eye looks straight down and has no heading, so +z serves as forward.
		dx = 0.0f;
		dz = 1.0f;
	}
	// Forward runs along (dx, dz) and the right side along (dz, -dx); for a view towards +z, a
	// step right goes to +x.
	const float moveX = forward * dx + side * dz;
	const float moveZ = forward * dz - side * dx;
	for (SVector3* point : {&m_DesiredEye, &m_DesiredTarget})
	{
		point->x += moveX;
		point->z += moveZ;
	}
	Clamp();
}

void CMapCamera::Drag(const CMouse& mouse)
{
	const SPoint at = mouse.GetPosition();
	const SVector3 picked = m_Map->PickTerrainPoint(static_cast<float>(at.x), static_cast<float>(at.y));
	if (!m_Dragging)
	{
		m_DragAnchor = picked;
		m_Dragging = true;
	}
	// Moves the view so that the spot first grabbed comes back under the mouse: an anchor at x 500
	// and a pick at 480 shift it by 20. Both pairs move together, so no glide is left over on
	// release.
	const float dx = m_DragAnchor.x - picked.x;
	const float dz = m_DragAnchor.z - picked.z;
	for (SVector3* point : {&m_Eye, &m_Target, &m_DesiredEye, &m_DesiredTarget})
	{
		point->x += dx;
		point->z += dz;
	}
	Clamp();
	ApplyToCamera();
}

void CMapCamera::Follow(float elapsed)
{
	if (DistanceSquared(m_Eye, m_DesiredEye) <= FOLLOW_THRESHOLD && DistanceSquared(m_Target, m_DesiredTarget) <= FOLLOW_THRESHOLD)
		return;
	// The setting is subtracted from 100, so a higher value gives a slower glide, and at 100 the
	// view stays put. The share is of the distance left: with 0.25, a gap of 100 closes by 25,
	// then by 18.75. The limit of 1 prevents overshooting.
	const float fraction = std::clamp(elapsed * (100.0f - GameSettings().GetCameraSpeed()) * m_FollowFactor * FOLLOW_FACTOR, 0.0f, 1.0f);
	m_Eye = Towards(m_Eye, m_DesiredEye, fraction);
	m_Target = Towards(m_Target, m_DesiredTarget, fraction);
	// The way between two allowed places can cross higher ground, so the points in between are
	// clamped too.
	Clamp();
	ApplyToCamera();
}

// The shown pair reaches the camera object only through here; the desired pair is not passed on.
void CMapCamera::ApplyToCamera()
{
	m_Camera->SetLookAt(m_Target);
	m_Camera->SetEye(m_Eye);
	m_Camera->SetUp(SVector3{0.0f, 1.0f, 0.0f});
	m_Camera->UpdateViewProjection();
	m_Camera->UpdateFrustum();
}
