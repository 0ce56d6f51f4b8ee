/*
 * Keeps the models, unit objects and floating texts shown for one province in step with its game
 * state. PlaceModelSlots turns the province's position points into a place and turn per slot, and
 * has to run before models are put there. UpdateFrame then compares what is shown with what the
 * province needs and creates or deletes the difference. A slot's model and type are set and
 * cleared as a pair through SetSlotModel and DeleteSlotModel, while unit entries are marked as
 * seen during the frame and swept at its end. Objects leave through the graphics object's
 * DeleteObject, which is also given the scene.
 */
#include "maprender/ProvinceGraphics.h"

#include "core/Log.h"
#include "graphics/AnimatedMapText.h"
#include "graphics/AnimatedMapTextType.h"
#include "graphics/GfxEntity.h"
#include "graphics/Graphics.h"
#include "graphics/Scene.h"
#include "map/Construction.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "maprender/GraphicalCultureModels.h"
#include "military/Unit.h"
#include "rules/Defines.h"
#include "rules/ModifierKey.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
// Where each slot stands: its position point, its offset from that point, and whether it floats on the water.
struct SSlotPlace
{
	int point;
	// Added to the point in map units: x and z shift the slot across the map, y raises it above
	// ground or water.
	SVector3 offset;
	bool water;
};

// The rows are indexed by slot number, so they must keep the order of the slots. A row left out at
// the end would be zero-filled and stand at point 0.
const SSlotPlace SLOT_PLACES[CProvinceGraphics::SLOT_COUNT] = {
	{CProvincePositions::POINT_CITY, {0, 0, 0}, false},
	{CProvincePositions::POINT_CITY, {0, 0, 0}, false},
	{CProvincePositions::POINT_CITY, {0, 0, 0}, false},
	{CProvincePositions::POINT_DEPOT, {-2, 0, 0}, false},
	{CProvincePositions::POINT_CITY, {5, 0, 5}, false},
	{CProvincePositions::POINT_CITY, {7, 0, -2}, false},
	{CProvincePositions::POINT_CITY, {-5, 0, 5}, false},
	{CProvincePositions::POINT_UNITS, {0, 0, 0}, false},
	{CProvincePositions::POINT_UNITS, {-6, 0, 6}, false},
	{CProvincePositions::POINT_UNITS, {-6, 0, -6}, false},
	{CProvincePositions::POINT_UNITS, {6, 0, 6}, false},
	{CProvincePositions::POINT_UNITS, {0, 0, 0}, false},
	{CProvincePositions::POINT_PORT, {0, 0, 0}, true},
	{CProvincePositions::POINT_PORT, {0, 0, 0}, true},
	{CProvincePositions::POINT_PORT, {0, 0, 0}, true},
	{CProvincePositions::POINT_CITY, {6, 0, -6}, false},
	{CProvincePositions::POINT_CITY, {0, 0, 0}, false},
};

constexpr float HALF_PI = 1.57079633f;
// The towns around a city's fort, by development level.
const char* const TOWN_MODELS[] = {"town_0", "town_1", "town_2", "town_3"};
constexpr int TOWN_LEVELS = static_cast<int>(std::size(TOWN_MODELS));
// Floating texts start this high over their slot.
constexpr float MAP_TEXT_RISE = 20.0f;
// The span of a floating text's value, as the map makes them.
constexpr float MAP_TEXT_MAXIMUM = 6.0f;

// The coordinate, or the centre's when it lies more than the allowed offset away.
float RepairCoordinate(float value, float centre, bool& broken)
{
	// Each coordinate is judged alone, so a point with only x too far off keeps its y. A NaN fails
	// the comparison and is replaced as well.
	if (std::fabs(value - centre) <= CProvinceGraphics::MAX_POSITION_OFFSET)
		return value;
	// The flag is only ever raised, so one variable collects the result over all slots of a
	// province.
	broken = true;
	return centre;
}
}

