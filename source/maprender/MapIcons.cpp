/*
 * Places windows of the interface over units, combats, cities and rally points of the map and
 * answers the mouse on them. Each Update method takes a slot holding a window pointer and hands it
 * to PlaceMapIcon, which projects the map point, creates, moves, hides or releases the window, and
 * enters it in m_Icons when it is on screen; the Update method then fills it. SpreadIcons moves
 * the entered icons apart and SortIcons stacks them by depth, in that order, as the sort reads the
 * positions the spreading changes. Bind records in m_Bindings what an element stands for, and the
 * click handlers and tooltips find their unit or province there.
 */
#include "maprender/MapIcons.h"

#include <algorithm>
#include <cstring>

#include "core/Matrix.h"
#include "country/Country.h"
#include "country/RallyPoint.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/RenderTypes.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/GuiPoint.h"
#include "gui/Icon.h"
#include "gui/WindowRoot.h"
#include "gui/WindowType.h"
#include "map/MapSelection.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "maprender/MaskedShieldObject.h"
#include "maprender/ProvinceGraphics.h"
#include "military/Army.h"
#include "military/Combat.h"
#include "military/CombatFlank.h"
#include "military/CombatSide.h"
#include "military/Unit.h"
#include "rules/Localise.h"
#include "rules/SubUnitTypeCounts.h"
#include "script/IdRegistry.h"
#include "script/ValueText.h"

namespace
{
// PlaceMapIcon compares these window type names with the window in a slot, and uses them to create
// a window and to set its scope.
const char* const UNIT_ICON = "unit_mapicon";
const char* const NAVY_ICON = "unit_naval_mapicon";
const char* const CITY_ICON = "city_mapicon";
const char* const COMBAT_ICON = "combat_mapicon";
const char* const RALLY_POINT_ICON = "rallypoint_mapicon";
// An element within the rally point window, not a window type.
const char* const RALLY_POINT_STRIP = "rally_point_strip";
// The sixth group icon stands for the rest of a larger stack.
constexpr int MORE_UNITS_FRAME = 6;
// Frames 1 to 4 show the relations, so the selected look and the rest of the stack come after
// them.
constexpr int SELECTED_UNIT_FRAME = 5;

// Bindings keep a unit's id and look the object up at every use. The cast gives null when the id
// belongs to an object of another kind.
CUnit* FindIconUnit(const CIdPair& id)
{
	return id.IsNull() ? nullptr : dynamic_cast<CUnit*>(FindObjectById(id));
}

// The side's first unit; null for a side without units.
const CUnit* FirstUnitOf(const CCombatSide& side)
{
	return side.GetUnits().IsEmpty() ? nullptr : side.GetUnits().GetHead()->m_Value;
}

// Null when the province has no valid owner tag, so callers must test the result.
const CCountry* OwnerOf(const CProvince& province)
{
	return province.GetOwner().IsValid() ? province.GetOwner().GetCountry() : nullptr;
}

// The units of the province of the unit's kind and display state, the unit's own among them.
std::vector<CUnit*> StackOf(const CUnit& unit)
{
	std::vector<CUnit*> stack;
	// A unit without a location gets an empty stack, in which even the unit itself is missing.
	if (unit.GetLocation() == nullptr)
		return stack;
	const int state = CProvinceGraphics::GetUnitDisplayState(unit);
	for (CUnit* other : unit.GetLocation()->GetUnits())
	{
		if (other->IsNavy() == unit.IsNavy() && CProvinceGraphics::GetUnitDisplayState(*other) == state)
			stack.push_back(other);
	}
	return stack;
}

// The screen box of an entry, unpacked from its position: x in the low 16 bits, y in the high 16.
// The casts to int16_t bring the sign back, so an icon reaching over the left edge, stored as
// 0xFFEC, is read as x = -20.
SRect BoxOf(const CMapIcons::SMapIconEntry& entry)
{
	const int x = static_cast<int16_t>(entry.position & 0xFFFFu);
	const int y = static_cast<int16_t>(entry.position >> 16);
	const SPoint size = entry.icon->GetSize();
	return SRect{x, y, x + size.x, y + size.y};
}

// Going through uint16_t keeps the sign bits of a negative x out of the half that holds y: x = -1,
// y = 2 gives 0x0002FFFF. BoxOf undoes this packing.
uint32_t PackPosition(int x, int y)
{
	return static_cast<uint32_t>(static_cast<uint16_t>(x)) | (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16);
}
}

