// A flank of a battle side (centre, left, right or reserves): its regiments or ships, the opposing flank it
// fights, its leader, combat command and event, its phase and the losses it took.
#pragma once

#include "core/FixedPoint.h"
#include "military/FlankEntry.h"
#include "rules/SubUnitTypeCounts.h"
#include "script/ObjectRef.h"
#include "script/Persistent.h"

#include <string>
#include <vector>

class CCombat;
class CCombatCommand;
class CCombatEvent;
class CCombatSide;
class CIdPair;
class CLeader;
class CModifier;
class CSubUnit;

// The id a saved reference names, as an id block or a bare id.
CIdPair ReadCombatReference(CScriptReader& reader);
// A sub-unit's firepower in the phase: attack times whole strength (a tenth for regiments, a 25th for ships),
// scaled by each modifier set's value at its type's attack key.
CFixedPoint GetSubUnitFirepower(const CSubUnit& subUnit, const CModifier* const* sets, int count, int phase);
// The strength and morale a sub-unit loses to the damage received in a round.
void ResolveDamage(const CSubUnit& subUnit, CFixedPoint damage, CFixedPoint moraleDamage, int phase, const CModifier* const* sets,
	int count, CFixedPoint defenceBonus, CFixedPoint& strengthLoss, CFixedPoint& moraleLoss);
// The flank designer's score of sub-units fighting in the phase under the modifier: their attack, weighed by
// initiative, and their defence, each part times its weight.
CFixedPoint EstimateFlankScore(const CModifier& modifier, int phase, const CSubUnit* const* subUnits, int count,
	CFixedPoint defenceWeight, CFixedPoint attackWeight);
// The leader's weight for a chosen combat command, and its chance in percent of a combat event.
int GetLeaderCommandBonus(const CLeader* leader);
int GetLeaderEventChance(const CLeader* leader);

class CCombatFlank : public CPersistent
{
public:
	static constexpr int PHASE_BOMBARD = 0;
	static constexpr int PHASE_COMBAT = 1;
	static constexpr int PHASE_PURSUE = 2;
	static constexpr int RESERVES = 3;
	// The most modifier sets a flank's fire adds up: its own, the leader's and the sub-unit country's.
	static constexpr int MAX_MODIFIER_SETS = 6;

	CCombatFlank();

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override {}

	// Set by the side when it builds its flanks.
	void Init(CCombatSide* side, int index);

	CCombatSide* GetSide() const { return m_Side; }
	CCombat* GetCombat() const;
	int GetIndex() const { return m_Index; }
	int GetTarget() const { return m_Target; }
	void SetTarget(int target) { m_Target = target; }
	// The opposing flank at the target; null without an opponent or with no flank targeted.
	CCombatFlank* GetTargetFlank() const;

	std::vector<CFlankEntry>& GetEntries() { return m_Entries; }
	const std::vector<CFlankEntry>& GetEntries() const { return m_Entries; }
	int GetNumEntries() const { return static_cast<int>(m_Entries.size()); }
	// Appends the sub-unit; a flank in pursuit that neither retreats nor pursues returns to combat.
	void AddSubUnit(CSubUnit* subUnit);
	// Erases the first entry of the sub-unit; false when there is none.
	bool RemoveSubUnit(const CSubUnit* subUnit);
	void RemoveAllEntries() { m_Entries.clear(); m_EntriesChanged = true; }

	// Measures.
	int GetWholeStrength() const;
	void GetTypeCounts(CSubUnitTypeCounts& counts) const;
	// Morale weighed by whole strength; 0 without whole strength.
	CFixedPoint GetMorale() const;
	bool HasStrength() const;
	// The flank it targets on the other side does not target it back; false while it retreats in pursuit.
	bool IsUnanswered() const;
	bool IsRetreatingInPursuit() const { return m_Retreat && m_Phase == PHASE_PURSUE; }
	bool IsPursuing() const { return m_Pursue && m_Phase == PHASE_PURSUE; }

	// The leader; the placeholder when the reference does not resolve.
	CLeader* ResolveLeader() const;
	void SetLeader(CLeader* leader);
	CLeader* GetLastLeader() const;
	void SetLastLeader(CLeader* leader);