// The slots get no places here; PlaceModelSlots works them out once the positions are known.
CProvinceGraphics::CProvinceGraphics(const CPoint& centre, int provinceId)
	: m_ProvinceId(provinceId)
	, m_Centre(centre)
	, m_Positions(centre)
	, m_PortSource(CTooltipSource::SOURCE_PORT, provinceId)
{
}

void CProvinceGraphics::PlaceModelSlots(const CMap& map)
{
	const CPointF centre(m_Centre);
	bool broken = false;
	for (int slot = 0; slot < SLOT_COUNT; ++slot)
	{
		const SSlotPlace& place = SLOT_PLACES[slot];
		const CPointF& point = m_Positions.GetPosition(place.point);
		// The point's y is the map's z. The repair comes before the slot offsets are added, so
		// these do not count towards the allowed distance.
		SVector3 position{RepairCoordinate(point.GetX(), centre.GetX(), broken), 0.0f, RepairCoordinate(point.GetY(), centre.GetY(), broken)};
		position.x += place.offset.x;
		position.z += place.offset.z;
		if (slot == SLOT_PORT_SHIP)
		{
			SVector3 offset;
			GetPortShipOffset(offset);
			position.x += offset.x;
			position.z += offset.z;
		}
		// The height is read at the final x and z, so the offsets must already be in; otherwise a
		// model on a slope would take the height of its point.
		const float base = place.water ? CMap::WATER_LEVEL : map.GetHeightRounded(position.x, position.z, true);
		position.y = m_Positions.GetHeight(place.point) + base + place.offset.y;
		m_SlotPositions[slot] = position;
		m_SlotRotations[slot] = m_Positions.GetRotation(place.point);
	}
	// Logged after the loop, so a province gives one message however many of its slots were
	// repaired.
	if (broken)
		CLog("provincegraphics", __LINE__, LOG_GRAPHICS) << "Province " << m_ProvinceId << " has broken positions in positions.txt" << std::endl;
}

// Reads the place of the city slot, so PlaceModelSlots has to run first. It only logs and moves
// nothing; both edges of the box count as inside.
void CProvinceGraphics::CheckCapitalLocation(const CMap& map) const
{
	const CProvinceTemplate* province = map.GetTemplate(m_ProvinceId);
	if (province == nullptr || !province->IsLand())
		return;
	const SVector3& city = m_SlotPositions[SLOT_CITY];
	const int x = static_cast<int>(city.x);
	const int z = static_cast<int>(city.z);
	const CProvinceTemplate::SBox& box = province->GetBoundingBox();
	if (x >= box.x && x <= box.x + box.width && z >= box.y && z <= box.y + box.height)
		return;
	const int height = map.GetHeight();
	// The log counts y from the opposite edge of the map, which also swaps the bounds. On a map
	// 1000 high, z 100 is shown as 900, and a box from 80 to 130 as 870-920.
	CLog("orvgraphicalmap", __LINE__, LOG_GRAPHICS) << "Province " << m_ProvinceId << " has illegal capital location, x: " << city.x
													<< ", y: " << static_cast<float>(height) - city.z << "(Bounds x: " << box.x << "-"
													<< box.x + box.width << ", y: " << height - box.y - box.height << "-"
													<< height - box.y << ")" << std::endl;
}

// The ship lies a fixed distance from the port, a quarter turn on from the port's rotation.
// Rotation 0 gives an angle of half pi and so the offset (0, 0, -distance). The returned angle
// includes the quarter turn.
float CProvinceGraphics::GetPortShipOffset(SVector3& offset) const
{
	const float angle = m_Positions.GetRotation(CProvincePositions::POINT_PORT) + HALF_PI;
	const float distance = NGraphics::PORT_SHIP_OFFSET;
	offset = SVector3{std::cos(-angle) * distance, 0.0f, std::sin(-angle) * distance};
	return angle;
}

