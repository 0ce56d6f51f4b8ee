/*
 * Carries the move of one sub-unit to another unit as a command holding two references, the target
 * and the sub-unit. Validity only asks that both exist; whether the move is possible is tested in
 * Execute, against the state at that moment. TransferSubUnit then does the work, and days at sea
 * and a possible fight are settled afterwards.
 */
#include "military/TransferSubunitCommand.h"

#include "core/SynchedRandom.h"
#include "gamestate/GameState.h"
#include "military/CombatManager.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "military/SubUnitTransfer.h"
#include "military/Unit.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CTransferSubunitCommand::CTransferSubunitCommand()
	: CUnitCommandOf(KEYWORD_TRANSFER_SUBUNIT)
{
}

CTransferSubunitCommand::CTransferSubunitCommand(const CIdPair& target, const CSubUnit& subUnit, bool clientOnly)
	: CUnitCommandOf(KEYWORD_TRANSFER_SUBUNIT, &subUnit, subUnit.GetName())
	, m_ClientOnly(clientOnly)
{
	m_Target.SetPair(target);
}

int CTransferSubunitCommand::GetReferenceKey() const
{
	return KEYWORD_SUB_UNIT;
}

void CTransferSubunitCommand::WriteMembers(CScriptWriter& writer) const
{
	WriteReference(writer, KEYWORD_UNIT, m_Target);
	WriteReference(writer, KEYWORD_SUB_UNIT, m_Object);
	if (m_ClientOnly)
		writer.WriteKeywordValue(KEYWORD_CLIENT_ONLY, KEYWORD_YES);
	CCommand::WriteMembers(writer);
}

void CTransferSubunitCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_UNIT:
		ReadReference(reader, m_Target);
		break;
	case KEYWORD_CLIENT_ONLY:
		m_ClientOnly = ReadFlag(reader);
		break;
	default:
		CUnitCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CTransferSubunitCommand::IsAllowedFrom(int32_t machine) const
{
	return MayCommand(m_Object, machine) && MayCommand(m_Target, machine);
}

bool CTransferSubunitCommand::IsValid() const
{
	return !m_ClientOnly && ResolveSubUnit() != nullptr && ResolveUnit(m_Target) != nullptr;
}

bool CTransferSubunitCommand::CanTransferSubUnit(const CSubUnit& subUnit, const CUnit& target)
{
	if (target.IsInCombat() || subUnit.IsLand() != target.IsArmy())
		return false;
	const CUnit* current = subUnit.GetUnit();
	// A sub-unit without a unit has no place of its own and may join wherever the target stands.
	return current == nullptr || (!current->IsInCombat() && current->GetLocation() == target.GetLocation());
}

void CTransferSubunitCommand::Execute()
{
	CUnit* target = ResolveUnit(m_Target);
	if (m_ClientOnly || target == nullptr)
		return;
	// The unit code stays quiet while the regiment changes hands.
	const bool wasOutside = IsOutsideExecution();
	// The former value is put back below, so an execution inside another one does not end the
	// outer one's setting.
	SetOutsideExecution(true);
	CSubUnit* subUnit = ResolveSubUnit();
	if (subUnit != nullptr && subUnit->GetDeathReason() == CSubUnit::DEATH_ALIVE && CanTransferSubUnit(*subUnit, *target))
	{
		// Kept now, because the transfer clears the sub-unit's link to its old unit.
		CUnit* current = subUnit->GetUnit();
		TransferSubUnit(*subUnit, current, *target, false);
		const CNavy* from = current != nullptr ? current->AsNavy() : nullptr;
		// The longer time at sea wins: 12 days joining 5 makes 12, while 3 joining 5 leaves 5.
		if (CNavy* to = target->AsNavy(); from != nullptr && to != nullptr && from->GetDaysAtSea() > to->GetDaysAtSea())
			to->SetDaysAtSea(from->GetDaysAtSea());
	}
	SetOutsideExecution(wasOutside);
	// One sub-unit means the target may have been empty until now, with nothing to fight with.
	if (!target->IsInSiege() && target->GetNumSubUnits() == 1)
		CGameState::GetInstance()->GetCombatManager().CheckUnit(*target, target->GetLocation());
}