// The four click handlers capture this, so the object has to stay at its address as long as icons
// are connected to them.
CMapIcons::CMapIcons(CGuiManager& gui, CMapSelection& selection)
	: m_Gui(gui), m_Selection(selection), m_Layer(std::make_unique<CWindowRoot>(PackPoint(gui.GetScreenSize()))),
	  m_UnitClicks(SGuiHandlers{.onClick = [this](CGuiObject* element) { OnUnitIconClick(element); },
		  .onRightClick = [this](CGuiObject* element) { OnUnitIconRightClick(element); }}),
	  m_CityClicks(SGuiHandlers{.onClick = [this](CGuiObject* element) { OnCityIconClick(element); },
		  .onRightClick = [this](CGuiObject* element) { OnProvinceIconRightClick(element); }}),
	  m_CombatClicks(SGuiHandlers{.onClick = [this](CGuiObject* element) { OnCombatIconClick(element); },
		  .onRightClick = [this](CGuiObject* element) { OnProvinceIconRightClick(element); }}),
	  m_RallyPointClicks(SGuiHandlers{.onClick = [this](CGuiObject* element) { OnRallyPointIconClick(element); },
		  .onRightClick = [this](CGuiObject* element) { OnProvinceIconRightClick(element); }})
{
	m_Layer->AttachFirst(&gui.GetGraphics().GetInterfaceRoot());
}

// Defined here, where CWindowRoot is a complete type, as destroying the layer requires.
CMapIcons::~CMapIcons() = default;

// True means that the window is shown and its entry is the last one in m_Icons; callers rely on
// both. After false there is nothing to fill: the slot is empty when there is no object, the point
// is out of depth range or no window could be created, while a window merely off the screen stays
// in its slot, hidden.
bool CMapIcons::PlaceMapIcon(CFixedWindow*& icon, const void* object, CScene* parent, std::string_view typeName, const SVector3& point,
	float depthBias, const CCamera& camera, float maxDepth)
{
	// Both tables are keyed by address, so their entries go before the window does. A later window
	// at the same address would otherwise count as known: Bind would not connect its clicks, and
	// an equal key would leave it unfilled. The lambda returns false so that the caller can return
	// its result directly.
	const auto release = [&]() {
		if (icon != nullptr)
		{
			for (CGuiObject* child : icon->GetChildrenInOrder())
				m_Bindings.erase(child);
			m_UnitKeys.erase(icon);
			icon->Release();
		}
		icon = nullptr;
		return false;
	};
	// A slot changing kind (a fleet after an army, a combat after a unit) takes a window of the new type.
	if (object == nullptr || (icon != nullptr && icon->GetWindowType().GetName() != typeName))
		release();
	if (object == nullptr)
		return false;
	// Clip coordinates, not yet divided by w; w tells whether the point lies in front of the
	// camera.
	const SVector4 clip = TransformVector4(SVector4{point.x, point.y, point.z, 1.0f}, camera.GetViewProjectionMatrix());
	const float depth = clip.w != 0.0f ? clip.z / clip.w : -1.0f;
	// A point behind the camera has a negative w, and dividing by it would mirror the point onto
	// the screen. The depth of -1 chosen for w = 0 fails this test as well.
	if (clip.w <= 0.0f || depth <= 0.0f || depth >= maxDepth)
		return release();
	const SPoint screen = m_Gui.GetScreenSize();
	// From -1..1 to pixels: on a screen 1600 wide, 0.5 becomes (0.25 + 0.5) * 1600 = 1200. The y
	// axis is negated because screen rows count downwards.
	const float px = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(screen.x);
	const float py = (clip.y / clip.w * -0.5f + 0.5f) * static_cast<float>(screen.y);
	if (icon == nullptr)
	{
		const std::string name(typeName);
		icon = m_Gui.CreateWindow(name, parent, m_Layer.get());
		if (icon == nullptr)
			return false;
		// The interface's tooltips find the icon's elements by the kind of icon.
		icon->SetScope(name);
		icon->Show();
	}
	// Centres the window on the point: px = 100 and a width of 41 give x = 100 - 20 = 80. The
	// 16-bit range is what the packed position can hold.
	const SPoint size = icon->GetSize();
	const auto x = static_cast<int16_t>(static_cast<int>(px) - size.x / 2);
	const auto y = static_cast<int16_t>(static_cast<int>(py) - size.y / 2);
	icon->SetPosition(SPoint{x, y});
	// The window keeps its bindings and its key while hidden, so it can come back without being
	// filled again. An icon that just touches an edge still counts as on screen.
	if (x > screen.x || y > screen.y || x + size.x < 0 || y + size.y < 0)
	{
		// An icon that stays off the screen is hidden once, not every frame.
		if (icon->IsShown())
			icon->Hide();
		// Without an entry in m_Icons the hidden icon takes no part in spreading or sorting.
		return false;
	}
	// The bias changes the sorting order alone; the test against maxDepth above used the plain
	// depth.
	m_Icons.push_back(SMapIconEntry{icon, depth + depthBias, static_cast<uint32_t>(static_cast<uint16_t>(x)) |
			(static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16)});
	icon->Show();
	return true;
}

