/*
 * Picks a cursor number from the pointer state, the first selected item and the object under the
 * mouse, changing nothing. Choose settles the cases that need no target, then passes a unit under
 * the mouse to ForUnit and a province to ForProvince, which treats fleets and armies at sea
 * separately from the rest. The war, ownership and access tests accept a null player and answer
 * false for one.
 */
#include "application/MapCursor.h"

#include "country/Country.h"
#include "diplomacy/Relation.h"
#include "map/MapSelection.h"
#include "map/Province.h"
#include "military/Army.h"
#include "military/Navy.h"
#include "military/Unit.h"

namespace
{
// The kind of a selected item that belongs to no kind of map object.
constexpr int CURSOR_KIND_NONE = 6;

const CCountry* CursorCountryOf(const CCountryTag& tag)
{
	return tag.IsValid() ? tag.GetCountry() : nullptr;
}

bool CursorIsAtWar(const CCountry* player, const CCountryTag& other)
{
	return player != nullptr && player->IsAtWarWith(other);
}

// The validity test keeps an unowned province from matching a player whose own tag is invalid.
bool CursorIsOwnedBy(const CCountryTag& tag, const CCountry* player)
{
	return player != nullptr && tag.IsValid() && tag == player->GetTag();
}
}

int CMapCursor::HighlightedProvince(const CMapSelection& selection)
{
	// The count is checked before the head is read, so an empty selection is not dereferenced. Two
	// selected provinces give 0 as well.
	if (selection.GetCount() != 1)
		return 0;
	const auto* province = dynamic_cast<const CProvince*>(selection.GetHead()->m_Value);
	return province != nullptr ? province->GetId() : 0;
}

int CMapCursor::Choose(const SPointer& pointer, const CMapSelection& selection, const CCountry* player)
{
	// The box comes before the selection test, so its cursor shows with nothing selected too. A
	// drag still too short for a box gives the normal cursor even with units selected.
	if (pointer.dragging && pointer.boxDrag)
		return CURSOR_DRAG_SELECT;
	if (selection.IsEmpty() || pointer.dragging)
		return CURSOR_NORMAL;
	const CTooltipSource& first = *selection.GetHead()->m_Value;
	const int kind = first.GetSourceType();
	if (kind == CTooltipSource::SOURCE_PROVINCE || kind == CTooltipSource::SOURCE_PORT || kind == CURSOR_KIND_NONE ||
		kind == CTooltipSource::SOURCE_CONSTRUCTION)
		return CURSOR_NORMAL;
	// Tested before the picked object, so a unit or province lying beneath an interface element
	// does not count.
	if (pointer.overInterface)
		return CURSOR_SELECTED;
	const bool unitSelected = kind == CTooltipSource::SOURCE_ARMY || kind == CTooltipSource::SOURCE_NAVY;
	if (pointer.picked == nullptr)
		return unitSelected ? CURSOR_SELECTED : CURSOR_NORMAL;
	if (const auto* unit = dynamic_cast<const CUnit*>(pointer.picked))
		return ForUnit(*unit, kind, player);
	if (const auto* province = dynamic_cast<const CProvince*>(pointer.picked))
		return ForProvince(*province, first, player);
	return CURSOR_SELECTED;
}

int CMapCursor::ForUnit(const CUnit& unit, int kind, const CCountry* player)
{
	if (CursorIsOwnedBy(unit.GetCountry(), player))
		return CURSOR_SELECTED;
	// War is decided before access: an enemy unit gives either attack or no move, even if access
	// was granted.
	if (CursorIsAtWar(player, unit.GetCountry()))
	{
		const bool navyOnNavy = unit.IsNavy() && kind == CTooltipSource::SOURCE_NAVY;
		// Any selected kind other than a navy counts as an army here. A fleet against an enemy
		// army, or an army against an enemy fleet, gets no move.
		const bool armyOnArmy = unit.IsArmy() && kind != CTooltipSource::SOURCE_NAVY;
		return navyOnNavy || armyOnArmy ? CURSOR_ATTACK_MOVE : CURSOR_NO_MOVE;
	}
	return unit.IsArmy() && HasAccess(player, CursorCountryOf(unit.GetCountry())) ? CURSOR_FRIENDLY_MOVE : CURSOR_NO_MOVE;
}

