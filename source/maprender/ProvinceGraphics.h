// What one province shows on the map: its fort, the town around a city's fort, its port, depot, constructions,
// blockade marker, the units standing in it (one model per display state), selection markers and move arrows of
// selected units, and floating texts, all kept at the seventeen model slots its positions give.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/IdPair.h"
#include "core/Matrix.h"
#include "map/ProvincePositions.h"
#include "maprender/ProvinceIconSource.h"

class CCamera;
class CCountryTag;
class CGraphicalCultureModels;
class CGraphics;
class CMap;
class CObjectType;
class CProvince;
class CProvinceGraphics;
class CRenderObject;
class CScene;
class CUnit;

// What a frame of the province graphics works with.
struct SProvinceFrame
{
	CGraphics& graphics;
	CScene& scene;
	const CMap& map;
	const CGraphicalCultureModels& models;
	// Every province's graphics by id, for arrows and facings towards other provinces; may be null.
	const std::vector<std::unique_ptr<CProvinceGraphics>>* provinces = nullptr;
	// The local player's country; "---" for none.
	const CCountryTag& player;
	float elapsed = 0.0f;
	// The province lies under the player's fog of war.
	bool hide = false;
	// The fog-of-war switch: with it off, units in fogged provinces stay visible.
	bool fogOfWar = true;
	// The game speed index, the floating texts' pace.
	int speed = 0;
	// The main-loop state holds the game: floating texts stand still.
	bool hold = false;
	// The map's camera: unit models outside its view keep their clocks but are not posed; null poses every one.
	const CCamera* camera = nullptr;
};

class CProvinceGraphics
{
public:
	enum ESlot
	{
		SLOT_FORT = 0,
		SLOT_CITY = 1,
		SLOT_RALLY_POINT = 2,
		SLOT_DEPOT = 3,
		SLOT_BUILD_MILITARY = 4,
		SLOT_BUILD_SHIP = 5,
		SLOT_BUILD_STRUCTURE = 6,
		SLOT_ATTACKER_TEXT = 9,
		SLOT_DEFENDER_TEXT = 10,
		SLOT_PORT = 12,
		SLOT_BLOCKADE = 13,
		SLOT_PORT_SHIP = 14,
		SLOT_COUNT = 17
	};
	// The display states of units: 0 idle, 1 moving, 2 and 3 the sides of a battle, 4 hidden, 5 at sea, 6 in port
	// or aboard the selected navy, 8 aboard another navy (not shown).
	static constexpr int DISPLAY_STATES = 7;
	static constexpr int DISPLAY_ABOARD = 8;
	// Units are shown this far from their province's centre before a position counts as broken.
	static constexpr float MAX_POSITION_OFFSET = 100.0f;

	// A selection marker (kinds 0 to 5) or a move arrow (kinds 6 to 10) of a unit, kept from frame to frame: the unit
	// by id, as the game may delete it and give its address to another between two frames.
	struct SUnitEntry
	{
		int kind = 0;
		CIdPair unit;
		CRenderObject* object = nullptr;
		bool seen = false;
	};

	// Empty slots; the positions around the centre.
	CProvinceGraphics(const CPoint& centre, int provinceId);
	~CProvinceGraphics() = default;
	CProvinceGraphics(const CProvinceGraphics&) = delete;
	CProvinceGraphics& operator=(const CProvinceGraphics&) = delete;

	int GetProvinceId() const { return m_ProvinceId; }
	const CProvincePositions& GetPositions() const { return m_Positions; }
	void SetPositions(const CProvincePositions& positions) { m_Positions = positions; }
	// The placement editor's changes; the slots follow at the next PlaceModelSlots.
	void SetPositionPoint(int point, const CPointF& position) { m_Positions.SetPosition(point, position); }
	void SetPointHeight(int point, float height) { m_Positions.SetHeight(point, height); }
	void SetPointRotation(int point, float rotation) { m_Positions.SetRotation(point, rotation); }

	// The seventeen slots from the positions: a point more than 100 units from the centre on an axis takes the
	// centre on that axis, and the province is logged as having broken positions.
	void PlaceModelSlots(const CMap& map);
	// The models that stand puts at their slots again (after PlaceModelSlots moved the slots).
	void PlaceExistingModels();
	const SVector3& GetSlotPosition(int slot) const { return m_SlotPositions[static_cast<std::size_t>(slot)]; }
	float GetSlotRotation(int slot) const { return m_SlotRotations[static_cast<std::size_t>(slot)]; }
	// Logs a land province whose city point lies outside its bounding box.
	void CheckCapitalLocation(const CMap& map) const;
	// How far slot 14 lies from the port point, and the port's angle about the vertical axis.
	float GetPortShipOffset(SVector3& offset) const;

	// Brings the models, markers, arrows and texts in line with the game for one frame.
	void UpdateFrame(const SProvinceFrame& frame, const CProvince& province);
	// The port model of the owner's graphical culture, when the province has a port.
	void UpdatePortModel(const SProvinceFrame& frame, const CProvince& province);
	// Deletes every slot model, marker, arrow and text.
	void RemoveAllModels(CGraphics& graphics, CScene& scene);

