/*
 * Draws the map picture as an icon with a line strip over it and converts between picture pixels
 * and map units in both directions. A click goes through ClickToMap to the camera. Once a frame
 * UpdateViewOutline compares the camera's eye and the picture's place with the last ones and, on a
 * change, projects the screen's corners onto the ground, clips that polygon to the picture and
 * rebuilds the strip. Picture y runs down while map z runs up, so both conversions flip it.
 */
#include "application/Minimap.h"

#include "core/InputEvent.h"
#include "core/Log.h"
#include "graphics/Graphics.h"
#include "graphics/LineStripObject.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/IconType.h"
#include "gui/PositionType.h"
#include "gui/WindowRoot.h"
#include "map/Map.h"
#include "maprender/MapCamera.h"
#include "core/Mouse.h"

namespace
{
	const char* const MINIMAP_PICTURE_TYPE = "minimap_pic";
	const char* const MINIMAP_SIZE_TYPE = "minimap_size";
	constexpr float MINIMAP_OUTLINE_WIDTH = 1.0f;

	CIcon::SPlacement MinimapPlacement(const CFixedWindow& window, const CIconType& type)
	{
		CIcon::SPlacement placement;
		const SPoint position = type.GetPosition2D();
		placement.position = SVector3{static_cast<float>(position.x), static_cast<float>(position.y), 0.0f};
		placement.orientation = type.GetOrientation();
		placement.area = window.GetSize();
		placement.scale = type.GetScale();
		return placement;
	}

	// The edge numbers follow EEdge: 0 left, 1 right, 2 top and the rest bottom. Points on the
	// line count as inside, so clipping a polygon that already touches the border leaves it alone.
	bool InsideMinimapEdge(const CMinimap::SPicturePoint& point, int edge, float width, float height)
	{
		switch (edge)
		{
		case 0:
			return point.x >= 0.0f;
		case 1:
			return point.x <= width;
		case 2:
			return point.y >= 0.0f;
		default:
			return point.y <= height;
		}
	}