// The boxes, the counter flags and the returned shifts run parallel to m_Icons: index i means the
// same icon in all four, so m_Icons must not change order in between.
void CMapIcons::SpreadIcons(const std::vector<SRect>& keptClear)
{
	m_SpreadBoxes.clear();
	m_SpreadCounters.clear();
	for (const SMapIconEntry& entry : m_Icons)
	{
		m_SpreadBoxes.push_back(BoxOf(entry));
		m_SpreadCounters.push_back(entry.counter ? 1 : 0);
	}
	// The icons are placed at their points afresh each frame; the counters moved aside are moved again.
	const std::vector<int>& shifts = m_Spread.Spread(keptClear, m_SpreadBoxes, m_SpreadCounters);
	for (std::size_t i = 0; i < m_Icons.size(); ++i)
	{
		// Shifts are vertical, in pixels; zero leaves the icon where PlaceMapIcon put it.
		if (shifts[i] == 0)
			continue;
		const SRect& box = m_SpreadBoxes[i];
		SMapIconEntry& entry = m_Icons[i];
		entry.icon->SetPosition(SPoint{box.left, box.top + shifts[i]});
		// The entry has to follow the window, since SortIcons breaks ties by this position.
		entry.position = PackPosition(box.left, box.top + shifts[i]);
	}
}

// Brings the icons to the front from the farthest to the nearest, so the nearest ends up on top.
void CMapIcons::SortIcons()
{
	// At equal depth the packed position decides, with y in its high half: for icons at
	// coordinates on the screen, one at y = 200 comes after one at y = 100 and covers it.
	// Remaining ties keep the order of placement.
	std::stable_sort(m_Icons.begin(), m_Icons.end(), [](const SMapIconEntry& a, const SMapIconEntry& b) {
		return a.depth != b.depth ? a.depth > b.depth : a.position < b.position;
	});
	for (const SMapIconEntry& entry : m_Icons)
		entry.icon->BringToFront();
}

// The result serves as a frame number and, less one, as an index into four counters in
// UpdateUnitIcon, so the relation constants must stay within 1 to 4.
int CMapIcons::RelationTo(const CCountryTag& player, const CCountryTag& other)
{
	if (player == other)
		return RELATION_OWN;
	// Without a country behind the player's tag there is no diplomacy to ask, and a different tag
	// counts as neutral.
	const CCountry* country = player.IsValid() ? player.GetCountry() : nullptr;
	if (country == nullptr)
		return RELATION_OTHER;
	const CRelation* relation = country->GetRelation(other.GetIndex());
	// Tested before war, so a co-belligerent shows as an ally whatever IsAtWarWith would say.
	if (relation != nullptr && relation->IsCoBelligerent())
		return RELATION_ALLY;
	return country->IsAtWarWith(other) ? RELATION_ENEMY : RELATION_OTHER;
}

// Deals the stack out to the small group icons, relation by relation; frame 0 means a hidden icon.
// Counts {2, 0, 1, 0} with a stack of 3 and ordinal 1 selected give 1, 5, 3 and then zeros. The
// counts come by value because they are used up here. Ordinals are compared with icon positions,
// which counts on own units being dealt first, so RELATION_OWN must stay the lowest relation.
std::array<int, CMapIcons::GROUP_ICONS> CMapIcons::UnitGroupFrames(std::array<int, 4> relationCounts, int stackCount,
	const std::array<int, MAX_SELECTED_IN_STACK>& selectedOrdinals)
{
	std::array<int, GROUP_ICONS> frames{};
	for (int k = 0; k < GROUP_ICONS && k < stackCount; ++k)
	{
		// The last icon is reached once the stack has GROUP_ICONS units or more, and then stands
		// for the remainder whatever its relations.
		if (k == GROUP_ICONS - 1)
		{
			frames[static_cast<size_t>(k)] = MORE_UNITS_FRAME;
			break;
		}
		// The first relation that still has units left; taking one off its count moves on to the
		// next relation when it runs out.
		const auto next = std::find_if(relationCounts.begin(), relationCounts.end(), [](int count) { return count > 0; });
		if (next == relationCounts.end())
			break;
		--*next;
		// Unused places in selectedOrdinals hold -1, which matches no icon.
		const bool selected = std::find(selectedOrdinals.begin(), selectedOrdinals.end(), k) != selectedOrdinals.end();
		frames[static_cast<size_t>(k)] = selected ? SELECTED_UNIT_FRAME : static_cast<int>(next - relationCounts.begin()) + 1;
	}
	return frames;
}

