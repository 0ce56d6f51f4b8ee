#include "maprender/ProvinceGraphics.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "graphics/AnimatedType.h"
#include "graphics/AnimatedTypeEntity.h"
#include "graphics/Graphics.h"
#include "graphics/RenderObject.h"
#include "graphics/Scene.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "maprender/GraphicalCultureModels.h"
#include "graphics/ArrowType.h"
#include "maprender/MoveArrow.h"
#include "military/Army.h"
#include "military/Combat.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/Defines.h"
#include "rules/SubUnitType.h"

#include <cmath>
#include <string>

namespace
{
constexpr float UNIT_PI = 3.14159265f;
constexpr float DEGREES_TO_RADIANS = UNIT_PI / 180.0f;
// The slots of display states 0 to 6.
const int UNIT_SLOTS[CProvinceGraphics::DISPLAY_STATES] = {7, 8, 9, 10, 15, 11, 14};
// Relations of a unit to the player: 0 another country's at peace, then an enemy's, an own army aboard, an own
// unit, an own selected unit.
constexpr int RELATION_ENEMY = 1;
constexpr int RELATION_OWN_ABOARD = 2;
constexpr int RELATION_OWN = 3;
constexpr int RELATION_OWN_SELECTED = 4;
// The model when a culture has none for the unit.
const char* const FALLBACK_UNIT_MODEL = "latingfx_infantry";
const char* const SELECTION_MODEL = "selection";
const char* const MOVE_ARROW_TYPE = "moveArrow";

bool StandsOnLand(const CUnit& unit)
{
	const CProvince* location = unit.GetLocation();
	return location != nullptr && location->GetTemplate() != nullptr && location->GetTemplate()->IsLand();
}

bool IsAttackerIn(const CCombat& combat, const CUnit& unit)
{
	for (const CUnit* attacker : combat.GetAttackerUnits())
		if (attacker == &unit)
			return true;
	return false;
}

// The relation of the unit to the player; -1 for a unit that is not shown (another country's army aboard).
int RelationToPlayer(const CUnit& unit, const CCountryTag& player)
{
	const CArmy* army = unit.AsArmy();
	const bool aboard = army != nullptr && army->IsTransported();
	if (unit.GetCountry() == player)
		return unit.IsSelected() ? RELATION_OWN_SELECTED : aboard ? RELATION_OWN_ABOARD : RELATION_OWN;
	if (aboard)
		return -1;
	if (unit.GetCountry().IsRebel() || player.IsRebel())
		return RELATION_ENEMY;
	const CCountry* country = CountryDatabase::GetInstance()->GetCountry(player);
	return country != nullptr && country->IsAtWarWith(unit.GetCountry()) ? RELATION_ENEMY : 0;
}

// The sub-unit type of most of the unit's sub-units, the lowest type on ties.
int MainSubUnitType(const CUnit& unit)
{
	if (unit.IsNavy())
		return unit.GetMainType();
	int counts[NUM_SUBUNIT_TYPES] = {};
	for (const CSubUnit* subUnit : unit.GetSubUnits())
		if (subUnit->GetType() >= 0 && subUnit->GetType() < NUM_SUBUNIT_TYPES)
			++counts[subUnit->GetType()];
	int main = SUBUNIT_INFANTRY;
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
		if (counts[type] > counts[main])
			main = type;
	return main;
}

int SelectionKind(int state)
{
	static const int KINDS[CProvinceGraphics::DISPLAY_STATES] = {5, 0, 1, 2, 2, 4, 3};
	return state >= 0 && state < CProvinceGraphics::DISPLAY_STATES ? KINDS[state] : 5;
}

int MoveArrowKind(int state)
{
	static const int KINDS[CProvinceGraphics::DISPLAY_STATES] = {6, 6, 7, 8, 8, 10, 9};
	return state >= 0 && state < CProvinceGraphics::DISPLAY_STATES ? KINDS[state] : 6;
}

bool LoopInView(const CAnimatedTypeEntity& loop, const CCamera& camera)
{
	const auto* type = dynamic_cast<const CAnimatedType*>(loop.GetType());
	return type == nullptr || type->IsInView(loop.GetWorldMatrix(), camera);
}

// A model animated frame by frame plays one loop: the marching and fighting loops are models of their own, named
// after the standing one and the animation ("westerngfx_infantry_walk"); a retreat marches where it has no loop of
// its own. The model itself where the data has no such loop.
CObjectType* LoopModel(const CGraphics& graphics, CObjectType& type, const std::string& animation)
{
	if (animation == "idle")
		return &type;
	if (CObjectType* loop = graphics.GetObjectType(type.GetName() + "_" + animation))
		return loop;
	if (animation == "retreat")
		return LoopModel(graphics, type, "walk");
	return &type;
}

// A loop runs on the map's clock, a scripted run's fixed frame time included, rather than the machine's: a new one
// starts at its own offset, so that neighbours do not march in step. The entity takes the interface's clock at the
// first draw after each presented frame; preparing it here takes that turn, and the time set after it holds through
// the frame's drawing.
// A loop out of the camera's view takes the turn without being posed: it is not drawn either.
void AdvanceLoop(CAnimatedTypeEntity& loop, bool started, float elapsed, const CCamera* camera)
{
	const float time = (started ? loop.GetTimeOffset() : loop.GetTime()) + elapsed;
	if (camera == nullptr || LoopInView(loop, *camera))
		loop.PrepareRender();
	else
		loop.TakeClockTurn();
	loop.SetTime(time);
}

// The turn about the vertical axis that faces the point from the position.
float FacingTurn(const SVector3& from, const SVector3& to)
{
	return -std::atan2(to.z - from.z, to.x - from.x) - UNIT_PI / 2.0f;
}
}

