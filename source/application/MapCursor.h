// The mouse cursor over the running game's map: a box being dragged, an interface element, or what a move order of
// the selection to the object under the mouse would be (a friendly move, an attack, boarding a fleet, or none).
#pragma once

class CCountry;
class CMapSelection;
class CProvince;
class CTooltipSource;
class CUnit;

class CMapCursor
{
public:
	// The cursor slots the application loads ("normal.cur", "dragselect.ani", ...).
	enum ECursor
	{
		CURSOR_NORMAL = 0,
		CURSOR_DRAG_SELECT = 3,
		CURSOR_SELECTED = 4,
		CURSOR_NO_MOVE = 5,
		CURSOR_FRIENDLY_MOVE = 6,
		CURSOR_ATTACK_MOVE = 7,
		CURSOR_EMBARK = 8,
	};

	// What the frame knows of the mouse.
	struct SPointer
	{
		// The left button is held on the map, and whether it has gone far enough for a box.
		bool dragging = false;
		bool boxDrag = false;
		// An interface element is under the mouse.
		bool overInterface = false;
		// The map object under the mouse; null over none.
		const CTooltipSource* picked = nullptr;
	};

	// The cursor for the pointer, the selection and the player's country (null for an observer).
	static int Choose(const SPointer& pointer, const CMapSelection& selection, const CCountry* player);
	// The province the map highlights for the selection: the only selected item when it is a province; 0 otherwise.
	static int HighlightedProvince(const CMapSelection& selection);

private:
	static int ForUnit(const CUnit& unit, int kind, const CCountry* player);
	static int ForProvince(const CProvince& province, const CTooltipSource& first, const CCountry* player);
	static int ForNavyTarget(const CProvince& province, const CUnit& navy, const CCountry* player);
	static int ForProvinceOfOthers(const CProvince& province, const CTooltipSource& first, const CCountry* player);
	// Whether the player may pass through the lands of the province's owner or controller in peace.
	static bool IsFriendlyGround(const CProvince& province, const CCountry& player);
	static bool HasAccess(const CCountry* player, const CCountry* other);
	// A navy of a country at war with the player lies in the province.
	static bool HoldsEnemyNavy(const CProvince& province, const CCountry* player);
};
