/*
 * Keeps the state of one flank of a combat side: its sub-units with their aims and reloads, its
 * leader, its tactic and event, and the phase and round it is in. The side links the flank to
 * itself through Init, and from then on the flank finds its combat and the enemy flank it aims at
 * through that side. Adding sub-units and changing phase also reset rounds and retreat flags, so
 * saving and loading depend on the order in which the keys are written.
 */
#include "military/CombatFlank.h"

#include "military/Combat.h"
#include "military/CombatSide.h"
#include "military/Leader.h"
#include "military/SubUnit.h"
#include "rules/CombatCommandDatabase.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

namespace
{
CCombatCommandDatabase& Database()
{
	return *CCombatCommandDatabase::GetInstance();
}
}

// Accepts both forms of a reference, a block in braces and a bare id, and returns the id pair
// without looking the object up.
CIdPair ReadCombatReference(CScriptReader& reader)
{
	CIdPair pair;
	if (reader.GetValueType() == TOKEN_OPEN_BRACE)
	{
		CObjectRef ref;
		reader.ReadObject(ref);
		pair = ref.GetPair();
	}
	else
		reader.ReadId(pair);
	return pair;
}

namespace
{
CObjectRef RefTo(CLeader* leader)
{
	return leader != nullptr ? CObjectRef(leader, leader->GetName()) : CObjectRef();
}

CLeader* ResolveRef(const CObjectRef& ref)
{
	if (ref.IsEmpty())
		return nullptr;
	// An object of another class under the same id gives null, just as an empty reference does.
	return dynamic_cast<CLeader*>(ref.Resolve());
}
}

// Command and event start at entry 0 of the database rather than null, because WriteMembers asks
// both for their index; index 0 is left out of the save and so comes back through this
// constructor.
CCombatFlank::CCombatFlank()
	: m_Leader(RefTo(CLeader::GetNoLeader()))
	, m_Command(Database().GetCommand(0))
	, m_Event(Database().GetEvent(0))
{
}

void CCombatFlank::Init(CCombatSide* side, int index)
{
	m_Side = side;
	m_Index = index;
	// Until a target is chosen, the flank faces the enemy flank with its own number.
	m_Target = index;
}

CCombat* CCombatFlank::GetCombat() const
{
	return m_Side != nullptr ? m_Side->GetCombat() : nullptr;
}

CCombatFlank* CCombatFlank::GetTargetFlank() const
{
	CCombatSide* opponent = m_Side != nullptr ? m_Side->GetOpponent() : nullptr;
	if (opponent == nullptr || m_Target < 0 || m_Target >= CCombatSide::NUM_FLANKS)
		return nullptr;
	return &opponent->GetFlank(m_Target);
}

void CCombatFlank::WriteMembers(CScriptWriter& writer) const
{
	const CLeader* leader = ResolveRef(m_Leader);
	if (leader != nullptr && leader->IsReal())
		writer.WriteId(KEYWORD_LEADER, leader->GetPair());
	const CLeader* last = ResolveRef(m_LastLeader);
	if (last != nullptr && last->IsReal())
		writer.WriteId(KEYWORD_LAST_LEADER, last->GetPair());
	// The losses fill the first row alone, and a record keeps only types with a second figure: it is written with
	// the losses in both rows, and read back into the first.
	CSubUnitTypeCounts losses = m_Losses;
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
		losses.SetMaximum(type, m_Losses.GetCurrent(type));
	writer.WriteObject(KEYWORD_LOSSES, losses);
	writer.WriteInt(KEYWORD_TARGET, m_Target);
	writer.WriteInt(KEYWORD_ROUND, m_Round);
	// What an entry aims at and how long it reloads decides the next rounds' fire: kept after its sub-unit.
	for (const CFlankEntry& entry : m_Entries)
	{
		writer.WriteId(KEYWORD_SUB_UNIT, entry.subUnit->GetPair());
		if (entry.target != -1)
			writer.WriteNamedFixedPoint("entry_target", CFixedPoint(entry.target));
		if (entry.reload != 0)
			writer.WriteNamedFixedPoint("entry_reload", CFixedPoint(entry.reload));
	}
	if (m_Command->GetIndex() != 0)
		writer.WriteInt(KEYWORD_COMMAND, m_Command->GetIndex());
	if (m_Event->GetIndex() != 0)
		writer.WriteInt(KEYWORD_EVENT, m_Event->GetIndex());
	// Phase, retreat delay and the flags must follow the sub-units. Reading a sub-unit goes
	// through AddSubUnit, which clears the delay and would turn a pursuit whose flags are not yet
	// read back into combat.
	writer.WriteInt(KEYWORD_PHASE, m_Phase);
	if (m_RetreatDelay != 0)
		writer.WriteInt(KEYWORD_RETREAT_DELAY, m_RetreatDelay);
	if (m_HasSetCommand)
		writer.WriteBool(KEYWORD_HAS_SET_COMMAND, true);
	if (m_Retreat)
		writer.WriteBool(KEYWORD_RETREAT, true);
	if (m_Pursue)
		writer.WriteBool(KEYWORD_PURSUE, true);
	// Written after the sub-units because each one read marks the entries as changed again; this
	// key then clears the mark.
	if (!m_EntriesChanged)
		writer.WriteNamedFixedPoint("entries_set", CFixedPoint(1));
}