	// Where the segment from a to b crosses the edge's line.
	CMinimap::SPicturePoint CrossMinimapEdge(const CMinimap::SPicturePoint& a, const CMinimap::SPicturePoint& b, int edge, float width,
		float height)
	{
		const bool vertical = edge <= 1;
		const float line = edge == 0 || edge == 2 ? 0.0f : edge == 1 ? width : height;
		const float from = vertical ? a.x : a.y;
		const float to = vertical ? b.x : b.y;
		// For a = (-10, 20), b = (30, 40) and the left edge, t is 10 / 40 = 0.25 and the cut is
		// (0, 25). The zero case avoids a division by zero for a segment parallel to the edge.
		const float t = to == from ? 0.0f : (line - from) / (to - from);
		const CMinimap::SPicturePoint cut{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
		// The coordinate across the edge is set to the line itself, so that rounding cannot leave
		// the cut slightly outside.
		return vertical ? CMinimap::SPicturePoint{line, cut.y} : CMinimap::SPicturePoint{cut.x, line};
	}
}

CMinimap* CMinimap::AddTo(CFixedWindow& window, CMapCamera& camera, const CMap& map)
{
	CGuiManager& manager = *window.GetManager();
	const auto* type = dynamic_cast<const CIconType*>(manager.FindType(MINIMAP_PICTURE_TYPE));
	if (type == nullptr)
	{
		CLog("minimap", __LINE__, LOG_ERROR) << "No picture type \"" << MINIMAP_PICTURE_TYPE << "\" for the minimap" << std::endl;
		return nullptr;
	}
	const auto* size = dynamic_cast<const CPositionType*>(manager.FindType(MINIMAP_SIZE_TYPE));
	auto* minimap = new CMinimap(window, *type, camera, map, size != nullptr ? size->GetPosition() : SPoint{});
	manager.Register(minimap);
	window.AddChild(MINIMAP_PICTURE_TYPE, minimap);
	// The outline is the window's last picture, drawn over the map's.
	minimap->m_Outline = manager.GetGraphics().CreateLineStrip(&window.GetRoot());
	minimap->m_Outline->SetWidth(MINIMAP_OUTLINE_WIDTH);
	// In a window that is already visible the outline and the picture are shown here; in a hidden
	// one both are left unshown.
	if (window.IsVisible())
		minimap->m_Outline->Show();
	if (window.IsVisible())
		minimap->Show();
	return minimap;
}

CMinimap::CMinimap(CFixedWindow& window, const CIconType& type, CMapCamera& camera, const CMap& map, SPoint pictureSize)
	: CIcon(window.GetManager()->GetGraphics(), *window.GetManager(), type.GetSpriteName(), nullptr, MinimapPlacement(window, type),
		  &window.GetRoot(), &type),
	  m_Camera(camera),
	  m_Map(map),
	  m_MapWidth(static_cast<float>(map.GetWidth())),
	  m_MapHeight(static_cast<float>(map.GetHeight())),
	  m_PictureSize(pictureSize)
{
	SetFrame(type.GetFrame());
}

CMinimap::~CMinimap()
{
	// The graphics made the outline, so it is handed back there; it is null if AddTo never got as
	// far as creating it.
	if (m_Outline != nullptr)
		GetManager()->GetGraphics().RemoveObject(m_Outline, false);
}

// The results are written only on success. For a 200 by 100 picture of a 2000 by 1000 map, a click
// at (51, 26) gives x = 50 * 10 = 500 and z = (100 - 25) * 10 = 750.
bool CMinimap::ClickToMap(int dx, int dy, SPoint picture, float mapWidth, float mapHeight, float& x, float& z)
{
	if (dx <= 0 || dy <= 0 || dx >= picture.x || dy >= picture.y)
		return false;
	x = static_cast<float>(dx - 1) * (mapWidth / static_cast<float>(picture.x));
	z = static_cast<float>(picture.y - (dy - 1)) * (mapHeight / static_cast<float>(picture.y));
	return true;
}

void CMinimap::HandleInput(CInputEvent& event, CMouse* mouse)
{
	// The event's own mouse comes before the one passed in.
	CMouse* pointer = event.m_mouse != nullptr ? event.m_mouse : mouse;
	const bool leftPress = event.m_isKey == 0 && event.m_button == CInputEvent::BUTTON_LEFT && event.m_action == CInputEvent::ACTION_PRESSED;
	if (!leftPress || IsDisabled() || !IsVisible() || pointer == nullptr)
	{
		CIcon::HandleInput(event, mouse);
		return;
	}
	const SPoint at = pointer->GetPosition();
	const SPoint corner = GetScreenPosition();
	float x = 0.0f;
	float z = 0.0f;
	// Positions are taken relative to the picture's corner on the screen, and a press outside the
	// picture falls through to the icon.
	if (!ClickToMap(at.x - corner.x, at.y - corner.y, m_PictureSize, m_MapWidth, m_MapHeight, x, z))
	{
		CIcon::HandleInput(event, mouse);
		return;
	}
	// The desired eye height is passed on, so the click changes the place and not the zoom.
	m_Camera.CenterOn(SVector3{x, m_Camera.GetDesiredEye().y, z});
	event.SetHandled();
}

// Walks the sides of the polygon, adding the crossing wherever a side changes from inside to
// outside or back, and then the side's end point if it is inside. A square from (-10, 10) to (50,
// 40) cut at the left edge becomes (0, 10), (50, 10), (50, 40), (0, 40).
CMinimap::SPolygon CMinimap::ClipToEdge(const SPolygon& polygon, EEdge edge, float width, float height)
{
	SPolygon clipped;
	if (polygon.empty())
		return clipped;
	// Starting from the last point makes the closing side the first one tested.
	SPicturePoint previous = polygon.back();
	bool previousInside = InsideMinimapEdge(previous, edge, width, height);
	for (const SPicturePoint& point : polygon)
	{
		const bool inside = InsideMinimapEdge(point, edge, width, height);
		if (inside != previousInside)
			clipped.push_back(CrossMinimapEdge(previous, point, edge, width, height));
		if (inside)
			clipped.push_back(point);
		previous = point;
		previousInside = inside;
	}
	return clipped;
}

CMinimap::SPolygon CMinimap::ClipToPicture(const SPolygon& polygon, float width, float height)
{
	SPolygon clipped = polygon;
	// Each edge cuts what the one before left; a polygon wholly outside the picture ends up empty.
	for (EEdge edge : {EDGE_LEFT, EDGE_RIGHT, EDGE_TOP, EDGE_BOTTOM})
		clipped = ClipToEdge(clipped, edge, width, height);
	return clipped;
}

CMinimap::SPolygon CMinimap::ProjectView() const
{
	const auto right = static_cast<float>(m_Camera.GetScreenWidth() - 1);
	const auto bottom = static_cast<float>(m_Camera.GetScreenHeight() - 1);
	const auto width = static_cast<float>(m_PictureSize.x);
	const auto height = static_cast<float>(m_PictureSize.y);
	SPolygon corners;
	// The corners go round the screen in order, so that the polygon's sides do not cross.
	for (const SPicturePoint& screen : {SPicturePoint{1.0f, 1.0f}, SPicturePoint{right, 1.0f}, SPicturePoint{right, bottom}, SPicturePoint{1.0f, bottom}})
	{
		const SVector3 ground = m_Map.PickGroundPoint(screen.x, screen.y, false);
		// With a picture 100 high and a map 1000 high, ground z 250 lands at y = 100 - 25 = 75.
		// Points off the map fall outside the picture and are left to ClipToPicture.
		corners.push_back(SPicturePoint{width * (ground.x / m_MapWidth), height - height * (ground.z / m_MapHeight)});
	}
	return corners;
}

void CMinimap::UpdateViewOutline()
{
	const SVector3& eye = m_Camera.GetEye();
	const SPoint screen = GetScreenPosition();
	// The projection picks four ground points, so it is skipped while neither the eye nor the
	// picture has moved.
	if (eye.x == m_LastX && eye.y == m_LastHeight && eye.z == m_LastZ && screen.x == m_LastScreen.x && screen.y == m_LastScreen.y)
		return;
	m_LastX = eye.x;
	m_LastHeight = eye.y;
	m_LastZ = eye.z;
	m_LastScreen = screen;
	if (m_Outline == nullptr)
		return;
	m_Outline->ClearPoints();
	const SPolygon outline = ClipToPicture(ProjectView(), static_cast<float>(m_PictureSize.x), static_cast<float>(m_PictureSize.y));
	// The strip is placed in screen pixels, hence the picture's corner added to each point.
	for (const SPicturePoint& point : outline)
		m_Outline->AddPoint(static_cast<int>(point.x + static_cast<float>(screen.x)), static_cast<int>(point.y + static_cast<float>(screen.y)));
	// A strip does not close itself, so the first point is added again at the end.
	if (!outline.empty())
		m_Outline->AddPoint(static_cast<int>(outline.front().x + static_cast<float>(screen.x)),
			static_cast<int>(outline.front().y + static_cast<float>(screen.y)));
}