	// A floating text from the "animatedmaptext" type of that name over the slot; nothing in fog or for an empty
	// text. With wait it starts once the texts before it have begun.
	void AddMapText(const SProvinceFrame& frame, const CProvince& province, const std::string& typeName, int slot, bool wait,
		const std::string& text);
	const std::vector<CRenderObject*>& GetRunningTexts() const { return m_RunningTexts; }
	const std::vector<CRenderObject*>& GetWaitingTexts() const { return m_WaitingTexts; }

	CRenderObject* GetSlotModel(int slot) const { return m_SlotModels[static_cast<std::size_t>(slot)]; }
	// The unit each display state shows; null where none.
	const CUnit* GetShownUnit(int state) const { return m_ShownUnits[static_cast<std::size_t>(state)]; }
	// The summed strength of the shown state's units of the shown unit's relation.
	int GetShownStrength(int state) const { return m_ShownStrengths[static_cast<std::size_t>(state)]; }
	const std::vector<SUnitEntry>& GetUnitEntries() const { return m_UnitEntries; }
	SUnitEntry* FindUnitEntry(int kind, const CUnit& unit);
	CTooltipSource& GetPortTooltipSource() { return m_PortSource; }

	// The fort model level a province shows, false for none: a city's fort starts one level lower, its level 0
	// showing the first model.
	static bool GetFortModelLevel(int fortLevel, bool city, int& modelLevel);
	// The town model level a province shows around its fort, false for none: only a city has a town, as large as
	// its development level (0 to 3, the walled city).
	static bool GetTownModelLevel(bool city, int developmentLevel, int& modelLevel);
	// The town model of each level, "town_0" to "town_3".
	static const char* GetTownModelName(int modelLevel);
	static int GetUnitDisplayState(const CUnit& unit);
	// 17 for a state without a slot.
	static int SlotForDisplayState(int state);

private:
	void UpdateUnits(const SProvinceFrame& frame, const CProvince& province, bool hideUnits);
	void ChooseShownUnits(const SProvinceFrame& frame, const CProvince& province);
	void ShowUnitModel(const SProvinceFrame& frame, int state);
	void PlaceUnitModel(const SProvinceFrame& frame, int state, CRenderObject& model);
	void UpdateMoveArrow(const SProvinceFrame& frame, const CUnit& unit, int state);
	void UpdateSelectionMarker(const SProvinceFrame& frame, const CUnit& unit, int state);
	void UpdateBlockade(const SProvinceFrame& frame, const CProvince& province);
	void UpdateFort(const SProvinceFrame& frame, const CProvince& province);
	void UpdateTown(const SProvinceFrame& frame, const CProvince& province);
	// The fort's, town's and harbour's banners in the owner's colour.
	void ColourBuildings(const CProvince& province);
	void UpdateDepot(const SProvinceFrame& frame, const CProvince& province);
	void UpdateConstructions(const SProvinceFrame& frame, const CProvince& province);
	void UpdateMapTexts(const SProvinceFrame& frame);
	void AddUnitEntry(const SProvinceFrame& frame, int kind, const CUnit& unit, CRenderObject* object, const SVector3& position);
	void RemoveUnseenEntries(const SProvinceFrame& frame);
	// Makes the slot show a model of the type (none for null), keeping one of the same type; true when it is new.
	bool SetSlotModel(const SProvinceFrame& frame, int slot, CObjectType* type);
	// A model of the named type in the slot, when the slot is empty.
	void CreateNamedSlotModel(const SProvinceFrame& frame, int slot, const char* typeName);
	void DeleteSlotModel(const SProvinceFrame& frame, int slot);
	// The model's own orientation turned by the angle about the vertical axis, at the slot's position.
	void PlaceAtSlot(CRenderObject& model, int slot, float turn) const;

	std::array<CRenderObject*, SLOT_COUNT> m_SlotModels{};
	// The type each slot's model was made from.
	std::array<CObjectType*, SLOT_COUNT> m_SlotTypes{};
	std::vector<SUnitEntry> m_UnitEntries;
	int m_ProvinceId;
	CPoint m_Centre;
	std::array<SVector3, SLOT_COUNT> m_SlotPositions{};
	std::array<float, SLOT_COUNT> m_SlotRotations{};
	CProvincePositions m_Positions;
	CProvinceIconSource m_PortSource;
	std::vector<CRenderObject*> m_RunningTexts;
	std::vector<CRenderObject*> m_WaitingTexts;
	// This frame's choice per display state, with the relation of the shown unit and the strength summed.
	std::array<const CUnit*, DISPLAY_STATES> m_ShownUnits{};
	std::array<int, DISPLAY_STATES> m_ShownRelations{};
	std::array<int, DISPLAY_STATES> m_ShownStrengths{};
	// By display state and relation to the player (0 at peace to 4 the player's selected unit).
	std::array<std::array<int, 5>, DISPLAY_STATES> m_Strengths{};
};