void CCombatFlank::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_LEADER:
	case KEYWORD_LAST_LEADER:
	{
		CLeader* leader = dynamic_cast<CLeader*>(FindObjectById(ReadCombatReference(reader)));
		if (leader != nullptr)
			(keyword == KEYWORD_LEADER ? m_Leader : m_LastLeader) = RefTo(leader);
		return;
	}
	case KEYWORD_LOSSES:
		reader.ReadObject(m_Losses);
		// The second row was filled only to get the losses saved, so it is emptied again.
		for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
			m_Losses.SetMaximum(type, 0);
		return;
	case KEYWORD_TARGET:
		reader.ReadInt(m_Target);
		// A target equal to NUM_FLANKS is kept on purpose: GetTargetFlank answers null for it, so
		// the flank aims at nobody. Anything else out of range falls back to the flank opposite.
		if (m_Target < 0 || m_Target > CCombatSide::NUM_FLANKS)
			m_Target = m_Index;
		return;
	case KEYWORD_ROUND:
	case KEYWORD_DAY:
		reader.ReadInt(m_Round);
		m_Round = std::max(m_Round, 0);
		return;
	case KEYWORD_SUB_UNIT:
	{
		CSubUnit* subUnit = dynamic_cast<CSubUnit*>(FindObjectById(ReadCombatReference(reader)));
		// Remembers whether this sub-unit was found, so that the aim and reload that follow a
		// missing one are dropped instead of overwriting those of the entry before it.
		m_ReadEntryAdded = subUnit != nullptr;
		if (subUnit != nullptr)
			AddSubUnit(subUnit);
		return;
	}
	case KEYWORD_COMMAND:
	{
		int index = 0;
		reader.ReadInt(index);
		m_Command = Database().GetCommand(index);
		return;
	}
	case KEYWORD_EVENT:
	{
		int index = 0;
		reader.ReadInt(index);
		m_Event = Database().GetEvent(index);
		return;
	}
	case KEYWORD_PHASE:
		reader.ReadInt(m_Phase);
		if (m_Phase < PHASE_BOMBARD || m_Phase > PHASE_PURSUE)
			m_Phase = PHASE_BOMBARD;
		return;
	case KEYWORD_RETREAT_DELAY:
		reader.ReadInt(m_RetreatDelay);
		m_RetreatDelay = std::max(m_RetreatDelay, 0);
		return;
	case KEYWORD_HAS_SET_COMMAND:
		reader.ReadBool(m_HasSetCommand);
		return;
	case KEYWORD_RETREAT:
		reader.ReadBool(m_Retreat);
		return;
	case KEYWORD_PURSUE:
		reader.ReadBool(m_Pursue);
		return;
	default:
		break;
	}
	// These keys are written by name and not by keyword number, so they are matched by their text.
	const std::string& key = reader.GetKey().text;
	if (key == "entry_target" || key == "entry_reload" || key == "entries_set")
	{
		CFixedPoint value;
		reader.ReadFixedPoint(value);
		if (key == "entries_set")
			m_EntriesChanged = false;
		else if (m_ReadEntryAdded && !m_Entries.empty())
			(key == "entry_target" ? m_Entries.back().target : m_Entries.back().reload) = std::max(value.ToInt(), -1);
		return;
	}
	CPersistent::ReadMember(reader, keyword);
}

