// The small interface windows floating over the map at the places of units, cities and rally points: placed at
// the screen projection of their point, hidden off screen or too far, sorted by depth, filled from the game and
// answering clicks with selections.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/FixedPoint.h"
#include "core/IdPair.h"
#include "core/TooltipInfo.h"
#include "gui/GuiEventHandler.h"
#include "maprender/CounterSpread.h"

class CCamera;
class CCombat;
class CCombatFlank;
class CCombatSide;
class CCountry;
class CCountryTag;
class CFixedWindow;
class CGuiManager;
class CGuiObject;
class CMapSelection;
class CProvince;
class CScene;
class CUnit;
class CWindowRoot;
struct SVector3;

class CMapIcons
{
public:
	// Unit icons stand in front of the rest, up to this depth.
	static constexpr float UNIT_MAX_DEPTH = 0.995f;
	static constexpr float UNIT_DEPTH_BIAS = -0.1f;
	static constexpr float CITY_MAX_DEPTH = 0.99f;
	// City and rally point icons stand this far above the slot's point.
	static constexpr float RAISED_ICON = 3.1f;
	static constexpr int GROUP_ICONS = 6;
	static constexpr int MAX_SELECTED_IN_STACK = 5;
	// Counters moved aside keep this gap to what they make way for, and move at most this many heights.
	static constexpr int COUNTER_GAP = CCounterSpread::COUNTER_GAP;
	static constexpr int MAX_COUNTER_STEPS = CCounterSpread::MAX_COUNTER_STEPS;

	struct SMapIconEntry
	{
		CFixedWindow* icon = nullptr;
		float depth = 0.0f;
		// x in the low 16 bits, y in the high 16 bits.
		uint32_t position = 0;
		// A unit's or a battle's counter, which moves aside for the icons it would cover.
		bool counter = false;
	};

	// The relation frames: 1 the player's own, 2 an ally in a war, 3 anyone else, 4 an enemy.
	enum ERelation
	{
		RELATION_OWN = 1,
		RELATION_ALLY = 2,
		RELATION_OTHER = 3,
		RELATION_ENEMY = 4,
	};

	CMapIcons(CGuiManager& gui, CMapSelection& selection);
	~CMapIcons();
	CMapIcons(const CMapIcons&) = delete;
	CMapIcons& operator=(const CMapIcons&) = delete;

	// Empties the frame's icon list.
	void BeginFrame() { m_Icons.clear(); }
	// Creates, moves, shows or hides the icon of the type for the point; a null object, an icon of another type or
	// a point behind the eye or past the depth releases it. True when it is shown.
	bool PlaceMapIcon(CFixedWindow*& icon, const void* object, CScene* parent, std::string_view typeName, const SVector3& point,
		float depthBias, const CCamera& camera, float maxDepth);
	// The unit's icon at its point: the strength given (whole points, summed over the units it stands for), morale,
	// relation and the stack of its kind and display state it stands in.
	void UpdateUnitIcon(CFixedWindow*& icon, const CUnit* unit, int strength, CScene* parent, const SVector3& point, const CCamera& camera);
	// The combat's icon at its point: both sides' strength, morale, flags, relations and flank states.
	void UpdateCombatIcon(CFixedWindow*& icon, const CCombat* combat, CScene* parent, const SVector3& point, const CCamera& camera);
	// The frame of a flank's status element: the phase plus one, one more while it retreats in pursuit; 0 hides it
	// for a flank without units.
	static int FlankStatusFrame(const CCombatFlank& flank);
	// The rally points of the province's owner there, raised over the point.
	void UpdateRallyPointIcon(CFixedWindow*& icon, const CProvince* province, CScene* parent, const SVector3& point, const CCamera& camera);
	// The city's name and look, raised over the point.
	void UpdateCityIcon(CFixedWindow*& icon, const CProvince* province, CScene* parent, const SVector3& point, const CCamera& camera);
	// Keeps the frame's icons apart: city and rally point icons stay at their points; a counter that would cover one
	// of them, a counter placed before it (from the top of the screen down) or a box kept clear (the alert icons)
	// moves down a counter's height at a time to the first free place, else up; it stays where none is free. The
	// places are worked out again only when an icon's box or a box kept clear changed.
	void SpreadIcons(const std::vector<SRect>& keptClear);
	// The frame's icons in the order of their depth (then their place on the screen), the nearest drawn last.
	void SortIcons();
	const std::vector<SMapIconEntry>& GetIcons() const { return m_Icons; }

	// The title and description of the element's tooltip; false for an element of no map icon.
	bool BuildMapIconTooltip(const CGuiObject& element, std::string& title, std::string& description) const;
	// The tooltip of the element's map icon: a unit's (the attacker's of a battle) is the unit's own; a city's and a
	// rally point's are their title and description. False for an element of no map icon.
	bool GetMapIconTooltip(const CGuiObject& element, CTooltipInfo& info) const;