void CProvinceGraphics::UpdateFrame(const SProvinceFrame& frame, const CProvince& province)
{
	// An entry whose flag is still false when RemoveUnseenEntries runs is deleted, so the flags
	// are cleared before the units are updated.
	for (SUnitEntry& entry : m_UnitEntries)
		entry.seen = false;
	UpdateUnits(frame, province, frame.hide && frame.fogOfWar);
	UpdateBlockade(frame, province);
	UpdateFort(frame, province);
	UpdateTown(frame, province);
	// Comes after the fort and the town so that a model made in this frame gets its owner's colour
	// at once. A port made by UpdatePortModel gets its colour here too.
	ColourBuildings(province);
	UpdateDepot(frame, province);
	UpdateConstructions(frame, province);
	// While the frame is on hold the texts neither advance nor end; the models are still updated.
	if (!frame.hold)
		UpdateMapTexts(frame);
	RemoveUnseenEntries(frame);
}

void CProvinceGraphics::UpdateBlockade(const SProvinceFrame& frame, const CProvince& province)
{
	if (!province.IsBlockaded())
	{
		DeleteSlotModel(frame, SLOT_BLOCKADE);
		return;
	}
	// A blockade already shown is left alone, so it is not placed anew each frame.
	if (m_SlotModels[SLOT_BLOCKADE] != nullptr)
		return;
	CreateNamedSlotModel(frame, SLOT_BLOCKADE, "blockade");
	// CreateNamedSlotModel places the model unturned, so it is placed again with the slot's
	// rotation.
	if (m_SlotModels[SLOT_BLOCKADE] != nullptr)
		PlaceAtSlot(*m_SlotModels[SLOT_BLOCKADE], SLOT_BLOCKADE, m_SlotRotations[SLOT_BLOCKADE]);
}

void CProvinceGraphics::UpdateFort(const SProvinceFrame& frame, const CProvince& province)
{
	int level = 0;
	CObjectType* wanted = nullptr;
	if (GetFortModelLevel(province.GetFortLevel(), province.IsCity(), level))
		wanted = frame.models.GetFortModel(CGraphicalCultureModels::GetCultureId(province.GetOwner()), level);
	// With no fort wanted the type is null, and SetSlotModel clears the slot and returns false. It
	// returns true only for a new model, so the pointer used here is not null.
	if (SetSlotModel(frame, SLOT_FORT, wanted))
		PlaceAtSlot(*m_SlotModels[SLOT_FORT], SLOT_FORT, 0.0f);
}

void CProvinceGraphics::ColourBuildings(const CProvince& province)
{
	static const int SLOTS[] = {SLOT_FORT, SLOT_CITY, SLOT_PORT};
	// Saves looking up the owner's colour when there is nothing to paint.
	if (std::none_of(std::begin(SLOTS), std::end(SLOTS), [this](int slot) { return m_SlotModels[slot] != nullptr; }))
		return;
	// The province may change hands between two owners of one culture, whose models stay.
	const CColor colour = CGraphicalCultureModels::GetOwnerColour(province.GetOwner());
	for (int slot : SLOTS)
		if (m_SlotModels[slot] != nullptr)
			m_SlotModels[slot]->SetOwnerColour(colour);
}

// A city's models are numbered one lower: fort level 1 gives model 0 in a city and 1 elsewhere. A
// city with fort level 0 gives -1 and still returns true. The level is written even when the
// result is false.
bool CProvinceGraphics::GetFortModelLevel(int fortLevel, bool city, int& modelLevel)
{
	modelLevel = city ? fortLevel - 1 : fortLevel;
	return fortLevel > 0 || city;
}

void CProvinceGraphics::UpdateTown(const SProvinceFrame& frame, const CProvince& province)
{
	int level = 0;
	if (!GetTownModelLevel(province.IsCity(), province.GetModifier().GetValue(MODIFIER_DEVELOPMENT_LEVEL).GetWhole(), level))
	{
		DeleteSlotModel(frame, SLOT_CITY);
		return;
	}
	// The name is compared before the type is looked up, so that a town that stays costs no lookup a frame.
	const char* const name = GetTownModelName(level);
	const CObjectType* shown = m_SlotTypes[SLOT_CITY];
	if (shown != nullptr && m_SlotModels[SLOT_CITY] != nullptr && shown->GetName() == name)
		return;
	// If no type has this name, the null type clears the slot, so the town shown before goes away.
	if (SetSlotModel(frame, SLOT_CITY, frame.graphics.GetObjectType(name)))
		PlaceAtSlot(*m_SlotModels[SLOT_CITY], SLOT_CITY, 0.0f);
}