void CCombatFlank::AddSubUnit(CSubUnit* subUnit)
{
	CFlankEntry& entry = m_Entries.emplace_back();
	entry.subUnit = subUnit;
	m_EntriesChanged = true;
	// A fresh sub-unit calls off a pending retreat delay.
	m_RetreatDelay = 0;
	// A flank in the pursuit phase that neither retreats nor pursues goes back to fighting from
	// round 0 once it has a new sub-unit; a flank with either flag set stays as it is.
	if (m_Phase == PHASE_PURSUE && !m_Retreat && !m_Pursue)
	{
		m_Phase = PHASE_COMBAT;
		m_Round = 0;
	}
}

bool CCombatFlank::RemoveSubUnit(const CSubUnit* subUnit)
{
	auto found = std::find_if(m_Entries.begin(), m_Entries.end(), [subUnit](const CFlankEntry& entry) { return entry.subUnit == subUnit; });
	if (found == m_Entries.end())
		return false;
	m_Entries.erase(found);
	m_EntriesChanged = true;
	return true;
}

void CCombatFlank::ResetCommand()
{
	m_HasSetCommand = false;
	m_Command = Database().GetCommand(0);
}

void CCombatFlank::SetPhase(int phase)
{
	// Setting the current phase again keeps its round count; only a real change starts at 0.
	if (phase != m_Phase)
		m_Round = 0;
	m_Phase = phase;
	// Retreat, pursuit and the delay belong to the pursuit phase alone, so entering any other
	// phase drops them.
	if (phase != PHASE_PURSUE)
	{
		m_Retreat = false;
		m_Pursue = false;
		m_RetreatDelay = 0;
	}
}

CLeader* CCombatFlank::ResolveLeader() const
{
	CLeader* leader = ResolveRef(m_Leader);
	// Falls back to the "no leader" object, unlike GetLastLeader, which hands out null.
	return leader != nullptr ? leader : CLeader::GetNoLeader();
}

void CCombatFlank::SetLeader(CLeader* leader)
{
	m_Leader = RefTo(leader != nullptr ? leader : CLeader::GetNoLeader());
}

CLeader* CCombatFlank::GetLastLeader() const
{
	return ResolveRef(m_LastLeader);
}

void CCombatFlank::SetLastLeader(CLeader* leader)
{
	m_LastLeader = RefTo(leader);
}

int CCombatFlank::GetWholeStrength() const
{
	int total = 0;
	for (const CFlankEntry& entry : m_Entries)
		total += entry.subUnit->GetStrengthInt();
	return total;
}

void CCombatFlank::GetTypeCounts(CSubUnitTypeCounts& counts) const
{
	for (const CFlankEntry& entry : m_Entries)
	{
		const int type = entry.subUnit->GetType();
		// Adds to what the record already holds, so several flanks can be summed into one; the
		// caller has to start with an empty record.
		if (type >= 0 && type < NUM_SUBUNIT_TYPES)
			counts.SetCurrent(type, counts.GetCurrent(type) + entry.subUnit->GetStrengthInt());
	}
}

// The average is weighted by strength: 1000 men at raw 500 and 3000 at raw 900 give 3200000 / 4000
// = raw 800. The sums are 64-bit because raw morale times men can outgrow 32 bits, and a flank
// without men gives 0 instead of dividing by it.
CFixedPoint CCombatFlank::GetMorale() const
{
	std::int64_t weighted = 0;
	std::int64_t strength = 0;
	for (const CFlankEntry& entry : m_Entries)
	{
		const int whole = entry.subUnit->GetStrengthInt();
		weighted += static_cast<std::int64_t>(entry.subUnit->GetMorale().GetRaw()) * whole;
		strength += whole;
	}
	return strength > 0 ? CFixedPoint::FromRaw(static_cast<std::int32_t>(weighted / strength)) : CFixedPoint();
}

bool CCombatFlank::HasStrength() const
{
	return std::any_of(m_Entries.begin(), m_Entries.end(), [](const CFlankEntry& entry) { return entry.subUnit->GetStrength() > CFixedPoint(); });
}

bool CCombatFlank::IsUnanswered() const
{
	if (IsRetreatingInPursuit())
		return false;
	const CCombatFlank* target = GetTargetFlank();
	// The enemy flank aimed at is busy elsewhere: if flank 0 aims at enemy flank 1 and that one
	// aims at flank 2, flank 0 fights unanswered. Without a target the answer is false.
	return target != nullptr && target->GetTarget() != m_Index;
}
