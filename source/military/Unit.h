// An army or a navy on the map: a named group of one country's regiments or ships standing in one province,
// ordered into flanks, under up to four leaders, with the state that movement, supply and combat keep on it.
#pragma once

#include "core/FixedPoint.h"
#include "core/List.h"
#include "country/CountryTag.h"
#include "map/TooltipSource.h"
#include "script/Id.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CArmy;
class CCombat;
class CLeader;
class CNavy;
class CProvince;
class CSubUnit;
class CSubUnitTypeCounts;

class CUnit : public CTooltipSource, public CId
{
public:
	// Units and sub-units share the id type and the game state's unit id counter.
	static constexpr std::uint32_t ID_TYPE = 41;
	// Flanks, in sub-unit order; leader slots 0 to 2 are the flanks', slot 3 the unit's own commander.
	static constexpr int FLANK_CENTRE = 0;
	static constexpr int FLANK_LEFT = 1;
	static constexpr int FLANK_RIGHT = 2;
	static constexpr int FLANK_RESERVES = 3;
	static constexpr int NUM_FLANKS = 4;
	static constexpr int SLOT_COMMANDER = 3;
	static constexpr int NUM_LEADER_SLOTS = 4;
	// What GetLeaderSlot answers for a leader the unit does not hold; SetFlankLeader ignores it.
	static constexpr int NO_SLOT = 4;

	// Leaves its province, detaches its leaders and deletes its sub-units.
	~CUnit() override;
	CUnit(const CUnit&) = delete;
	CUnit& operator=(const CUnit&) = delete;

	// 0 army, 1 navy.
	virtual int GetKind() const = 0;

	// The map object: the kind, the player's own units only, the name as tooltip, the click sound.
	int GetSourceType() const override { return GetKind(); }
	bool IsSourceValid() const override { return IsPlayerUnit(); }
	CTooltipInfo GetTooltip(int value) const override;
	void OnMapClick(CMapSelection& selection) override;
	void OnDeselected() override {}
	// Move orders are carried out by the movement of units, which is not part of the unit itself.
	void MoveTo(CProvince* province, bool modifierKey) override;
	const std::string& GetName() const override { return m_Name; }

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Registers the id read (raising the unit id counter) or draws a new one, enters the location again
	// without unloading and recomputes the supply needs.
	void PostRead() override;

	// A unit of the local player's country, while a main-loop state runs the game.
	bool IsPlayerUnit() const;
	void SetName(const std::string& name) { m_Name = name; }
	// The name cut to the length with "..." when it is longer and the length exceeds 2.
	std::string GetShortName(int maxLength) const;

	// Places new sub-units into the flanks the unit chooses.
	virtual void AddSubUnits(const std::vector<CSubUnit*>& subUnits) = 0;
	virtual const CArmy* AsArmy() const { return nullptr; }
	virtual CArmy* AsArmy() { return nullptr; }
	virtual const CNavy* AsNavy() const { return nullptr; }
	virtual CNavy* AsNavy() { return nullptr; }
	virtual bool IsArmy() const { return false; }
	virtual bool IsNavy() const { return false; }
	virtual bool IsGarrison() const { return false; }
	// The sub-unit type of the most sub-units (a navy's; an army answers 0).
	virtual int GetMainType() const { return 0; }
	// Whether the unit may go into the province.
	virtual bool CanEnter(const CProvince& province) const;
	// The troops as a text: men for an army, ships for a navy.
	virtual std::string GetSizeText() const = 0;
	// The manpower that would fill every regiment again, and the manpower the regiments stand for.
	virtual CFixedPoint GetReinforceCost() const = 0;
	virtual CFixedPoint GetMaintenance() const = 0;
	virtual bool IsSupplied() const;

	CProvince* GetLocation() const { return m_Location; }
	CProvince* GetPreviousProvince() const { return m_Previous; }
	// Leaves the old province and enters the new one, whose port, display order and blockades follow; a navy
	// takes its carried armies along.
	virtual void SetLocation(CProvince* province, bool unload);

	const CCountryTag& GetCountry() const { return m_Country; }
	// Sets the country and gives it to the sub-units (with onlyWhereUnset, to those of no country only).
	void SetCountry(const CCountryTag& country, bool onlyWhereUnset = false);
	const CCountryTag& GetFriend() const { return m_Friend; }
	void SetFriend(const CCountryTag& country) { m_Friend = country; }

	// Sub-units, centre, left, right and reserves in that order.
	const std::vector<CSubUnit*>& GetSubUnits() const { return m_SubUnits; }
	int GetNumSubUnits() const { return static_cast<int>(m_SubUnits.size()); }
	// Each sub-unit appended to the flank's end, in order; out-of-range flanks are refused.
	void InsertSubUnits(const std::vector<CSubUnit*>& subUnits, int flank);
	// Takes the sub-unit from its unit and appends it to the flank.
	void AddSubUnit(CSubUnit* subUnit, int flank);
	// Takes the sub-unit out; the unit no longer owns it.
	void RemoveSubUnit(CSubUnit* subUnit);
	int GetFlankSize(int flank) const;
	// The sub-units of a flank; none for a flank outside 0 to 3.
	std::span<CSubUnit* const> GetFlankSubUnits(int flank) const;
	// The flank holding the sub-unit; 0 when the unit does not hold it.
	int GetFlankOfSubUnit(const CSubUnit* subUnit) const;

