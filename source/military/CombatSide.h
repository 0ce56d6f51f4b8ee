// One side of a combat, attacker or defender: its units, its four flanks (centre, left, right, reserves), its
// die, the factors its fire is multiplied by this round and the combat events that struck it.
#pragma once

#include "core/FixedPoint.h"
#include "military/CombatFlank.h"
#include "military/UnitList.h"
#include "script/Persistent.h"

#include <string>
#include <vector>

class CCombat;
class CCombatEvent;
class CLeader;
class CSubUnit;
class CUnit;

class CCombatSide : public CPersistent
{
public:
	static constexpr int NUM_FLANKS = 4;

	// A combat event that struck one of the side's flanks, for the battle report.
	struct SEventLogEntry
	{
		const CCombatEvent* event = nullptr;
		CLeader* leader = nullptr;
		int flank = 0;
		int date = 0;
	};

	CCombatSide(CCombat* combat, bool isAttacker);
	// Gives the garrison's men back to the fortress and deletes the garrison unit.
	~CCombatSide() override;
	CCombatSide(const CCombatSide&) = delete;
	CCombatSide& operator=(const CCombatSide&) = delete;

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override {}

	// A unit listed already has its sub-units placed anew.
	virtual void AddUnit(CUnit* unit);
	virtual void RemoveUnit(CUnit* unit);
	void RemoveSubUnit(const CSubUnit* subUnit);
	// The side's step of a round.
	virtual void DoSideRound(CCombatSide& opponent, CCombat& combat) = 0;
	// Morale below MORALE_COLLAPSE_THRESHOLD, or no men left.
	virtual bool IsBroken() const;
	bool IsHostileToAll(const CUnit* unit) const { return m_Units.AreAllHostileTo(unit); }
	virtual bool IsFieldSide() const { return true; }
	// The frontage factor and the commander's prowess.
	virtual void UpdateFactors(CCombat& combat);

	CCombat* GetCombat() const { return m_Combat; }
	CCombatSide* GetOpponent() const;
	bool IsAttacker() const { return m_IsAttacker; }
	CUnitList& GetUnits() { return m_Units; }
	const CUnitList& GetUnits() const { return m_Units; }
	CCombatFlank& GetFlank(int index) { return m_Flanks[index]; }
	const CCombatFlank& GetFlank(int index) const { return m_Flanks[index]; }
	CUnit* GetGarrison() const { return m_Garrison; }
	void SetGarrison(CUnit* garrison) { m_Garrison = garrison; }
	int GetDice() const { return m_Dice; }
	void SetDice(int dice) { m_Dice = dice; }
	// dice = random % COMBAT_DICE_SIDES + bonus + 1, kept to 1..COMBAT_DICE_SIDES.
	void RollDice(int bonus);
	bool IsOverrun() const { return m_Overrun; }
	void SetOverrun(bool overrun) { m_Overrun = overrun; }
	CFixedPoint GetSupplyFactor() const { return m_SupplyFactor; }
	// The factors as a round left them; a new round works them out again.
	void SetSupplyFactor(CFixedPoint factor) { m_SupplyFactor = factor; }
	void SetFrontageFactor(CFixedPoint factor) { m_FrontageFactor = factor; }
	CFixedPoint GetSupportFactor() const { return m_SupportFactor; }
	CFixedPoint GetFrontageFactor() const { return m_FrontageFactor; }
	CFixedPoint GetProwess() const { return m_Prowess; }
	CFixedPoint GetPosition() const { return m_Position; }
	void SetPosition(CFixedPoint position) { m_Position = position; }
	int GetLastReserveChoice() const { return m_LastReserveChoice; }
	int GetReserveFlank() const { return m_ReserveFlank; }
	void SetReserveChoice(int choice, int flank)
	{
		m_LastReserveChoice = choice;
		m_ReserveFlank = flank;
	}
	const std::vector<SEventLogEntry>& GetEventLog() const { return m_EventLog; }
	// The names of the countries fighting on the side, each once, in the order met ("A, B and C"); a rebel army
	// goes by its faction's name.
	std::string GetCountryNames() const;

	// Measures.
	void GetTypeCounts(CSubUnitTypeCounts& counts) const;
	CFixedPoint GetMorale() const;
	bool HasNoFrontStrength() const;
	CLeader* GetCommander() const;
	int GetWholeStrengthOfType(int type) const;
	int GetWholeStrength() const;

	// Round mechanics.
	void StartRound();
	void ChooseTargets(CCombatSide& opponent);
	void UpdateSupplyFactor(CCombat& combat);
	void UpdateSupportFactor(CCombat& combat);
	void CommitReserves();
	CSubUnit* PickReserve(int flank, bool guardsAllowed, bool noAttackAllowed) const;
	void LogEvent(const CCombatEvent* event, CLeader* leader, int flank);
	void DestroyAllUnits();
	void LoseServiceTrain();
	// Every unit leaves the combat and the field: a defending army in a friendly fortress hides there, assaulting
	// units hold the province, the others retreat by a move order run at once; a unit with nowhere to go, and
	// the rebels, are deleted.
	void RetreatAll();
	// Experience for the side's best commander and its flank leaders, with a chance that grows with the prestige
	// the battle moved.
	void RollLeaderLevelUps(CFixedPoint prestige);
	// Every unit leaves the side, its battle or siege link cleared.
	void ReleaseUnits();
	// Raises the army that stands for the fortress's garrison of that many men, in regiments of the garrison
	// template, for the province's controller, and puts it on this side; nothing when the side has its garrison.
	void CreateGarrison(int men);

protected:
	// Places the unit's sub-units into the flanks.
	virtual void DistributeSubUnits(CUnit* unit);
	void SetProwessOfCommander();
	// Moves a sub-unit between two of the side's flanks.
	void MoveSubUnit(CSubUnit* subUnit, int from, int to);

private:
	void ReadUnitRef(CScriptReader& reader, bool garrison);

	bool m_Overrun = false;
	bool m_IsAttacker;
	CCombat* m_Combat;
	CFixedPoint m_SupplyFactor;
	CFixedPoint m_SupportFactor;
	CFixedPoint m_FrontageFactor;
	CFixedPoint m_Prowess;
	CUnitList m_Units;
	CCombatFlank m_Flanks[NUM_FLANKS];
	int m_LastReserveChoice = 0;
	int m_ReserveFlank = 0;
	CUnit* m_Garrison = nullptr;
	int m_Dice = 0;
	std::vector<SEventLogEntry> m_EventLog;
	CFixedPoint m_Position;
};