bool CProvinceGraphics::GetTownModelLevel(bool city, int developmentLevel, int& modelLevel)
{
	// Levels outside the model list take the nearest end: 7 gives 3 and -2 gives 0.
	modelLevel = std::clamp(developmentLevel, 0, TOWN_LEVELS - 1);
	return city;
}

const char* CProvinceGraphics::GetTownModelName(int modelLevel)
{
	// Clamped again because a caller may pass a level that did not come from GetTownModelLevel.
	return TOWN_MODELS[std::clamp(modelLevel, 0, TOWN_LEVELS - 1)];
}

// Can run every frame, since both branches do nothing when the slot is already as wanted.
void CProvinceGraphics::UpdateDepot(const SProvinceFrame& frame, const CProvince& province)
{
	if (province.GetDepotLevel() < 1)
		DeleteSlotModel(frame, SLOT_DEPOT);
	else
		CreateNamedSlotModel(frame, SLOT_DEPOT, "depot");
}

void CProvinceGraphics::UpdateConstructions(const SProvinceFrame& frame, const CProvince& province)
{
	// Index 0 is for units on land, 1 for naval units and 2 for buildings, matching NAMES below.
	// Several constructions of one kind share a single model.
	bool marked[3] = {false, false, false};
	// When hidden, the marks stay false and the loop below deletes models already standing.
	if (!frame.hide)
	{
		for (const auto& construction : province.GetConstructions())
		{
			if (construction->IsBuilding())
				marked[2] = true;
			else
				marked[construction->IsNaval() ? 1 : 0] = true;
		}
	}
	static const char* const NAMES[3] = {"Build_Military", "Build_Ship", "Build_Structure"};
	for (int i = 0; i < 3; ++i)
	{
		// The three construction slots must have consecutive numbers in the order of NAMES.
		const int slot = SLOT_BUILD_MILITARY + i;
		if (!marked[i])
			DeleteSlotModel(frame, slot);
		else if (m_SlotModels[slot] == nullptr)
		{
			CreateNamedSlotModel(frame, slot, NAMES[i]);
			// The model can still be missing when its type is unknown or gives no instance. The
			// animation starts only on creation, so later frames do not restart it.
			if (m_SlotModels[slot] != nullptr)
				m_SlotModels[slot]->PlayAnimation("idle");
		}
	}
}

void CProvinceGraphics::UpdatePortModel(const SProvinceFrame& frame, const CProvince& province)
{
	// Deleting first forces a fresh model; with the old one in place SetSlotModel would do nothing
	// for an unchanged type. It also clears the slot when the province has no port.
	DeleteSlotModel(frame, SLOT_PORT);
	const CProvinceTemplate* portTemplate = province.GetTemplate();
	if (portTemplate == nullptr || !portTemplate->HasPort())
		return;
	if (SetSlotModel(frame, SLOT_PORT, frame.models.GetPortModel(CGraphicalCultureModels::GetCultureId(province.GetOwner()))))
		PlaceAtSlot(*m_SlotModels[SLOT_PORT], SLOT_PORT, m_SlotRotations[SLOT_PORT]);
}

