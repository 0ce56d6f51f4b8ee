// The map as the engine idler shows it: its camera driven by the frame's input, a click selecting the province
// under the mouse, the map mode and the requests of the game to draw colours, fog and winter again.
#pragma once

#include <memory>
#include <vector>

#include "core/InputEvent.h"
#include "map/MapSelection.h"
#include "maprender/MapCamera.h"

class CGraphicalMap;
class CKeyboard;
class CMouse;

class CIdlerMap
{
public:
	// Takes the map over; the camera looks at it over a screen of that size. A click changes the selection, the
	// state's.
	CIdlerMap(std::unique_ptr<CGraphicalMap> map, int screenWidth, int screenHeight, CMapSelection& selection);
	~CIdlerMap();
	CIdlerMap(const CIdlerMap&) = delete;
	CIdlerMap& operator=(const CIdlerMap&) = delete;

	void SetInputDevices(CMouse* mouse, CKeyboard* keyboard);
	void QueueInputEvent(const CInputEvent& event) { m_Events.push_back(event); }
	// Camera, clicks and the requested rebuilds of one frame of that many seconds; false when a colour texture
	// could not be built.
	bool Frame(float elapsed);
	// The map and the sky, inside the frame's scene.
	void Draw(float time);

	// Shows the map mode's colours, built anew, and the mode's post-effect colours.
	bool SetMapMode(int mode);
	// The provinces' names, and the names of the label mode (CMapLabels) over the lands.
	void ShowNames(int labelMode);
	// The post-effect colours of the day's season; greyed while the in-game menu is open.
	void ApplySeasonColors();
	void SetMenuOpen(bool open);
	// While blocked (a modal window is open) the camera reads neither the keyboard nor the mouse: no keys, wheel, drag
	// or screen edge move it.
	void SetInputBlocked(bool blocked) { m_InputBlocked = blocked; }
	int GetMapMode() const { return m_MapMode; }
	void MarkColoursDirty() { m_ColoursDirty = true; }
	// The stripes of the secondary colour mode shown are built again at the next frame.
	void MarkSecondaryColoursDirty() { m_SecondaryDirty = true; }
	// Kinds as the game's refresh requests give them: 1 a province, 2 fog of war, 8 and 16 winter, 256 all (an owner
	// changed: the names over the lands are built again too).
	void RequestRefresh(int kind);
	void RedrawWinter() { m_SeasonChanged = true; }
	void RefreshMapModes(int provinceColourMode, int secondaryColourMode);

	// A left click at the screen point: the province under it becomes the selection.
	void Click(float x, float y);
	// Whether a press of the left button clicks (on unless a state handles the clicks on the map itself).
	void SetClickSelects(bool selects) { m_ClickSelects = selects; }
	// Where the province's point of that kind (CProvincePositions) is on the screen; false when it lies behind
	// the eye or the province has no place.
	bool ProjectProvincePoint(int provinceId, int point, float& x, float& y) const;
	CMapSelection& GetSelection() { return m_Selection; }
	CMapCamera& GetCamera() { return m_Camera; }
	CGraphicalMap& GetMap() const { return *m_Map; }
	// Hands the map over to the next state that shows it, without its camera; nothing of this object is used after.
	std::unique_ptr<CGraphicalMap> ReleaseMap();

private:
	std::unique_ptr<CGraphicalMap> m_Map;
	CMapCamera m_Camera;
	CMapSelection& m_Selection;
	CMouse* m_Mouse = nullptr;
	CKeyboard* m_Keyboard = nullptr;
	std::vector<CInputEvent> m_Events;
	int m_MapMode = 0;
	bool m_ColoursDirty = false;
	bool m_SecondaryDirty = false;
	bool m_SeasonChanged = false;
	bool m_FogChanged = false;
	bool m_MenuOpen = false;
	bool m_ClickSelects = true;
	bool m_InputBlocked = false;
	float m_Elapsed = 0.0f;
};