// Places the icon first, then gathers what it would show into a key, and touches the elements only
// if the key differs from the one stored for this window.
void CMapIcons::UpdateUnitIcon(CFixedWindow*& icon, const CUnit* unit, int strength, CScene* parent, const SVector3& point, const CCamera& camera)
{
	// A null unit gets the land type, which does not matter, as PlaceMapIcon then just releases
	// the window.
	const char* type = unit != nullptr && unit->IsNavy() ? NAVY_ICON : UNIT_ICON;
	if (!PlaceMapIcon(icon, unit, parent, type, point, UNIT_DEPTH_BIAS, camera, UNIT_MAX_DEPTH))
		return;
	// The entry PlaceMapIcon has just added. Counters are flagged for SpreadIcons, unlike city and
	// rally point icons.
	m_Icons.back().counter = true;
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	const int relation = RelationTo(player, unit->GetCountry());
	std::array<int, 4> counts{};
	std::array<int, MAX_SELECTED_IN_STACK> selected;
	selected.fill(-1);
	const std::vector<CUnit*> stack = StackOf(*unit);
	// Numbers the player's own units in stack order, from 0; UnitGroupFrames expects the selected
	// ones by that number.
	int own = 0;
	int selectedCount = 0;
	for (const CUnit* other : stack)
	{
		const int r = RelationTo(player, other->GetCountry());
		++counts[static_cast<size_t>(r - 1)];
		// Selected units beyond MAX_SELECTED_IN_STACK are still counted, but their icons keep the
		// plain relation frame.
		if (r == RELATION_OWN && other->IsSelected() && selectedCount < MAX_SELECTED_IN_STACK)
			selected[static_cast<size_t>(selectedCount++)] = own;
		own += r == RELATION_OWN ? 1 : 0;
	}
	// A unit standing alone gets 0, which hides the whole row of group icons.
	const int stackCount = stack.size() > 1 ? static_cast<int>(stack.size()) : 0;
	const CFixedPoint shownStrength = CFixedPoint::FromRaw(strength * 1000);
	// The window is refilled only when one of these values has changed, so a newly displayed value
	// needs a place here to stay current.
	std::array<int, 17> key = {shownStrength.GetRaw(), unit->GetMorale().GetRaw(), static_cast<int>(unit->GetPair().type), static_cast<int>(unit->GetPair().id), unit->GetCountry().GetIndex(),
		relation, counts[0], counts[1], counts[2], counts[3], 0, selected[0], selected[1], selected[2], selected[3], selected[4], stackCount};
	// A new window has no key yet: try_emplace stores this one and reports it as added, which
	// forces the first fill even though the keys are equal.
	auto [stored, added] = m_UnitKeys.try_emplace(icon, key);
	if (!added && stored->second == key)
		return;
	stored->second = key;
	SetText(*icon, "unit_strenght", FormatCounterStrength(strength));
	const SBinding binding{unit->GetPair(), 0, 0};
	// All four elements are bound so that they can show the unit's tooltip; the shield and the
	// background also take clicks.
	for (const char* element : {"holder_shield", "unit_panel_bg", "unit_panel_relation", "unit_panel_moral_bar"})
		Bind(FindElement(*icon, element), binding, std::strcmp(element, "holder_shield") == 0 || std::strcmp(element, "unit_panel_bg") == 0 ? &m_UnitClicks : nullptr);
	SetFrame(*icon, "unit_panel_relation", relation);
	CMaskedShieldObject::ShowFlagOn(FindElement(*icon, "holder_shield"), unit->GetCountry().GetIndex());
	SetFrame(*icon, "unit_panel_moral_bar", MoraleBarProgress(unit->GetMorale(), unit->GetMaxMorale()));
	const std::array<int, GROUP_ICONS> frames = UnitGroupFrames(counts, stackCount, selected);
	for (int k = 0; k < GROUP_ICONS; ++k)
	{
		const std::string name = "unitgroup_icon_" + std::to_string(k + 1);
		ShowElement(*icon, name, frames[static_cast<size_t>(k)] > 0);
		if (frames[static_cast<size_t>(k)] > 0)
			SetFrame(*icon, name, frames[static_cast<size_t>(k)]);
	}
}

// Shared by unit and combat icons, so both write strengths the same way.
std::string CMapIcons::FormatCounterStrength(int strength)
{
	return FormatAbbreviatedNumber(strength, 1);
}

