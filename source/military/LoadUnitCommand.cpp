/*
 * Takes an army aboard a navy. The order holds two references, the army in m_Object and the navy
 * in m_Navy, and resolves them afresh on each use, so a unit that has vanished or is of the wrong
 * kind shows up as null. IsValid asks the navy whether it has room; Execute looks again at both
 * units, but not at the room.
 */
#include "military/LoadUnitCommand.h"

#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "military/Army.h"
#include "military/Navy.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CLoadUnitCommand::CLoadUnitCommand()
	: CUnitCommandOf(KEYWORD_LOAD_UNIT)
{
}

CLoadUnitCommand::CLoadUnitCommand(const CArmy& army, const CNavy& navy)
	: CUnitCommandOf(KEYWORD_LOAD_UNIT, &army, army.GetName())
	, m_Navy(&navy, navy.GetName())
{
}

void CLoadUnitCommand::WriteMembers(CScriptWriter& writer) const
{
	WriteReference(writer, KEYWORD_UNIT, m_Object);
	WriteReference(writer, KEYWORD_NAVY, m_Navy);
	CCommand::WriteMembers(writer);
}

void CLoadUnitCommand::ReadMember(CScriptReader& reader, int keyword)
{
	// The one key that belongs to this class; the rest, "unit" included, falls through to the
	// base.
	if (keyword == KEYWORD_NAVY)
		ReadReference(reader, m_Navy);
	else
		CUnitCommand::ReadMember(reader, keyword);
}

bool CLoadUnitCommand::IsAllowedFrom(int32_t machine) const
{
	return MayCommand(m_Object, machine) && MayCommand(m_Navy, machine);
}

CNavy* CLoadUnitCommand::ResolveNavy() const
{
	CUnit* unit = ResolveUnit(m_Navy);
	return unit != nullptr ? unit->AsNavy() : nullptr;
}

bool CLoadUnitCommand::IsValid() const
{
	const CUnit* unit = ResolveUnit();
	const CArmy* army = unit != nullptr ? unit->AsArmy() : nullptr;
	const CNavy* navy = ResolveNavy();
	return army != nullptr && navy != nullptr && navy->CanTransport(*army);
}

void CLoadUnitCommand::Execute()
{
	CUnit* unit = ResolveUnit();
	CArmy* army = unit != nullptr ? unit->AsArmy() : nullptr;
	CNavy* navy = ResolveNavy();
	// An army already aboard is left alone; AddArmy by itself would move it from one navy to
	// another.
	if (army == nullptr || navy == nullptr || army->IsTransported())
		return;
	// Read before boarding, so that the answer cannot depend on what AddArmy changes.
	const bool selected = army->IsSelected();
	navy->AddArmy(army);
	// The navy takes the army's place in the selection.
	if (selected)
		CGameState::GetInstance()->GetIdler()->SelectOnly(*navy);
}