int CMapCursor::ForProvince(const CProvince& province, const CTooltipSource& first, const CCountry* player)
{
	const auto* unit = dynamic_cast<const CUnit*>(&first);
	if (unit != nullptr && unit->IsNavy())
		return ForNavyTarget(province, *unit, player);
	// An army whose location is not land gets embark for an owned port the player may enter and no
	// move for everything else, war targets included. An army without a location goes on to the
	// general rules.
	if (unit != nullptr && unit->IsArmy() && unit->GetLocation() != nullptr && !unit->GetLocation()->IsLand())
		return province.IsOwnedPort() && player != nullptr && player->CanEnterProvince(province) ? CURSOR_EMBARK : CURSOR_NO_MOVE;
	return ForProvinceOfOthers(province, first, player);
}

int CMapCursor::ForNavyTarget(const CProvince& province, const CUnit& navy, const CCountry* player)
{
	// Sea provinces are open to a fleet whoever owns them; an enemy navy there only turns the move
	// into an attack.
	if (!province.IsLand())
		return HoldsEnemyNavy(province, player) ? CURSOR_ATTACK_MOVE : CURSOR_FRIENDLY_MOVE;
	if (!province.IsOwnedPort())
		return CURSOR_NO_MOVE;
	// The player's own port is accepted without asking CanMoveTo.
	return CursorIsOwnedBy(province.GetOwner(), player) || navy.CanMoveTo(province) ? CURSOR_FRIENDLY_MOVE : CURSOR_NO_MOVE;
}

int CMapCursor::ForProvinceOfOthers(const CProvince& province, const CTooltipSource& first, const CCountry* player)
{
	const CCountry* owner = CursorCountryOf(province.GetOwner());
	if (CursorIsOwnedBy(province.GetOwner(), player))
		return CURSOR_FRIENDLY_MOVE;
	// War is tested before access, so access from a country that is now an enemy does not hide the
	// attack.
	if (owner != nullptr && CursorIsAtWar(player, province.GetOwner()))
		return CURSOR_ATTACK_MOVE;
	if (HasAccess(player, owner))
		return CURSOR_FRIENDLY_MOVE;
	const auto* army = dynamic_cast<const CUnit*>(&first);
	if (army != nullptr && army->IsArmy() && !province.IsLand())
	{
		// One suitable fleet of the player's is enough. Each is asked about the whole army by
		// itself, so two fleets that are too small do not add up.
		for (const CUnit* unit : province.GetUnits())
		{
			const CNavy* navy = unit->AsNavy();
			if (navy != nullptr && CursorIsOwnedBy(unit->GetCountry(), player) && navy->CanTransport(*army->AsArmy()))
				return CURSOR_EMBARK;
		}
		return CURSOR_NO_MOVE;
	}
	return player != nullptr && IsFriendlyGround(province, *player) ? CURSOR_FRIENDLY_MOVE : CURSOR_NO_MOVE;
}

bool CMapCursor::IsFriendlyGround(const CProvince& province, const CCountry& player)
{
	const CCountryTag& owner = province.GetOwner();
	if (!owner.IsValid())
		return true;
	const CRelation* relation = player.GetRelation(owner.GetIndex());
	// Access from either side is enough: in a province owned by one country and controlled by
	// another, the controller's access alone makes it friendly. The relation can be null, so it is
	// checked before the truce.
	return player.IsInCoalitionWith(owner) || HasAccess(&player, CursorCountryOf(owner)) ||
		HasAccess(&player, CursorCountryOf(province.GetController())) || (relation != nullptr && relation->HasTruce());
}

bool CMapCursor::HasAccess(const CCountry* player, const CCountry* other)
{
	// Access is read from the player's relation with the other country; having no relation counts
	// as having no access.
	const CRelation* relation = player != nullptr && other != nullptr ? player->GetRelation(other->GetTag().GetIndex()) : nullptr;
	return relation != nullptr && relation->HasAccess();
}

bool CMapCursor::HoldsEnemyNavy(const CProvince& province, const CCountry* player)
{
	for (const CUnit* unit : province.GetUnits())
	{
		if (unit->IsNavy() && CursorIsAtWar(player, unit->GetCountry()))
			return true;
	}
	return false;
}