// Morale as a percentage for the bar's frame: raw 4500 of 6000 gives 750 thousandths, then 75. A
// maximum of zero or less gives an empty bar instead of a division by zero.
int CMapIcons::MoraleBarProgress(CFixedPoint morale, CFixedPoint maxMorale)
{
	if (maxMorale.GetRaw() <= 0)
		return 0;
	// The product is formed in 64 bits, as a raw value times 1000 could exceed an int.
	const std::int64_t ratio = static_cast<std::int64_t>(morale.GetRaw()) * 1000 / maxMorale.GetRaw();
	return static_cast<int>(std::clamp<std::int64_t>(ratio / 10, 0, 100));
}

// Frame 0 means an empty flank, whose element is hidden. Otherwise frames start at 1 for phase 0,
// and a flank retreating in pursuit shows the next one: phase 2 gives 3, or 4 when retreating.
int CMapIcons::FlankStatusFrame(const CCombatFlank& flank)
{
	if (flank.GetNumEntries() == 0)
		return 0;
	return flank.GetPhase() + 1 + (flank.IsRetreatingInPursuit() ? 1 : 0);
}

// Unlike a unit's icon this one has no key and is filled again at every call that finds it on
// screen.
void CMapIcons::UpdateCombatIcon(CFixedWindow*& icon, const CCombat* combat, CScene* parent, const SVector3& point, const CCamera& camera)
{
	if (!PlaceMapIcon(icon, combat, parent, COMBAT_ICON, point, UNIT_DEPTH_BIAS, camera, UNIT_MAX_DEPTH))
		return;
	m_Icons.back().counter = true;
	const CUnit* attacker = FirstUnitOf(*combat->GetAttacker());
	const CUnit* defender = FirstUnitOf(*combat->GetDefender());
	// Both sides are measured against one maximum, the higher of their first units' and at least
	// raw 1000, so the two bars can be compared. With maxima of 5000 and 8000, a side at 4000
	// shows 50.
	CFixedPoint maxMorale = CFixedPoint::FromRaw(1000);
	for (const CUnit* first : {attacker, defender})
		if (first != nullptr && maxMorale < first->GetMaxMorale())
			maxMorale = first->GetMaxMorale();
	FillCombatSide(*icon, *combat, *combat->GetAttacker(), true, maxMorale);
	FillCombatSide(*icon, *combat, *combat->GetDefender(), false, maxMorale);
	// A side without units has no country to compare with the player's, so the relation frames
	// stay as they are.
	if (attacker == nullptr || defender == nullptr)
		return;
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	SetFrame(*icon, "unit_panel_relation_attacker", RelationTo(player, attacker->GetCountry()));
	SetFrame(*icon, "unit_panel_relation_defender", RelationTo(player, defender->GetCountry()));
}

// Fills one half of the combat window. Its elements are bound to the combat's province, and the
// click looks up the battle there, so no pointer to the combat is kept.
void CMapIcons::FillCombatSide(CFixedWindow& icon, const CCombat& combat, const CCombatSide& side, bool attacker, CFixedPoint maxMorale)
{
	// Part of the element names looked up below, so the spelling has to match the window's
	// definition. The strength texts do not follow this prefix.
	const std::string prefix = attacker ? "attackar_" : "defender_";
	const SBinding binding{CIdPair{}, combat.GetLocation() != nullptr ? combat.GetLocation()->GetId() : 0, 0, false, true};
	CSubUnitTypeCounts counts;
	side.GetTypeCounts(counts);
	const std::string strength = attacker ? "attacker_unit_strength" : "defender_unit_strength";
	SetText(icon, strength, FormatCounterStrength(counts.GetTotal()));
	Bind(FindElement(icon, strength), binding, &m_CombatClicks);
	if (const CUnit* first = FirstUnitOf(side))
	{
		CGuiObject* shield = FindElement(icon, prefix + "shield");
		CMaskedShieldObject::ShowFlagOn(shield, first->GetCountry().GetIndex());
		// The shield stands for the side's first unit rather than the battle: clicking it does
		// what clicking that unit's own icon does.
		Bind(shield, SBinding{first->GetPair(), 0, 0}, &m_UnitClicks);
	}
	SetFrame(icon, prefix + "panel_moral_bar", MoraleBarProgress(side.GetMorale(), maxMorale));
	Bind(FindElement(icon, prefix + "panel_moral_bar"), binding, &m_CombatClicks);
	// The side numbers its centre flank 0, the left 1 and the right 2, which differs from their
	// order on the icon.
	const std::pair<int, const char*> flanks[] = {{1, "left_flank"}, {0, "center"}, {2, "right_flank"}};
	for (const auto& [index, name] : flanks)
	{
		const std::string element = prefix + "combat_status_" + name;
		const int frame = FlankStatusFrame(side.GetFlank(index));
		ShowElement(icon, element, frame > 0);
		if (frame > 0)
			SetFrame(icon, element, frame);
		Bind(FindElement(icon, element), binding, &m_CombatClicks);
	}
}

