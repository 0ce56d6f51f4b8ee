// The minimap of the in-game screen: a small picture of the whole map on its own window, with an outline of what
// the map camera shows, and a left click on it that moves the camera there.
#pragma once

#include <vector>

#include "gui/Icon.h"

class CFixedWindow;
class CIconType;
class CLineStripObject;
class CMap;
class CMapCamera;

class CMinimap : public CIcon
{
public:
	// A point in picture pixels, y down.
	struct SPicturePoint
	{
		float x = 0.0f;
		float y = 0.0f;
	};
	using SPolygon = std::vector<SPicturePoint>;

	// The picture of the type "minimap_pic" added to the window, its size from the position type "minimap_size"
	// (the sprite's size without one); null when the interface lacks the picture's type.
	static CMinimap* AddTo(CFixedWindow& window, CMapCamera& camera, const CMap& map);

	CMinimap(CFixedWindow& window, const CIconType& type, CMapCamera& camera, const CMap& map, SPoint pictureSize);
	~CMinimap() override;

	// A left press inside the picture moves the camera over the place it shows; other input goes on.
	void HandleInput(CInputEvent& event, CMouse* mouse) override;
	// Once a frame: the outline follows the camera and the picture's place on the screen.
	void UpdateViewOutline();

	// The map point (x, z) of a click at (dx, dy) from the picture's corner; false on its edge rows and columns
	// and outside it.
	static bool ClickToMap(int dx, int dy, SPoint picture, float mapWidth, float mapHeight, float& x, float& z);
	// The polygon cut to the picture's rectangle, one side after the other; points on a side stay.
	static SPolygon ClipToPicture(const SPolygon& polygon, float width, float height);

	const CLineStripObject* GetOutline() const { return m_Outline; }
	SPoint GetPictureSize() const { return m_PictureSize; }

private:
	enum EEdge
	{
		EDGE_LEFT,
		EDGE_RIGHT,
		EDGE_TOP,
		EDGE_BOTTOM,
	};
	static SPolygon ClipToEdge(const SPolygon& polygon, EEdge edge, float width, float height);
	// The screen's corner pixels seen on the map, in picture pixels.
	SPolygon ProjectView() const;

	CMapCamera& m_Camera;
	const CMap& m_Map;
	CLineStripObject* m_Outline = nullptr;
	float m_MapWidth;
	float m_MapHeight;
	SPoint m_PictureSize;
	// The camera and the screen place the outline was last drawn for; nothing before the first.
	float m_LastX = -1.0f;
	float m_LastHeight = -1.0f;
	float m_LastZ = -1.0f;
	SPoint m_LastScreen{-1, -1};
};