	// A click on the icon of a unit: an own unit not selected becomes the selection; the only selected one hands
	// the selection to the next own unit of its kind and state in its province, or leaves it; one of several
	// selected leaves it. Another country's unit selects the land province it stands in.
	void ClickUnit(CUnit& unit);
	// The click handlers of the icons' elements: the unit's, the city's (its hidden own armies, else the
	// province) and the rally point's (the province alone).
	void OnUnitIconClick(CGuiObject* element);
	// A right click on a unit's icon is one on the province the unit stands in: the counter is a target for the
	// orders its province is, wherever it is drawn.
	void OnUnitIconRightClick(CGuiObject* element);
	// A right click on a city's, a combat's or a rally point's icon is one on its province.
	void OnProvinceIconRightClick(CGuiObject* element);
	// What a right click on a province of the map does; nothing before it is set.
	void SetProvinceRightClick(std::function<void(CProvince&)> rightClick) { m_ProvinceRightClick = std::move(rightClick); }
	// The battle icon's: the player's unit in the battle becomes the selection.
	void OnCombatIconClick(CGuiObject* element);
	void OnCityIconClick(CGuiObject* element);
	void OnRallyPointIconClick(CGuiObject* element);

	static int RelationTo(const CCountryTag& player, const CCountryTag& other);
	// The men or ships of a counter, of a unit or of a battle's side, land or sea, in one form: whole numbers
	// below a thousand, a thousand and more with one decimal and a suffix (842, 2.5k).
	static std::string FormatCounterStrength(int strength);
	// The morale bar's fill from 0 to 100: the morale against the maximum, empty without a maximum.
	static int MoraleBarProgress(CFixedPoint morale, CFixedPoint maxMorale);
	// 1 land, 2 naval, 3 both; merging 4 land, 5 naval, 6 both, 7 both with only land merging, 8 both with only
	// naval merging; 0 none.
	static int RallyPointFrame(bool land, bool naval, bool landMerge, bool navalMerge);
	static int RallyPointFrameAt(const CCountry* owner, int province);
	// The rally point strip's tooltip for its frame, from the texts of land, naval and merging rally points.
	static std::string RallyPointDescription(int frame);
	// The frames of the six unit-group icons (0 hidden) for the counts of the stack by relation (own first), its
	// size (0 for a lone unit) and the stack places of up to five selected own units (-1 unset).
	static std::array<int, GROUP_ICONS> UnitGroupFrames(std::array<int, 4> relationCounts, int stackCount,
		const std::array<int, MAX_SELECTED_IN_STACK>& selectedOrdinals);

private:
	// What a map icon's element stands for.
	struct SBinding
	{
		CIdPair unit;
		int province = 0;
		// The rally point strip's frame.
		int frame = 0;
		bool city = false;
		// The combat in the province.
		bool combat = false;
	};

	// One side of the combat icon: its strength, shield, morale bar and flank states under the element names of
	// that side.
	void FillCombatSide(CFixedWindow& icon, const CCombat& combat, const CCombatSide& side, bool attacker, CFixedPoint maxMorale);

	void Bind(CGuiObject* element, const SBinding& binding, CGuiEventHandler* clicks);
	void SetFrame(CFixedWindow& icon, const std::string& element, int frame) const;
	void SetText(CFixedWindow& icon, const std::string& element, const std::string& text) const;
	void ShowElement(CFixedWindow& icon, const std::string& element, bool shown) const;
	CProvince* BoundProvince(CGuiObject* element) const;
	// The first attacking unit of the combat taking place in the province; null without one.
	static const CUnit* CombatAttackerAt(const CProvince& province);
	void SelectOnly(CProvince& province);
	// Whether the province, seen through the fog, holds a hidden army.
	static bool HoldsHiddenArmy(const CProvince& province);

	CGuiManager& m_Gui;
	CMapSelection& m_Selection;
	// The icons hang under this node, first of the interface, so every window of the interface draws over them.
	std::unique_ptr<CWindowRoot> m_Layer;
	std::vector<SMapIconEntry> m_Icons;
	CCounterSpread m_Spread;
	// The frame's icon boxes and which of them are counters, as the spread takes them.
	std::vector<SRect> m_SpreadBoxes;
	std::vector<uint8_t> m_SpreadCounters;
	std::unordered_map<const CGuiObject*, SBinding> m_Bindings;
	std::unordered_map<const CFixedWindow*, std::array<int, 17>> m_UnitKeys;
	std::function<void(CProvince&)> m_ProvinceRightClick;
	CGuiEventHandler m_UnitClicks;
	CGuiEventHandler m_CityClicks;
	CGuiEventHandler m_CombatClicks;
	CGuiEventHandler m_RallyPointClicks;
};