int CProvinceGraphics::GetUnitDisplayState(const CUnit& unit)
{
	const bool onLand = StandsOnLand(unit);
	if (unit.IsNavy() && onLand)
		return 6;
	if (const CArmy* army = unit.AsArmy())
	{
		if ((army->IsMoving() || army->IsSelected()) && !onLand)
			return 5;
		if (army->IsTransported())
			return army->IsSelected() || army->GetTransport()->IsSelected() ? 6 : DISPLAY_ABOARD;
	}
	if (unit.GetCombat() != nullptr)
		return IsAttackerIn(*unit.GetCombat(), unit) ? 2 : 3;
	if (unit.IsMoving())
		return 1;
	if (unit.AsArmy() != nullptr && unit.AsArmy()->IsHidden())
		return 4;
	return 0;
}

int CProvinceGraphics::SlotForDisplayState(int state)
{
	if (state >= 0 && state < DISPLAY_STATES)
		return UNIT_SLOTS[state];
	return state == DISPLAY_ABOARD ? 16 : SLOT_COUNT;
}

void CProvinceGraphics::UpdateUnits(const SProvinceFrame& frame, const CProvince& province, bool hideUnits)
{
	m_ShownUnits.fill(nullptr);
	m_ShownRelations.fill(0);
	m_ShownStrengths.fill(0);
	for (auto& strengths : m_Strengths)
		strengths.fill(0);
	if (!hideUnits)
		ChooseShownUnits(frame, province);
	for (int state = 0; state < DISPLAY_STATES; ++state)
	{
		const CUnit* unit = m_ShownUnits[state];
		if (unit == nullptr)
		{
			DeleteSlotModel(frame, UNIT_SLOTS[state]);
			continue;
		}
		m_ShownStrengths[state] = m_Strengths[state][m_ShownRelations[state]];
		ShowUnitModel(frame, state);
		if (unit->IsSelected())
			UpdateSelectionMarker(frame, *unit, state);
	}
}

void CProvinceGraphics::ChooseShownUnits(const SProvinceFrame& frame, const CProvince& province)
{
	for (const CUnit* unit : province.GetUnits())
	{
		if (unit->GetNumSubUnits() == 0)
			continue;
		const int state = GetUnitDisplayState(*unit);
		if (state < 0 || state >= DISPLAY_STATES)
			continue;
		const int relation = RelationToPlayer(*unit, frame.player);
		if (relation < 0)
			continue;
		const bool mayShow = state != 4 || unit->IsSelected() || !province.IsCity();
		if (mayShow && (m_ShownUnits[state] == nullptr || m_ShownRelations[state] < relation))
		{
			m_ShownUnits[state] = unit;
			m_ShownRelations[state] = relation;
		}
		m_Strengths[state][relation] += unit->GetTotalStrengthInt();
		if (unit->IsMoving() && unit->IsSelected())
			UpdateMoveArrow(frame, *unit, state);
	}
}

void CProvinceGraphics::ShowUnitModel(const SProvinceFrame& frame, int state)
{
	const CUnit& unit = *m_ShownUnits[state];
	const int slot = UNIT_SLOTS[state];
	CObjectType* type = frame.models.GetUnitModel(CGraphicalCultureModels::GetCultureId(unit.GetCountry()), MainSubUnitType(unit),
		CGraphicalCultureModels::PART_BODY);
	if (type == nullptr)
		type = frame.graphics.GetObjectType(FALLBACK_UNIT_MODEL);
	if (type == nullptr)
		return;
	const char* animation = "idle";
	if (state == 1 || state == 5)
		animation = unit.IsRetreating() ? "retreat" : "walk";
	else if (state == 2 || state == 3)
		animation = "attack";
	type = LoopModel(frame.graphics, *type, animation);
	const bool created = SetSlotModel(frame, slot, type);
	if (created)
		m_SlotModels[slot]->PlayAnimation(animation);
	if (m_SlotModels[slot] == nullptr)
		return;
	PlaceUnitModel(frame, state, *m_SlotModels[slot]);
	// Another unit of the same model may be shown in the slot from one frame to the next.
	m_SlotModels[slot]->SetOwnerColour(CGraphicalCultureModels::GetOwnerColour(unit.GetCountry()));
	if (auto* loop = dynamic_cast<CAnimatedTypeEntity*>(m_SlotModels[slot]))
		AdvanceLoop(*loop, created, frame.elapsed, frame.camera);
}