void CProvinceGraphics::RemoveAllModels(CGraphics& graphics, CScene& scene)
{
	for (int slot = 0; slot < SLOT_COUNT; ++slot)
	{
		if (m_SlotModels[slot] != nullptr)
			graphics.DeleteObject(m_SlotModels[slot], &scene);
		// Cleared along with the type so that the next UpdateFrame finds an empty slot and builds
		// the model again.
		m_SlotModels[slot] = nullptr;
		m_SlotTypes[slot] = nullptr;
	}
	for (const SUnitEntry& entry : m_UnitEntries)
		graphics.DeleteObject(entry.object, &scene);
	m_UnitEntries.clear();
	for (CRenderObject* text : m_RunningTexts)
		graphics.DeleteObject(text, &scene);
	for (CRenderObject* text : m_WaitingTexts)
		graphics.DeleteObject(text, &scene);
	m_RunningTexts.clear();
	m_WaitingTexts.clear();
}

void CProvinceGraphics::AddMapText(const SProvinceFrame& frame, const CProvince& province, const std::string& typeName, int slot,
	bool wait, const std::string& text)
{
	if (province.IsUnderFogOfWar() || text.empty() || slot < 0 || slot >= SLOT_COUNT)
		return;
	// The cast gives null both for an unknown name and for a type of another kind, and no text is
	// made in either case.
	auto* type = dynamic_cast<CAnimatedMapTextType*>(frame.graphics.GetObjectType(typeName));
	if (type == nullptr)
		return;
	CTextBlock block = type->GetTextBlock();
	block.SetText(text);
	auto* mapText = new CAnimatedMapText(frame.graphics, this, block, type, 0.0f, MAP_TEXT_MAXIMUM, false);
	frame.scene.Add(mapText);
	SVector3 position = m_SlotPositions[slot];
	position.y += MAP_TEXT_RISE;
	mapText->SetTranslation(position);
	mapText->UpdateWorldMatrix();
	// Waiting texts stay hidden until UpdateMapTexts reaches them, one after another in the order
	// they were added; others run at once.
	if (wait)
	{
		mapText->Hide();
		m_WaitingTexts.push_back(mapText);
		return;
	}
	mapText->Show();
	m_RunningTexts.push_back(mapText);
}

void CProvinceGraphics::UpdateMapTexts(const SProvinceFrame& frame)
{
	// The step grows with the game speed and is never zero at speed 0: speed 0 gives 1, speed 3
	// gives 4.
	const auto step = static_cast<float>(frame.speed + 1);
	if (!m_WaitingTexts.empty())
	{
		// Only the first waiting text advances. The next one gets its turn after this one's time
		// has passed 0 and it has moved to the running list.
		CRenderObject* first = m_WaitingTexts.front();
		first->Show();
		first->Advance(step);
		if (first->GetTime() > 0.0f)
		{
			m_WaitingTexts.erase(m_WaitingTexts.begin());
			m_RunningTexts.push_back(first);
		}
	}
	// Runs from the back so that erasing an entry shifts only those already visited. The test
	// before the decrement ends the loop at 0 and skips an empty list.
	for (std::size_t i = m_RunningTexts.size(); i-- > 0;)
	{
		CRenderObject* text = m_RunningTexts[i];
		text->Advance(step);
		if (!text->IsFinished())
			continue;
		m_RunningTexts.erase(m_RunningTexts.begin() + static_cast<std::ptrdiff_t>(i));
		frame.graphics.DeleteObject(text, &frame.scene);
	}
}

// Kind and id must both match, so one unit can have entries of several kinds. The pointer goes
// into the vector, so it must not be kept across AddUnitEntry or RemoveUnseenEntries.
CProvinceGraphics::SUnitEntry* CProvinceGraphics::FindUnitEntry(int kind, const CUnit& unit)
{
	for (SUnitEntry& entry : m_UnitEntries)
		if (entry.kind == kind && entry.unit == unit.GetPair())
			return &entry;
	return nullptr;
}