	CFixedPoint GetTotalStrength() const;
	int GetTotalStrengthInt() const;
	// Whole strength of the sub-units of a type 0 to 10; 0 for any other number.
	int GetStrengthOfType(int type) const;
	// Adds whole and whole maximum strength by type, of all sub-units or of one flank.
	void GetTypeCounts(CSubUnitTypeCounts& counts) const;
	void GetTypeCounts(CSubUnitTypeCounts& counts, int flank) const;
	CFixedPoint GetStrengthSquareSum() const;
	// Morale weighed by maximum strength, of all sub-units or of one flank; 0 without strength.
	CFixedPoint GetMorale() const;
	CFixedPoint GetFlankMorale(int flank) const;
	// The country's land morale for an army, naval morale for a navy.
	CFixedPoint GetMaxMorale() const;
	// The first sub-unit of the lowest, or of the highest, speed; null without sub-units.
	CSubUnit* GetSlowestSubUnit() const;
	CSubUnit* GetFastestSubUnit() const;
	// Every sub-unit of the lowest speed, in order.
	std::vector<CSubUnit*> GetSlowestSubUnits() const;

	// Averages over the flank's sub-units with the country's modifiers; 0 for an empty flank, an
	// out-of-range flank or phase.
	CFixedPoint GetFlankAttack(int flank, int phase) const;
	CFixedPoint GetFlankDefense(int flank, int phase) const;
	CFixedPoint GetFlankInitiative(int flank, int phase) const;
	// The flank's frontage with the country's and the leaders' bonus; with a text, one line per leader bonus.
	CFixedPoint GetFlankFrontage(int flank, std::string* text) const;
	int GetFlankCommand(int flank) const;
	void SetFlankCommand(int flank, int command);

	// The commander: the first real leader of the slots commander, centre, right, left; else the placeholder.
	CLeader* GetLeader() const;
	bool HasLeader() const;
	// The leader of a slot 0 to 3; the placeholder for any other number.
	CLeader* GetFlankLeader(int slot) const;
	// Puts the leader into the slot, detaching whoever stood there and the leader from its old unit; null or
	// the placeholder empties the slot. Slot 4 is ignored; other slots outside 0 to 4, and leaders without
	// an id, are refused.
	bool SetFlankLeader(int slot, CLeader* leader);
	// The slot holding the leader; NO_SLOT when none does.
	int GetLeaderSlot(const CLeader* leader) const;
	// Puts the placeholder into the slot of the leader (the leader's part of leaving).
	void ReleaseLeaderSlot(const CLeader* leader);

	bool IsInCombat() const { return m_Combat != nullptr; }
	bool IsInSiege() const { return m_Siege != nullptr; }
	CCombat* GetCombat() const { return m_Combat; }
	void SetCombat(CCombat* combat) { m_Combat = combat; }
	void ClearCombat() { m_Combat = nullptr; }
	CCombat* GetSiege() const { return m_Siege; }
	void SetSiege(CCombat* siege) { m_Siege = siege; }
	void ClearSiege() { m_Siege = nullptr; }

	bool IsRetreating() const { return m_Retreating; }
	// Retreating stops a patrol.
	void SetRetreating(bool retreating);
	bool IsPatrolling() const { return m_Patrol; }
	void SetPatrol(bool patrol) { m_Patrol = patrol; }
	bool IsRebel() const { return m_Rebel; }
	// Hunting rebels remembers the province it started in as home.
	void SetRebel(bool rebel);
	int GetHome() const { return m_Home; }
	bool IsLeaving() const { return m_Leaving; }
	// A rebel unit never has to leave.
	void SetLeaving(bool leaving);

	// Provinces still to enter, next first.
	const CList<int>& GetPath() const { return m_Path; }
	void SetPath(const std::vector<int>& path);
	bool IsMoving() const { return m_Path.GetCount() > 0; }
	// The next province and the destination; null without a path.
	CProvince* GetNextProvince() const;
	CProvince* GetDestination() const;

	// The day's march and upkeep, on the main thread; the country adds up what its units lost.
	virtual void DailyUpdate() {}
	// The second step of the day, on a worker thread: supply needs and the recovery of morale.
	virtual void DailyRecovery() {}
	// The day's attrition and, where allowed, reinforcement: the men lost (in whole men), 0 while the country is
	// at peace and the unit stands in its own land.
	virtual CFixedPoint DailyAttritionAndReinforcement(bool reinforcementAllowed);

