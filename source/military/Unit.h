// An army or a navy on the map: a named group of one country's regiments or ships standing in one province,
// ordered into flanks, under up to four leaders, with the state that movement, supply and combat keep on it.
#pragma once

#include "core/Date.h"
#include "core/FixedPoint.h"
#include "core/List.h"
#include "country/CountryTag.h"
#include "map/TooltipSource.h"
#include "script/Id.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CAIAgent;
class CArmy;
class CCombat;
class CCommand;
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

	// The map object: the kind, the player's own units only, the click sound.
	int GetSourceType() const override { return GetKind(); }
	bool IsSourceValid() const override { return IsPlayerUnit(); }
	// The map tooltip: a header, name and leader line for each unit standing with this one (in a port, every
	// unit of the port), with its men or ships and its arrival; the totals of men and ships below.
	CTooltipInfo GetTooltip(int value) const override;
	void OnMapClick(CMapSelection& selection) override;
	void OnDeselected() override {}
	// The player's move order on the map; the modifier key appends the province to the path.
	void MoveTo(CProvince* province, bool modifierKey) override { HandleMoveOrder(province, modifierKey, false); }
	const std::string& GetName() const override { return m_Name; }

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Registers the id read (raising the unit id counter) or draws a new one, enters the location again
	// without unloading and recomputes the supply needs.
	void PostRead() override;

	// A unit of the local player's country, while a main-loop state runs the game.
	bool IsPlayerUnit() const;
	// The unit stands in the player's selection.
	bool IsSelected() const { return CTooltipSource::IsRegistered(); }
	// Seconds the player has watched this unit's move arrows grow. What the map shows only: neither saved nor summed,
	// so a new arrow of the unit (in the next province on its way) starts as long as the last one had grown.
	float GetArrowTime() const { return m_ArrowTime; }
	void AddArrowTime(float seconds) const { m_ArrowTime += seconds; }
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
	// How fast the unit's men or ships come back: the share of the maximum a day.
	virtual CFixedPoint GetReinforceRate() const = 0;
	// The day's reinforcement where allowed: the manpower it took (armies; navies repair their ships for nothing).
	virtual CFixedPoint Reinforce(bool allowed) = 0;
	// The manpower today's reinforcement would take with manpower enough (armies; 0 for navies).
	virtual CFixedPoint GetReinforceManpowerNeed() const = 0;
	// The attrition of a day, in percent (5.000 is 5 % a day): an army's from the supply weight over the limit,
	// a navy's from its days at sea.
	virtual CFixedPoint GetAttritionRate() const;
	// The panel's explanation of the attrition.
	virtual std::string GetAttritionTooltip() const = 0;

	// The computer player's agent that leads the unit, and the province it means the unit to reach (0: none).
	CAIAgent* GetAgent() const { return m_Agent; }
	void SetAgent(CAIAgent* agent) { m_Agent = agent; }
	int GetAIDestination() const { return m_AIDestination; }
	void SetAIDestination(int province) { m_AIDestination = province; }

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
	// The strength the unit brings to a fight: its men (ships for a navy), now and at full strength.
	CFixedPoint GetCombatStrength() const { return GetTotalStrength(); }
	CFixedPoint GetFullCombatStrength() const;
	// The summed brigade counts of its sub-units: its size at full strength.
	int GetFullStrength() const;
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
	// The position values of the unit's ships summed: each ship's frontage at its strength. A fleet gets into
	// position in battle for what is left of 100.
	CFixedPoint GetShipPositionSum() const;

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
	bool IsMoving() const { return m_Path.GetCount() > 0; }
	// The next province and the destination; null without a path.
	CProvince* GetNextProvince() const;
	CProvince* GetDestination() const;
	CFixedPoint GetMovementProgress() const { return m_MovementProgress; }
	void SetMovementProgress(CFixedPoint progress) { m_MovementProgress = progress; }
	// Whole days during which the unit does not move on.
	int GetMovementDelay() const { return m_MovementDelay; }
	void SetMovementDelay(int days) { m_MovementDelay = days; }

	// A new path: the unit leaves its siege (showing itself when it marches out of its besieged fortress) and its
	// battle (retreating when the enemy still holds it there). With replace the old path goes, and so does the
	// progress unless the first province stays the same.
	void SetPath(const CList<int>& path, bool replace);
	// No path, no progress; a unit that stops in enemy-held land is handed to combat there.
	void StopMovement();
	// Whether the unit may set out for the province now.
	bool CanMoveTo(const CProvince& province) const;
	// A legal target of a move order: its own province, or one it may set out for (a navy by a route found under
	// the safe or the basic policy).
	bool IsValidMoveTarget(const CProvince& province, bool safeRoute, bool refuseEnemyController) const;
	// The player's order to go to the province (append: after the path; avoid: by the retreat policy), posted as
	// a command; the order onto its own province cancels the movement or, aboard a navy in port, unloads.
	void HandleMoveOrder(CProvince* province, bool append, bool avoid);
	// A unit in a battle that may not leave it: it stands on neither side, or the other side still has men.
	bool IsHeldInBattle() const;
	// An army hunting rebels chooses its own goal: the best rebel-held or rebel-threatened province of its country
	// it can take on, else flight from a superior enemy nearby, else the way home.
	void DailyRebelHunt();

	// The daily progress from a base speed in a province (its location when null), with the country's, the
	// province's, the forced march's and the leader's speed, faster in retreat; never below 0.100.
	CFixedPoint GetSpeed(CFixedPoint baseSpeed, const CProvince* province) const;
	// The speed of the slowest sub-unit.
	CFixedPoint GetCurrentSpeed(const CProvince* province) const;
	// What a step costs: boarding or landing as the unloading costs, else the border's cost (rivers cheaper with
	// pontoneers); 1.000 where there is no border.
	CFixedPoint GetStepCost(const CProvince& from, const CProvince& to) const;
	// The cost of the step to the next province; 0 when not moving.
	CFixedPoint GetNextStepCost() const;
	// The day the unit reaches the province (its next one when null), counted in whole days; today when not moving.
	CDate EstimateNextArrival(const CProvince* province) const;
	// When the unit would reach the province next to it (null: the next province of its path).
	CDate GetArrivalDate(const CProvince* province) const { return EstimateNextArrival(province); }
	CDate EstimateFinalArrival() const;
	std::string GetArrivalTooltip() const;
	std::string GetSpeedTooltip() const;
	// Where a beaten or stranded unit goes: the nearest usable port of a navy; a nearby province of an army that it
	// may reach and hold, or its best neighbour. Null when there is none.
	CProvince* FindRetreatProvince(bool randomise) const;
	// An army is not let in where the enemy's men are five times its own.
	bool CanRetreatInto(const CProvince& province) const;
	// An army of a country at war with the unit's (rebels on either side) stands there and does not retreat.
	bool HasHostileArmy(const CProvince& province) const;
	// The province's controller is at war with the unit's country and is not the unit's friend.
	bool IsEnemyProvince(const CProvince& province) const;
	// The unit, out of combat, not retreating and with sub-units, stands for a danger to the enemy province.
	bool ThreatensProvince(const CProvince& province) const;

	// Once a day on the main thread, in country and unit order: movement (and for armies the forced march before
	// it, for navies the days at sea and interception after it), then the checks of a unit where it may not stay,
	// the evasion roll and the reinforcement permission.
	virtual void DailyUpdate();
	// Once a day, on a worker thread: supply needs and the recovery of morale.
	virtual void DailyRecovery();
	// The attrition of the day and the reinforcement where allowed; the men lost, which count only while the
	// country is at war or the unit stands outside the country's land. Main thread.
	CFixedPoint DailyAttritionAndReinforcement(bool reinforcementAllowed);
	// Applies the day's attrition to the sub-units (drawing one number of the synchronised stream first); the men
	// an army loses are added to lost.
	void ApplyDailyAttrition(CFixedPoint& lost);
	// The armies of the same hidden state in the location, each strength (in thousands) weighed by its
	// attrition factor.
	CFixedPoint GetSupplyPressure() const;
	std::string GetSupplyTooltip() const;

	// Experience from the unit's battle, daily.
	void GainExperience();
	// Every sub-unit to the country's full morale (after a bankruptcy).
	void ResetMoraleToMax();
	// The day's morale: 3 % of the maximum, less when moving or under attrition; none out of supply or in combat.
	void RecoverMorale();
	bool IsForceMarching() const { return m_ForceMarch; }
	int GetForceMarchDelay() const { return m_ForceMarchDelay; }
	int GetForceMarchSince() const { return m_ForceMarchSince; }
	CFixedPoint GetForceMarchBonus() const { return m_ForceMarchBonus; }
	void StartForcedMarch();
	// Ends the march; a new delay is rolled when none is pending.
	void StopForcedMarch();
	// The country may force-march and no delay is pending.
	bool CanForceMarch() const;
	// The forced march's day: the delay wears off, the bonus is rolled on the first free day, the march costs
	// morale and men unless the leader protects it, and it may stop.
	void ForcedMarchDay();
	int GetForcedMarchSkill() const;
	// The leader's maneuver and the least evasive sub-unit, in whole points.
	int GetEvasionSkill() const;
	// The evasion strength the daily roll scales; at least 1.
	int GetEvasionBase() const;
	CFixedPoint GetEvasionValue() const { return m_EvasionValue; }
	void SetEvasionValue(CFixedPoint value) { m_EvasionValue = value; }
	// How well the unit catches an evader: the leader's maneuver and its fastest sub-unit's speed where it stands,
	// in whole points.
	int GetCatchingValue() const;
	bool IsEvading() const { return m_Evading; }
	void SetEvading(bool evading) { m_Evading = evading; }
	bool IsIntercepting() const { return m_Intercepting; }
	void SetIntercepting(bool intercepting) { m_Intercepting = intercepting; }
	bool IsMarchingToGuns() const { return m_MarchToGuns; }
	void SetMarchToGuns(bool march) { m_MarchToGuns = march; }
	// An army reaches the battle in the province in time to join it after that many rounds.
	bool CanMarchToGuns(const CProvince& province, int rounds) const;
	// What multiplies the men an army loses to attrition in the province (its location when null); never below 0.
	CFixedPoint GetAttritionFactor(const CProvince* province) const;
	// How well the unit's location refills it: at home, among friends, at peace or in enemy land.
	CFixedPoint GetLocationReinforceCoefficient() const;
	// Morale against the country's maximum, and strength against the maximum, averaged; 1.000 without sub-units.
	CFixedPoint GetNavyMoraleRatio() const;
	CFixedPoint GetNavyStrengthRatio() const;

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

	// The step along the path: progress by the day's speed, arrival, boarding and landing.
	void DailyMovement();
	// The news of a unit of the local player that arrived (or boarded) where it stands.
	void PostArrival(const CProvince* province) const;
	// Tells the player why their unit's march stopped short of the next province: the reason's text names it.
	void PostHalt(const char* reason, const CProvince& next) const;
	// Tells the player why their order to the target was refused: a fleet finds no port it may put into, a unit may
	// not enter the province, or there is no way there.
	void PostRefusal(const CProvince& target, bool mayEnter) const;
	// The reinforcement the unit may take today, from the player's choice and where it stands.
	virtual void UpdateReinforcementPermission();
	// The local player's machine, or the host's, sends the unit's command.
	static void PostCommand(CCommand* command);
	// A sub-unit leaves the unit for good, as a loss of the reason.
	void BurySubUnit(CSubUnit* subUnit, int reason);
	// Two countries at war (rebels with everybody); never a country with itself.
	static bool AreEnemies(const CCountryTag& a, const CCountryTag& b);
	// Random draws of the synchronised stream modulo a count, the count tested first (0 without a draw).
	static int RandomBelow(int count);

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
	bool ReadSupplyNeeds(CScriptReader& reader);
	// A "brigade" or "squadron": a new sub-unit of this unit, placed by AddSubUnits.
	void ReadNewSubUnit(CScriptReader& reader, bool brigade);
	void WriteFlags(CScriptWriter& writer) const;
	static void AddTypeCounts(CSubUnitTypeCounts& counts, std::span<CSubUnit* const> subUnits);
	// Morale weighed by maximum strength; 0 without strength.
	static CFixedPoint WeighMorale(std::span<CSubUnit* const> subUnits);
	// The first sub-unit of the lowest (or highest) speed.
	CSubUnit* FindBySpeed(bool slowest) const;
	bool IsFlank(int flank) const { return flank >= 0 && flank < NUM_FLANKS; }

	// Arrival at the next province of the path; the shared end of every arrival follows.
	void ArriveAtNextProvince(CProvince& next);
	void FinishArrival();
	// The news of the local player's ships sunk by attrition.
	void PostShipsSunk(int ships) const;
	// A neighbour of the location is held by a country friendly to the unit's.
	bool HasFriendlyNeighbour() const;
	// The retreat of a navy to the nearest port, and of an army across the map or to a neighbour.
	CProvince* FindRetreatPort() const;
	CProvince* FindRetreatRegion() const;
	CProvince* FindRetreatNeighbour(bool randomise) const;
	// The map tooltip's header and name lines of a unit, and its men line for an army.
	static std::string GetTooltipHeader(const CUnit& unit, bool withFriend);
	static std::string GetTooltipMenLine(const CUnit& unit, int totals[3]);

	CList<CSubUnit*> m_PlannedSubUnits;
	bool m_Patrol = false;
	bool m_Rebel = false;
	int m_Home = 0;
	CCombat* m_Combat = nullptr;
	CCombat* m_Siege = nullptr;
	CCountryTag m_Country;
	CCountryTag m_Friend;
	CProvince* m_Location = nullptr;
	CAIAgent* m_Agent = nullptr;
	int m_AIDestination = 0;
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
	// Whether the unit was read with its day's supply use and capacity, which then stand until the next day.
	bool m_SupplyNeedsRead = false;
	mutable float m_ArrowTime = 0.0f;
};