void CProvinceGraphics::PlaceUnitModel(const SProvinceFrame& frame, int state, CRenderObject& model)
{
	const CUnit& unit = *m_ShownUnits[state];
	const int slot = UNIT_SLOTS[state];
	const bool navy = unit.IsNavy();
	float scale = 1.0f;
	float turn = 0.0f;
	if (slot == SLOT_PORT_SHIP && navy)
	{
		SVector3 offset;
		turn = GetPortShipOffset(offset);
		scale = 0.5f;
	}
	else if (slot == SLOT_PORT_SHIP || slot == 15)
		scale = 0.75f;
	if (state == 0 && navy)
		turn += UNIT_PI / 4.0f;
	const CCombat* combat = unit.GetCombat();
	if (state == 2 || state == 3)
	{
		static const float ARMY_TURNS[2] = {-3.0f * UNIT_PI / 4.0f, UNIT_PI / 4.0f};
		static const float NAVY_TURNS[2] = {-UNIT_PI / 4.0f, 3.0f * UNIT_PI / 4.0f};
		turn += (navy ? NAVY_TURNS : ARMY_TURNS)[state - 2];
	}
	// Facing a battle elsewhere, or the next province on the way.
	const CProvince* target = nullptr;
	int targetSlot = 7;
	if ((state == 2 || state == 3) && combat != nullptr && combat->GetLocation() != nullptr && combat->GetLocation()->GetId() != m_ProvinceId)
	{
		target = combat->GetLocation();
		targetSlot = state == 2 ? 10 : 9;
	}
	else if ((state == 1 || state == 5 || state == 6) && unit.IsMoving())
		target = unit.GetNextProvince();
	else if (state == 1 || state == 5)
		turn = 0.0f;
	if (target != nullptr && frame.provinces != nullptr && target->GetId() > 0
		&& target->GetId() < static_cast<int>(frame.provinces->size()) && (*frame.provinces)[target->GetId()])
		turn = FacingTurn(m_SlotPositions[slot], (*frame.provinces)[target->GetId()]->GetSlotPosition(targetSlot));
	SMatrix turnMatrix;
	RotationY(turnMatrix, turn);
	SMatrix tilt;
	RotationX(tilt, (navy ? NGraphics::TILT_NAVY : NGraphics::TILT_ARMY) * DEGREES_TO_RADIANS);
	SMatrix local = MatrixMultiply(turnMatrix, tilt);
	local.m[3][0] = m_SlotPositions[slot].x;
	local.m[3][1] = m_SlotPositions[slot].y;
	local.m[3][2] = m_SlotPositions[slot].z;
	model.SetLocalMatrix(local);
	model.SetScale(scale);
	model.UpdateWorldMatrix();
}

void CProvinceGraphics::UpdateSelectionMarker(const SProvinceFrame& frame, const CUnit& unit, int state)
{
	const int kind = SelectionKind(state);
	if (SUnitEntry* entry = FindUnitEntry(kind, unit))
	{
		entry->seen = true;
		return;
	}
	CRenderObject* marker = frame.graphics.CreateObject(SELECTION_MODEL, frame.scene);
	AddUnitEntry(frame, kind, unit, marker, m_SlotPositions[SlotForDisplayState(state)]);
	if (marker != nullptr)
		marker->PlayAnimation("idle");
}

void CProvinceGraphics::UpdateMoveArrow(const SProvinceFrame& frame, const CUnit& unit, int state)
{
	const int kind = MoveArrowKind(state);
	SUnitEntry* entry = FindUnitEntry(kind, unit);
	if (entry != nullptr && static_cast<CMoveArrow*>(entry->object)->IsPathUnchanged(unit))
	{
		entry->seen = true;
		entry->object->Advance(frame.elapsed);
		unit.AddArrowTime(frame.elapsed);
		return;
	}
	auto* type = dynamic_cast<CArrowType*>(frame.graphics.GetObjectType(MOVE_ARROW_TYPE));
	if (type == nullptr || frame.provinces == nullptr)
		return;
	auto* arrow = new CMoveArrow(*type, frame.graphics, frame.map, *frame.provinces, unit, state);
	arrow->Advance(unit.GetArrowTime());
	frame.scene.Add(arrow);
	arrow->Show();
	m_UnitEntries.push_back(SUnitEntry{kind, unit.GetPair(), arrow, true});
}
