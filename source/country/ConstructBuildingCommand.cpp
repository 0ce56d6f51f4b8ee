/*
 * Orders a building for the owner of a province: it queues a construction with a start and an end
 * date and books the cost at once. IsValid and Execute belong together, as Execute dereferences
 * the building, the province and the owner that IsValid has found. They also share the rule on
 * money: a player who cannot pay is refused, while a computer country passes and pays what it can.
 */
#include "country/ConstructBuildingCommand.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/Ledger.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "map/BuildingConstruction.h"
#include "map/Province.h"
#include "rules/Building.h"
#include "rules/ModifierKey.h"
#include "script/Keywords.h"

#include <memory>

CConstructBuildingCommand::CConstructBuildingCommand()
	: CBuildingCommand(KEYWORD_CONSTRUCTBUILDING, nullptr, -1)
{
}

CConstructBuildingCommand::CConstructBuildingCommand(const CBuilding* building, int province)
	: CBuildingCommand(KEYWORD_CONSTRUCTBUILDING, building, province)
{
}

bool CConstructBuildingCommand::IsValid() const
{
	const CBuilding* building = GetBuilding();
	const CProvince* province = FindProvince();
	if (building == nullptr || province == nullptr || province->IsConstructingBuilding())
		return false;
	const CCountry* owner = NCommandFields::FindCountry(province->GetOwner());
	if (owner == nullptr)
		return false;
	if (!CGameState::GetInstance()->IsAIControlled(owner->GetTag().GetIndex()) &&
		owner->GetTreasury() < owner->GetBuildingCost(*building))
		return false;
	// Buildings in a queue count as well as finished ones; otherwise orders in two provinces could
	// both pass before the first was done.
	return !building->IsOnePerCountry() ||
		   (owner->GetNumProvincesWithBuilding(*building) < 1 && owner->GetNumBuildingsUnderConstruction(*building) < 1);
}

void CConstructBuildingCommand::Execute()
{
	CGameState* state = CGameState::GetInstance();
	const CBuilding& building = *GetBuilding();
	CProvince& province = *FindProvince();
	CCountry& owner = *province.GetOwner().GetCountry();
	const bool computer = state->IsAIControlled(owner.GetTag().GetIndex());
	const CDate& today = state->GetDate();
	// This is a copy, because today refers to the game's own date and must not be moved.
	CDate end = today;
	if (state->GetIdler()->IsBuildingInstantly())
		end.AddHours(CDate::HOURS_PER_DAY);
	else
		end.AddMonths(owner.GetBuildingTime(building));
	auto item = std::make_unique<CBuildingConstruction>(&building);
	item->SetDates(today, end);
	// The queue takes the item over, so its dates have to be set before this.
	province.AddConstruction(std::move(item));
	CFixedPoint cost = owner.GetBuildingCost(building);
	// The computer never pays more than it has.
	if (computer && owner.GetTreasury() < cost)
		cost = owner.GetTreasury();
	// Any fort level above zero puts the whole cost on the first of the two ledger lines.
	const bool fort = building.GetModifier().GetValue(MODIFIER_FORT_LEVEL) > CFixedPoint();
	owner.AddExpense(fort ? EXPENSE_BUILDINGS : EXPENSE_BUILDINGS_OTHER, cost);
	if (!computer)
	{
		state->GetIdler()->RefreshProvinceView(GetProvinceId());
		state->GetIdler()->OnBuildingOrdered(GetProvinceId());
	}
	owner.SetCachedDataDirty();
}

CCommand* CConstructBuildingCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}
