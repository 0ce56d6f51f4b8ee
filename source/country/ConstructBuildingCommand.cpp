#include "country/ConstructBuildingCommand.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/Ledger.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "map/BuildingConstruction.h"
#include "map/Province.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "rules/ModifierKey.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <memory>

CConstructBuildingCommand::CConstructBuildingCommand()
	: CCommand(KEYWORD_CONSTRUCTBUILDING)
{
}

CConstructBuildingCommand::CConstructBuildingCommand(const CBuilding* building, int province)
	: CCommand(KEYWORD_CONSTRUCTBUILDING)
	, m_Building(building)
	, m_Province(province)
{
}

void CConstructBuildingCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	if (m_Building != nullptr)
		writer.WriteInt(KEYWORD_BUILDING, m_Building->GetIndex());
	writer.WriteInt(KEYWORD_PROVINCE, m_Province);
}

void CConstructBuildingCommand::ReadMember(CScriptReader& reader, int keyword)
{
	int index = 0;
	switch (keyword)
	{
	case KEYWORD_BUILDING:
		// An index outside the database gives the placeholder, which is refused.
		if (reader.ReadInt(index))
			m_Building = BuildingDatabase::GetInstance()->GetByIndex(index);
		break;
	case KEYWORD_PROVINCE:
		reader.ReadInt(m_Province);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CConstructBuildingCommand::IsValid() const
{
	const CProvince* province = NCommandFields::FindProvince(m_Province);
	if (m_Building == nullptr || !m_Building->IsValid() || province == nullptr || province->IsConstructingBuilding())
		return false;
	const CCountry* owner = NCommandFields::FindCountry(province->GetOwner());
	if (owner == nullptr)
		return false;
	if (!CGameState::GetInstance()->IsAIControlled(owner->GetTag().GetIndex()) &&
		owner->GetTreasury() < owner->GetBuildingCost(*m_Building))
		return false;
	return !m_Building->IsOnePerCountry() ||
		   (owner->GetNumProvincesWithBuilding(*m_Building) < 1 && owner->GetNumBuildingsUnderConstruction(*m_Building) < 1);
}

void CConstructBuildingCommand::Execute()
{
	CGameState* state = CGameState::GetInstance();
	CProvince& province = *NCommandFields::FindProvince(m_Province);
	CCountry& owner = *province.GetOwner().GetCountry();
	const bool computer = state->IsAIControlled(owner.GetTag().GetIndex());
	const CDate& today = state->GetDate();
	CDate end = today;
	if (state->GetIdler()->IsBuildingInstantly())
		end.AddHours(CDate::HOURS_PER_DAY);
	else
		end.AddMonths(owner.GetBuildingTime(*m_Building));
	auto item = std::make_unique<CBuildingConstruction>(m_Building);
	item->SetDates(today, end);
	province.AddConstruction(std::move(item));
	CFixedPoint cost = owner.GetBuildingCost(*m_Building);
	// The computer never pays more than it has.
	if (computer && owner.GetTreasury() < cost)
		cost = owner.GetTreasury();
	const bool fort = m_Building->GetModifier().GetValue(MODIFIER_FORT_LEVEL) > CFixedPoint();
	owner.AddExpense(fort ? EXPENSE_BUILDINGS : EXPENSE_BUILDINGS_OTHER, cost);
	if (!computer)
		state->GetIdler()->RefreshProvinceView(m_Province);
	owner.SetCachedDataDirty();
}

CCommand* CConstructBuildingCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}

bool CConstructBuildingCommand::IsAllowedFrom(int32_t machine) const
{
	const CProvince* province = NCommandFields::FindProvince(m_Province);
	return province != nullptr && CGameState::GetInstance()->MayActForCountry(machine, province->GetOwner());
}
