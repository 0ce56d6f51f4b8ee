// The in-game state's map input: the frames that drop input after the graphics device was reset, the left button's
// press and release (a click or a box selection), the right-click menu and the orders of the right button, and the
// game's keys (pause, speed, control groups, the capital, escape).
#pragma once

#include "core/Mouse.h"

#include <vector>

class CFixedWindow;
class CInGameIdler;
class CInputEvent;
class CMapSelection;
class CProvince;
class CTooltipSource;

class CMapInput
{
public:
	// Frames, counting the frame of the reset, that take no input after a reset of the graphics device.
	static constexpr int SETTLE_FRAMES = 10;
	// How far, in screen pixels, the mouse must move from its press for a release to end a box instead of a click.
	static constexpr float BOX_DISTANCE = 5.0f;
	// How far from the mouse the right-click menu opens when it would leave the screen.
	static constexpr int MENU_EDGE_GAP = 10;
	// The key that opens the list of the triggered modifiers concerning the player's country.
	static constexpr int MODIFIER_LIST_KEY = 'M';

	explicit CMapInput(CInGameIdler& state);

	// The frame's first input step: after a reset of the device the queue is emptied for SETTLE_FRAMES frames.
	// True when input has settled and the interface may take the events.
	bool Settle(bool deviceReset, std::vector<CInputEvent>& events);
	// The game's part of the frame's events, in order: pause and speed keys, control groups, the capital, escape,
	// the left button's press and release and the right button's menu and orders, up to an event that opened a modal
	// window. Then a drag whose button is no longer held ends.
	void HandleEvents(std::vector<CInputEvent>& events);
	// The left button was released: a box selection when the mouse went BOX_DISTANCE or further, else a click.
	void EndDrag();
	// The armies (or, failing those, the navies) whose counters the rectangle from the press to the point holds join
	// the selection; without the modifier key the selection is emptied first.
	void SelectInBox(float x, float y);
	void CancelDrag() { m_Dragging = false; }
	// A press that a modal window took from under the map: neither a drag nor a click ends on its release.
	void ForgetPress()
	{
		m_Dragging = false;
		m_LeftDown = false;
	}
	// A right click on the province (null: on no province) at the mouse: with no unit selected (nothing, or a
	// province whose panel is open) the right-click menu opens for it, else the selected units are ordered there.
	void RightClickProvince(CProvince* province);

	bool IsDragging() const { return m_Dragging; }
	bool IsBoxDrag() const;
	SPoint GetPressPosition() const { return m_Press; }
	int GetSettleFrames() const { return m_SettleFrames; }
	CProvince* GetRightClickTarget() const { return m_RightClickTarget; }

	// Whether a release that far from the press (in screen pixels on each axis) ends a box.
	static bool IsBoxDistance(float dx, float dy);
	// Where a menu of the size opens for the mouse: at the mouse, or moved back by its size and MENU_EDGE_GAP on an
	// axis where it would leave the screen.
	static SPoint PlaceMenu(SPoint mouse, SPoint size, SPoint screen);

private:
	static bool IsBoxFrom(SPoint press, SPoint release);
	SPoint GetMousePosition() const;
	bool IsModifierDown() const;
	void HandleKey(CInputEvent& event);
	void HandleButtonUp(const CInputEvent& event);
	void OpenRightClickMenu(CProvince* province, SPoint at);
	// The province of the map under the screen point; null over no province or without a map.
	CProvince* PickProvince(SPoint at) const;
	// Adds the selectable units of that kind seen inside the rectangle (the middle of the counter standing for each,
	// as drawn); true when any joined.
	bool AddUnitsInBox(int kind, SPoint from, SPoint to);

	CInGameIdler& m_State;
	int m_SettleFrames = 0;
	bool m_Settled = true;
	bool m_Dragging = false;
	bool m_LeftDown = false;
	SPoint m_Press;
	CProvince* m_RightClickTarget = nullptr;
};