	int GetPhase() const { return m_Phase; }
	// A new phase restarts the phase's rounds; leaving pursuit ends retreat and pursuit.
	void SetPhase(int phase);
	int GetRound() const { return m_Round; }
	void SetRound(int round) { m_Round = round; }
	bool IsRetreating() const { return m_Retreat; }
	void SetRetreat(bool retreat) { m_Retreat = retreat; }
	bool IsPursueSet() const { return m_Pursue; }
	void SetPursue(bool pursue) { m_Pursue = pursue; }
	int GetRetreatDelay() const { return m_RetreatDelay; }
	bool HasScreen() const { return m_HasScreen; }
	bool HaveEntriesChanged() const { return m_EntriesChanged; }

	const CCombatCommand* GetCommand() const { return m_Command; }
	void SetCommand(const CCombatCommand* command) { m_Command = command; }
	const CCombatEvent* GetEvent() const { return m_Event; }
	void SetEvent(const CCombatEvent* event) { m_Event = event; }
	bool HasSetCommand() const { return m_HasSetCommand; }
	void SetHasSetCommand(bool set) { m_HasSetCommand = set; }
	// Back to the first command, to be chosen again.
	void ResetCommand();

	CSubUnitTypeCounts& GetLosses() { return m_Losses; }
	const CSubUnitTypeCounts& GetLosses() const { return m_Losses; }

	// Round mechanics.
	void UpdateRetreat();
	void UpdateScreen();
	void ClearRoundDamage();
	void AssignTargets();
	void AssignTarget(int entry, int start);
	void Fire(CFixedPoint multiplier);
	void ReceiveFire(int entry, CFixedPoint damage, CFixedPoint moraleDamage, CSubUnit* attacker);
	// Applies this round's damage; the whole strength lost.
	int ApplyRoundDamage(int phase);
	// The command's modifier of the phase, the event's, the crossing and terrain; the number of sets.
	int GetModifierSets(const CModifier* sets[MAX_MODIFIER_SETS]) const;
	CFixedPoint GetLeaderBonus() const;
	// The leader bonus and 1.000 plus the leaders' land morale.
	void GetLeaderBonuses(CFixedPoint& bonus, CFixedPoint& morale) const;
	CFixedPoint GetFireFactor() const;
	CFixedPoint GetFrontage(bool withLeaders) const;
	CFixedPoint GetWidthFactor() const;
	bool PrefersPhase(const CCombatFlank& other, int from, int to) const;

	// Land rounds.
	void ChooseCommand();
	void ChooseEvent();
	bool RollPhaseChange(CCombatFlank& other, int from, int to);
	CFixedPoint GetOppositionRatio() const;
	CSubUnit* GetWeakestEntry() const;

	// Texts of the battle views.
	std::string GetPhaseDescription() const;
	std::string GetPhaseTooltip() const;
	std::string GetTacticTooltip() const;
	std::string GetEventTooltip() const;
	std::string GetTroopsTooltip() const;
	std::string GetMoraleText(bool sideMorale) const;

private:
	// The flank leader this round: the biggest command among the side's units' leaders of this flank.
	CLeader* FindFlankLeader() const;
	bool IsAssaultDefender() const;

	CObjectRef m_Leader;
	CObjectRef m_LastLeader;
	CSubUnitTypeCounts m_Losses;
	int m_Index = 0;
	int m_Target = 4;
	std::vector<CFlankEntry> m_Entries;
	CCombatSide* m_Side = nullptr;
	const CCombatCommand* m_Command;
	const CCombatEvent* m_Event;
	bool m_HasSetCommand = false;
	int m_Phase = PHASE_BOMBARD;
	int m_Round = 0;
	int m_RetreatDelay = 0;
	bool m_Retreat = false;
	bool m_Pursue = false;
	bool m_EntriesChanged = true;
	bool m_HasScreen = false;
	// While reading: whether the last "sub_unit" read found its sub-unit.
	bool m_ReadEntryAdded = false;
};