void CProvinceGraphics::AddUnitEntry(const SProvinceFrame& frame, int kind, const CUnit& unit, CRenderObject* object,
	const SVector3& position)
{
	if (object == nullptr)
		return;
	SMatrix local;
	SetIdentity(local);
	local.m[3][0] = position.x;
	// The height comes from the terrain; the y of the given position is not used.
	local.m[3][1] = frame.map.GetHeightRounded(position.x, position.z, true);
	local.m[3][2] = position.z;
	object->SetLocalMatrix(local);
	object->UpdateWorldMatrix();
	object->Show();
	// Added as already seen, or the sweep at the end of the same frame would delete it.
	m_UnitEntries.push_back(SUnitEntry{kind, unit.GetPair(), object, true});
}

void CProvinceGraphics::RemoveUnseenEntries(const SProvinceFrame& frame)
{
	// A partition keeps the unseen entries intact behind the seen ones, where std::remove_if would
	// leave unspecified values; their objects are still needed for the deletion below. Being
	// stable, it also keeps the order of the rest.
	const auto unseen = std::stable_partition(m_UnitEntries.begin(), m_UnitEntries.end(), [](const SUnitEntry& entry) { return entry.seen; });
	for (auto entry = unseen; entry != m_UnitEntries.end(); ++entry)
		frame.graphics.DeleteObject(entry->object, &frame.scene);
	m_UnitEntries.erase(unseen, m_UnitEntries.end());
}

// Returns true only when a new model was put in the slot, which the caller then has to place. An
// unchanged type keeps its model, and a null type empties the slot.
bool CProvinceGraphics::SetSlotModel(const SProvinceFrame& frame, int slot, CObjectType* type)
{
	if (type == m_SlotTypes[slot] && (type == nullptr || m_SlotModels[slot] != nullptr))
		return false;
	DeleteSlotModel(frame, slot);
	if (type == nullptr)
		return false;
	CRenderObject* model = type->CreateInstance();
	// The slot is already empty here with a null type, so a later call with the same type tries
	// again.
	if (model == nullptr)
		return false;
	frame.scene.Add(model);
	model->Show();
	m_SlotModels[slot] = model;
	m_SlotTypes[slot] = type;
	return true;
}

void CProvinceGraphics::CreateNamedSlotModel(const SProvinceFrame& frame, int slot, const char* typeName)
{
	// A model in the slot stays whatever its type, so a change of name takes a DeleteSlotModel
	// first.
	if (m_SlotModels[slot] != nullptr)
		return;
	if (SetSlotModel(frame, slot, frame.graphics.GetObjectType(typeName)))
		PlaceAtSlot(*m_SlotModels[slot], slot, 0.0f);
}

void CProvinceGraphics::DeleteSlotModel(const SProvinceFrame& frame, int slot)
{
	if (m_SlotModels[slot] != nullptr)
		frame.graphics.DeleteObject(m_SlotModels[slot], &frame.scene);
	m_SlotModels[slot] = nullptr;
	// The type goes with the model, as a type left behind would no longer describe what the slot
	// shows.
	m_SlotTypes[slot] = nullptr;
}

// Moves models already standing to their slots' current places, for use after PlaceModelSlots has
// changed them.
void CProvinceGraphics::PlaceExistingModels()
{
	for (int slot = 0; slot < SLOT_COUNT; ++slot)
	{
		CRenderObject* model = m_SlotModels[static_cast<std::size_t>(slot)];
		// Must match the turns used on creation: blockade and port follow the slot's rotation, the
		// others stand at 0.
		const bool turned = slot == SLOT_BLOCKADE || slot == SLOT_PORT;
		if (model != nullptr)
			PlaceAtSlot(*model, slot, turned ? m_SlotRotations[static_cast<std::size_t>(slot)] : 0.0f);
	}
}

void CProvinceGraphics::PlaceAtSlot(CRenderObject& model, int slot, float turn) const
{
	SMatrix local;
	// The rotation is written first and the place then goes into the fourth row, so the model
	// turns about its own origin and not the map's.
	RotationY(local, turn);
	local.m[3][0] = m_SlotPositions[slot].x;
	local.m[3][1] = m_SlotPositions[slot].y;
	local.m[3][2] = m_SlotPositions[slot].z;
	model.SetLocalMatrix(local);
	model.UpdateWorldMatrix();
}