	// Whether the unit takes reinforcements today.
	bool IsReinforcementAllowed() const { return m_ReinforcementAllowed; }
	void SetReinforcementAllowed(bool allowed) { m_ReinforcementAllowed = allowed; }
	// The player's choice whether the unit takes reinforcements, copied into the daily permission.
	bool GetReinforcementDefault() const { return m_ReinforcementDefault; }
	void SetReinforcementDefault(bool allowed) { m_ReinforcementDefault = allowed; }

	// Hostile: both at war and able to fight here (see the rules in the source).
	bool IsHostileTo(const CUnit& other) const;
	// Not moving, not retreating, with strength and a regiment that can attack.
	bool CanSiege() const;

	// Places aboard: one per sub-unit; transport places the ships give.
	int GetTransportSize() const { return GetNumSubUnits(); }
	int GetTransportCapacity() const;

	// Supply: what the unit holds, uses a day and can store.
	int GetSupplyValue() const { return m_SupplyValue; }
	int GetSupplyUse() const { return m_SupplyUse; }
	int GetSupplyCapacity() const { return m_SupplyCapacity; }
	// Adds to the supply held, kept within 0 and the capacity.
	void AddSupply(int amount);
	// Takes a day's use; returns what was missing.
	int ConsumeSupply();
	// What the unit can take now: the room left, at most two days' use.
	int GetSupplyRoom() const;
	void RecomputeSupplyNeeds();

	// The AI's planning copy of the sub-units: filled in vector order, each listing this unit as holder.
	const CList<CSubUnit*>& GetPlannedSubUnits() const { return m_PlannedSubUnits; }
	void FillPlannedSubUnits();
	void ClearPlannedSubUnits() { m_PlannedSubUnits.ListClear(); }
	CFixedPoint GetPlannedStrength() const;
	int GetPlannedTransportCapacity() const;

	// The ship counts of a navy ("12 ships of the line, 3 transports").
	std::string GetShipCountText() const;

protected:
	// A unit of no country and no province, with the placeholder leader in every slot.
	CUnit();

	// A sub-unit block read into a new sub-unit, which the caller places.
	static CSubUnit* ReadSubUnit(CScriptReader& reader, const CCountryTag& country);
	// A province without a template counts as land.
	static bool IsLandProvince(const CProvince& province);
	// The forced-march keys, which only armies write.
	void WriteForcedMarch(CScriptWriter& writer) const;
	// The province of a saved "location": an id or a name; province 0, logged, when neither is known.
	static CProvince* ReadLocation(CScriptReader& reader);
	// The commander an army's "leader" names by number or by name; null, logged, when there is none.
	static CLeader* ReadCommander(CScriptReader& reader);

	std::vector<CSubUnit*> m_SubUnits;
	// Start of each flank in m_SubUnits, and its end.
	int m_FlankStart[NUM_FLANKS + 1] = {};
	int m_FlankCommands[NUM_FLANKS] = {};
	CLeader* m_Leaders[NUM_LEADER_SLOTS];

private:
	// Reads the base keys; false for any other key.
	bool ReadBaseMember(CScriptReader& reader, int keyword);
	bool ReadBaseFlag(CScriptReader& reader, int keyword);
	// A "brigade" or "squadron": a new sub-unit of this unit, placed by AddSubUnits.
	void ReadNewSubUnit(CScriptReader& reader, bool brigade);
	void WriteFlags(CScriptWriter& writer) const;
	static void AddTypeCounts(CSubUnitTypeCounts& counts, std::span<CSubUnit* const> subUnits);
	// Morale weighed by maximum strength; 0 without strength.
	static CFixedPoint WeighMorale(std::span<CSubUnit* const> subUnits);
	// The first sub-unit of the lowest (or highest) speed.
	CSubUnit* FindBySpeed(bool slowest) const;
	bool IsFlank(int flank) const { return flank >= 0 && flank < NUM_FLANKS; }

	CList<CSubUnit*> m_PlannedSubUnits;
	bool m_Patrol = false;
	bool m_Rebel = false;
	int m_Home = 0;
	CCombat* m_Combat = nullptr;
	CCombat* m_Siege = nullptr;
	CCountryTag m_Country;
	CCountryTag m_Friend;
	CProvince* m_Location = nullptr;
	CProvince* m_Previous = nullptr;
	CList<int> m_Path;
	CFixedPoint m_MovementProgress;
	int m_MovementDelay = 0;
	bool m_Retreating = false;
	std::string m_Name = "NoNameDefined";
	bool m_Leaving = false;
	bool m_MarchToGuns = false;
	bool m_Evading = false;
	CFixedPoint m_EvasionValue;
	bool m_Intercepting = false;
	int m_ForceMarchDelay = 0;
	int m_ForceMarchSince = 0;
	CFixedPoint m_ForceMarchBonus;
	bool m_ForceMarch = false;
	bool m_ReinforcementAllowed = true;
	bool m_ReinforcementDefault = true;
	int m_SupplyValue = 0;
	int m_SupplyUse = 0;
	int m_SupplyCapacity = 1;
};
