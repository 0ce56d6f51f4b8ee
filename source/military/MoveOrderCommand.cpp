/*
 * Gives a unit a new path or extends the one it has. An order carries either a finished path,
 * which Execute hands over as it is, or target provinces, for which PlanMoveTo searches a route
 * one after another. FindRoute picks the starting point and the policy, and is static so that a
 * route can be found without an order. When both lists are filled, the path wins in IsValid and in
 * Execute alike.
 */
#include "military/MoveOrderCommand.h"

#include "gamestate/GameState.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/Combat.h"
#include "military/Navy.h"
#include "military/PathPolicyBasic.h"
#include "military/PathPolicyRetreat.h"
#include "military/PathPolicySafe.h"
#include "military/PathSearch.h"
#include "military/UnitCommands.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace
{
// Zero stands for a unit without a location.
int LocationId(const CUnit& unit)
{
	return unit.GetLocation() != nullptr ? unit.GetLocation()->GetId() : 0;
}

CList<int> ToList(const std::vector<int>& ids)
{
	CList<int> list;
	for (int id : ids)
		list.PushBack(id);
	return list;
}
}

CMoveOrderCommand::CMoveOrderCommand()
	: CUnitCommandOf(KEYWORD_MOVE_ORDER)
{
}

CMoveOrderCommand::CMoveOrderCommand(const CUnit& unit, const std::vector<int>& provinces, bool clear, bool safe, bool avoid)
	: CUnitCommandOf(KEYWORD_MOVE_ORDER, &unit, unit.GetName())
	, m_Provinces(provinces)
	, m_Clear(clear)
	, m_Safe(safe)
	, m_Avoid(avoid)
	, m_Location(LocationId(unit))
{
}

// The safe and avoid flags stay false, since no search is made that could use them.
CMoveOrderCommand::CMoveOrderCommand(const CUnit& unit, const std::vector<int>& path)
	: CUnitCommandOf(KEYWORD_MOVE_ORDER, &unit, unit.GetName())
	, m_Path(path)
	, m_Clear(true)
	, m_Location(LocationId(unit))
{
}

void CMoveOrderCommand::WriteMembers(CScriptWriter& writer) const
{
	WriteReference(writer, KEYWORD_UNIT, m_Object);
	writer.WriteIntList(KEYWORD_PROVINCE, m_Provinces, true);
	writer.WriteIntList(KEYWORD_PATH, m_Path, true);
	writer.WriteInt(KEYWORD_LOCATION, m_Location);
	for (const auto& [keyword, set] : {std::pair{KEYWORD_CLEAR, m_Clear}, std::pair{KEYWORD_SAFE, m_Safe},
			 std::pair{KEYWORD_AVOID, m_Avoid}})
	{
		// A flag that is not set leaves no key; on reading, the member's default of false stands
		// for it.
		if (set)
			writer.WriteKeywordValue(keyword, KEYWORD_YES);
	}
	CCommand::WriteMembers(writer);
}

void CMoveOrderCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_UNIT:
		ReadReference(reader, m_Object);
		break;
	case KEYWORD_PROVINCE:
		reader.ReadIntList(m_Provinces);
		break;
	case KEYWORD_PATH:
		reader.ReadIntList(m_Path);
		break;
	case KEYWORD_LOCATION:
		reader.ReadInt(m_Location);
		break;
	case KEYWORD_CLEAR:
		m_Clear = ReadFlag(reader);
		break;
	case KEYWORD_SAFE:
		m_Safe = ReadFlag(reader);
		break;
	case KEYWORD_AVOID:
		m_Avoid = ReadFlag(reader);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CMoveOrderCommand::IsValid() const
{
	const CUnit* unit = ResolveUnit();
	if (unit == nullptr || (m_Provinces.empty() && m_Path.empty()))
		return false;
	// A unit held in battle may leave only after the minimum days; GetCombat is used only once the
	// unit is known to be held.
	if (unit->IsHeldInBattle() && !unit->GetCombat()->HasLastedMinDays())
		return false;
	// Ids from another machine are checked before a path or a search takes them.
	if (!AreProvinceIds(m_Path) || !AreProvinceIds(m_Provinces))
		return false;
	// A finished path is judged by its ids alone; the move-target test below is for provinces
	// still to be planned.
	if (!m_Path.empty())
		return true;
	const CGameState* state = CGameState::GetInstance();
	for (int id : m_Provinces)
	{
		// FindProvince is dereferenced without a test, which relies on the id check above.
		if (!unit->IsValidMoveTarget(*state->FindProvince(id), m_Safe, false))
			return false;
	}
	return true;
}

void CMoveOrderCommand::Execute()
{
	CUnit* unit = ResolveUnit();
	if (unit == nullptr)
		return;
	// On land the army must step off its navy before it gets a path of its own. At sea it stays
	// aboard.
	if (CArmy* army = unit->AsArmy(); army != nullptr && army->IsTransported() && army->GetLocation() != nullptr &&
		army->GetLocation()->IsLand())
		army->GetTransport()->RemoveArmy(army);
	if (!m_Path.empty())
	{
		unit->SetPath(ToList(m_Path), m_Clear);
		return;
	}
	// Only the first target may replace the old path. With targets 5 and 9 and clear set, the way
	// to 5 starts at the unit's location and replaces its path; the way to 9 starts at the unit's
	// destination, now 5, and is added to it.
	bool clear = m_Clear;
	for (int province : m_Provinces)
	{
		PlanMoveTo(province, clear);
		clear = false;
	}
}

void CMoveOrderCommand::PlanMoveTo(int province, bool clear) const
{
	CUnit* unit = ResolveUnit();
	const CProvince* target = CGameState::GetInstance()->FindProvince(province);
	if (unit == nullptr || target == nullptr)
		return;
	CList<int> path;
	// Without a route SetPath is not called, so the path the unit had remains.
	if (FindRoute(*unit, *target, clear, m_Safe, m_Avoid, path))
		unit->SetPath(path, clear);
}

bool CMoveOrderCommand::FindRoute(const CUnit& unit, const CProvince& target, bool clear, bool safe, bool avoid, CList<int>& path)
{
	// Clear drops the old path, so the search starts where the unit stands; otherwise it starts
	// where the present path ends, so that the new piece joins on.
	const CProvince* start = clear || unit.GetDestination() == nullptr ? unit.GetLocation() : unit.GetDestination();
	const CPathPolicyBasic basic;
	const CPathPolicySafe careful;
	const CPathPolicyRetreat retreat;
	// Avoid outranks safe when both are set. The casts give the branches the common type that the
	// conditional needs.
	const CPathPolicy& policy = avoid ? static_cast<const CPathPolicy&>(retreat)
		: safe                        ? static_cast<const CPathPolicy&>(careful)
									  : static_cast<const CPathPolicy&>(basic);
	return FindPath(policy, &unit, start, &target, path);
}