// Without merging, 1 is land, 2 naval and 3 both; 4 and 5 are land or naval alone, merging. With
// both kinds, 6 means both merge, 7 the land one and 8 the naval one. RallyPointDescription relies
// on the same numbers, so change them together. A merge flag must come with its own kind, since
// the last line looks at the kind alone.
int CMapIcons::RallyPointFrame(bool land, bool naval, bool landMerge, bool navalMerge)
{
	if (!land && !naval)
		return 0;
	if (!landMerge && !navalMerge)
		return land && naval ? 3 : land ? 1 : 2;
	if (land && naval)
		return landMerge && navalMerge ? 6 : landMerge ? 7 : 8;
	return land ? 4 : 5;
}

// Combines the owner's rally points in the province into one frame; several of the same kind count
// once, merging if one of them does. A merging land point and a plain naval one give 7. Without an
// owner the result is 0.
int CMapIcons::RallyPointFrameAt(const CCountry* owner, int province)
{
	bool land = false, naval = false, landMerge = false, navalMerge = false;
	if (owner != nullptr)
	{
		for (const CRallyPoint& point : owner->GetRallyPoints())
		{
			if (point.GetProvince() != province)
				continue;
			(point.IsNaval() ? naval : land) = true;
			(point.IsNaval() ? navalMerge : landMerge) |= point.IsMerging();
		}
	}
	return RallyPointFrame(land, naval, landMerge && land, navalMerge && naval);
}

// The cases are the frames of RallyPointFrame. Frame 7, for example, gives the land name with the
// merge text, then the naval name on a line of its own; frame 0 gives an empty text.
std::string CMapIcons::RallyPointDescription(int frame)
{
	const std::string y = "\xA7Y";
	const std::string e = "\xA7!";
	const std::string nl = "\n";
	const std::string l = Localise("RALLYPOINT_LAND");
	const std::string n = Localise("RALLYPOINT_NAVAL");
	const std::string m = Localise("RALLYPOINT_MERGE");
	switch (frame)
	{
	case 1: return y + l + e + nl;
	case 2: return y + n + e + nl;
	case 3: return y + l + nl + n + e + nl;
	case 4: return y + l + e + m;
	case 5: return y + n + e + m;
	case 6: return y + l + e + m + nl + y + n + e + m;
	case 7: return y + l + e + m + nl + y + n + e + nl;
	case 8: return y + l + nl + n + e + m;
	default: return std::string();
	}
}

// A province without rally points is passed on as null, so that PlaceMapIcon releases the icon
// once the last point is gone.
void CMapIcons::UpdateRallyPointIcon(CFixedWindow*& icon, const CProvince* province, CScene* parent, const SVector3& point,
	const CCamera& camera)
{
	const int frame = province != nullptr ? RallyPointFrameAt(OwnerOf(*province), province->GetId()) : 0;
	// The offset is in map units and applied before projection, so on screen it grows and shrinks
	// with the camera's distance.
	const SVector3 raised{point.x, point.y, point.z - RAISED_ICON};
	if (!PlaceMapIcon(icon, frame != 0 ? province : nullptr, parent, RALLY_POINT_ICON, raised, 0.0f, camera, CITY_MAX_DEPTH))
		return;
	SetFrame(*icon, RALLY_POINT_STRIP, frame);
	ShowElement(*icon, RALLY_POINT_STRIP, true);
	// Keeps the frame in the binding, so the tooltip describes what the icon shows.
	Bind(FindElement(*icon, RALLY_POINT_STRIP), SBinding{CIdPair{}, province->GetId(), frame}, &m_RallyPointClicks);
}

// A province that is not a city is passed as null, which empties the slot; below the check the
// province is known to exist.
void CMapIcons::UpdateCityIcon(CFixedWindow*& icon, const CProvince* province, CScene* parent, const SVector3& point, const CCamera& camera)
{
	const SVector3 raised{point.x, point.y, point.z - RAISED_ICON};
	if (!PlaceMapIcon(icon, province != nullptr && province->IsCity() ? province : nullptr, parent, CITY_ICON, raised, 0.0f, camera,
			CITY_MAX_DEPTH))
		return;
	const CCountry* owner = OwnerOf(*province);
	// Being the owner's capital wins over being a dominance objective; other cities, and those
	// without an owner, get 3.
	const int look = owner != nullptr && owner->GetCapital() == province->GetId() ? 4
		: owner != nullptr && owner->IsDominanceObjective(province->GetId()) ? 2
																			 : 3;
	SetFrame(*icon, "city_panel_bg", look);
	SetText(*icon, "city_name", province->GetName());
	// The flag is the controller's, while the background above depends on the owner; in an
	// occupied city the two differ.
	CMaskedShieldObject::ShowFlagOn(FindElement(*icon, "holder_shield"), province->GetController().GetIndex());
	ShowElement(*icon, "holder_shield", HoldsHiddenArmy(*province));
	const SBinding binding{CIdPair{}, province->GetId(), 0, true};
	Bind(FindElement(*icon, "city_panel_bg"), binding, &m_CityClicks);
	Bind(FindElement(*icon, "holder_shield"), binding, &m_CityClicks);
}

// Tries the bound unit first, then the combat, then the city or rally point. False means no
// tooltip, as for an element that was not bound or a combat whose attacker has no units.
bool CMapIcons::BuildMapIconTooltip(const CGuiObject& element, std::string& title, std::string& description) const
{
	const auto found = m_Bindings.find(&element);
	if (found == m_Bindings.end())
		return false;
	const SBinding& binding = found->second;
	if (const CUnit* unit = FindIconUnit(binding.unit))
	{
		title = unit->GetName();
		description.clear();
		return true;
	}
	const CProvince* province = CGameState::GetInstance()->FindProvince(binding.province);
	if (province == nullptr)
		return false;
	if (binding.combat)
	{
		const CUnit* attacker = CombatAttackerAt(*province);
		title = attacker != nullptr ? attacker->GetName() : std::string();
		description.clear();
		return attacker != nullptr;
	}
	title = province->GetName();
	if (binding.city)
		description = HoldsHiddenArmy(*province) ? Localise("CITY_ICON_GARRISON") : std::string();
	else
		description = RallyPointDescription(binding.frame);
	return true;
}

// Units, and combats through their attacker's first unit, show the unit's own full tooltip; cities
// and rally points fall back to the texts of BuildMapIconTooltip.
bool CMapIcons::GetMapIconTooltip(const CGuiObject& element, CTooltipInfo& info) const
{
	const auto found = m_Bindings.find(&element);
	if (found == m_Bindings.end())
		return false;
	const SBinding& binding = found->second;
	const CUnit* unit = FindIconUnit(binding.unit);
	if (unit == nullptr && binding.combat)
	{
		const CProvince* province = CGameState::GetInstance()->FindProvince(binding.province);
		unit = province != nullptr ? CombatAttackerAt(*province) : nullptr;
	}
	if (unit != nullptr)
	{
		info = unit->GetTooltip(0);
		return true;
	}
	return BuildMapIconTooltip(element, info.text, info.description);
}

// Finds the combat through the units standing in the province. A unit may be engaged in a combat
// located elsewhere, hence the comparison of the location.
const CUnit* CMapIcons::CombatAttackerAt(const CProvince& province)
{
	for (const CUnit* unit : province.GetUnits())
	{
		const CCombat* combat = unit->GetCombat();
		if (combat != nullptr && combat->GetLocation() == &province)
			return FirstUnitOf(*combat->GetAttacker());
	}
	return nullptr;
}

bool CMapIcons::HoldsHiddenArmy(const CProvince& province)
{
	// A fogged province reports no hidden army, so neither the shield nor the tooltip gives one
	// away.
	if (province.GetTemplate() != nullptr && province.GetTemplate()->IsFogged())
		return false;
	for (const CUnit* unit : province.GetUnits())
	{
		const CArmy* army = unit->AsArmy();
		if (army != nullptr && army->IsHidden())
			return true;
	}
	return false;
}

// An own unit not yet selected becomes the sole selection; one among several selected is taken
// out; the only one selected passes the selection to the next own unit of its stack, or is
// deselected when there is none.
void CMapIcons::ClickUnit(CUnit& unit)
{
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	if (!(unit.GetCountry() == player))
	{
		// Another country's unit shows the province it stands in, the one clicked on.
		if (CProvince* location = unit.GetLocation(); location != nullptr && location->IsLand())
			SelectOnly(*location);
		return;
	}
	if (!unit.IsSelected())
	{
		m_Selection.Clear();
		m_Selection.Select(&unit);
		return;
	}
	if (m_Selection.GetCount() > 1)
	{
		m_Selection.Remove(&unit);
		return;
	}
	// Walks once round the stack, starting after the clicked unit and skipping other countries'
	// units. In a stack of three with the last selected, start is 2 and step 1 gives 3 % 3 = 0,
	// the first. An empty stack never enters the loop, so there is no division by zero.
	const std::vector<CUnit*> stack = StackOf(unit);
	const auto at = std::find(stack.begin(), stack.end(), &unit);
	const size_t start = static_cast<size_t>(at - stack.begin());
	for (size_t step = 1; step < stack.size(); ++step)
	{
		CUnit* other = stack[(start + step) % stack.size()];
		if (other->GetCountry() == player)
		{
			m_Selection.Clear();
			m_Selection.Select(other);
			return;
		}
	}
	m_Selection.Remove(&unit);
}

// The binding is replaced at every call, but the handler is connected at the first one only. An
// element first bound without a handler therefore does not get one later, until its window is
// released and created anew.
void CMapIcons::Bind(CGuiObject* element, const SBinding& binding, CGuiEventHandler* clicks)
{
	if (element == nullptr)
		return;
	const bool known = m_Bindings.count(element) > 0;
	m_Bindings[element] = binding;
	auto* control = dynamic_cast<CGuiControl*>(element);
	if (known || clicks == nullptr || control == nullptr)
		return;
	control->SetTag(1);
	control->Connect(clicks);
}

// An element that is missing or is not a picture is passed over silently, so a window may lack
// some of them.
void CMapIcons::SetFrame(CFixedWindow& icon, const std::string& element, int frame) const
{
	if (auto* picture = dynamic_cast<CIcon*>(FindElement(icon, element)))
		picture->SetFrame(frame);
}

void CMapIcons::SetText(CFixedWindow& icon, const std::string& element, const std::string& text) const
{
	SetElementText(icon.FindChild(element), text);
}

void CMapIcons::ShowElement(CFixedWindow& icon, const std::string& element, bool shown) const
{
	if (CGuiObject* child = FindElement(icon, element))
		shown ? child->Show() : child->Hide();
}

void CMapIcons::OnUnitIconClick(CGuiObject* element)
{
	const auto found = m_Bindings.find(element);
	if (found == m_Bindings.end())
		return;
	if (CUnit* unit = FindIconUnit(found->second.unit))
		ClickUnit(*unit);
}

// Passes the province where the unit stands now to the callback; nothing happens while no callback
// is set.
void CMapIcons::OnUnitIconRightClick(CGuiObject* element)
{
	const auto found = m_Bindings.find(element);
	const CUnit* unit = found != m_Bindings.end() ? FindIconUnit(found->second.unit) : nullptr;
	if (unit != nullptr && unit->GetLocation() != nullptr && m_ProvinceRightClick)
		m_ProvinceRightClick(*unit->GetLocation());
}

void CMapIcons::OnProvinceIconRightClick(CGuiObject* element)
{
	if (CProvince* province = BoundProvince(element); province != nullptr && m_ProvinceRightClick)
		m_ProvinceRightClick(*province);
}

// Null for an element without a binding; callers must test before use.
CProvince* CMapIcons::BoundProvince(CGuiObject* element) const
{
	const auto found = m_Bindings.find(element);
	return found != m_Bindings.end() ? CGameState::GetInstance()->FindProvince(found->second.province) : nullptr;
}

// Both countries are taken from the sides' first units, so a battle with an empty side does not
// react.
void CMapIcons::OnCombatIconClick(CGuiObject* element)
{
	CProvince* province = BoundProvince(element);
	const CCombat* battle = province != nullptr ? province->GetBattle() : nullptr;
	const CUnit* attacker = battle != nullptr ? FirstUnitOf(*battle->GetAttacker()) : nullptr;
	const CUnit* defender = battle != nullptr ? FirstUnitOf(*battle->GetDefender()) : nullptr;
	if (attacker != nullptr && defender != nullptr)
		province->OnBattleIconClick(attacker->GetCountry(), defender->GetCountry());
}

// Selects the player's hidden armies in the city, or the province itself when there are none. The
// selection is cleared first because the count at the end decides between the two.
void CMapIcons::OnCityIconClick(CGuiObject* element)
{
	CProvince* province = BoundProvince(element);
	if (province == nullptr)
		return;
	m_Selection.Clear();
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	for (CUnit* unit : province->GetUnits())
	{
		const CArmy* army = unit->AsArmy();
		if (army != nullptr && army->IsHidden() && unit->GetCountry() == player)
			m_Selection.Select(unit);
	}
	if (m_Selection.GetCount() == 0)
		m_Selection.Select(province);
}

void CMapIcons::OnRallyPointIconClick(CGuiObject* element)
{
	if (CProvince* province = BoundProvince(element))
		SelectOnly(*province);
}

// Leaves the selection alone when the province is already all there is in it, which avoids
// clearing and selecting it again.
void CMapIcons::SelectOnly(CProvince& province)
{
	if (m_Selection.GetCount() == 1 && m_Selection.GetHead()->m_Value == &province)
		return;
	m_Selection.Clear();
	m_Selection.Select(&province);
}
