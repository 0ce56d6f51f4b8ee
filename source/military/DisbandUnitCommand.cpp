/*
 * Dissolves a unit in three steps: news for the local player, manpower for the owner, removal from
 * the game state. The first two read the unit and its sub-units, so the removal has to come last.
 * A unit without a valid country goes straight to the removal.
 */
#include "military/DisbandUnitCommand.h"

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "map/Province.h"
#include "military/SubUnit.h"
#include "rules/Localise.h"
#include "military/Unit.h"
#include "military/UnitCommands.h"
#include "script/Keywords.h"

CDisbandUnitCommand::CDisbandUnitCommand()
	: CUnitCommandOf(KEYWORD_DISBAND_UNIT)
{
}

CDisbandUnitCommand::CDisbandUnitCommand(const CUnit& unit)
	: CUnitCommandOf(KEYWORD_DISBAND_UNIT, &unit, unit.GetName())
{
}

namespace
{
// The manpower the regiments stand for, each by the share of its men left.
CFixedPoint GetRefund(const CUnit& unit, const CCountry& country)
{
	CFixedPoint refund;
	for (const CSubUnit* subUnit : unit.GetSubUnits())
	{
		// An empty regiment would add nothing to the sum, and without a template there is no cost
		// to look up.
		if (subUnit->GetStrengthInt() == 0 || subUnit->GetTemplate() == nullptr)
			continue;
		// A regiment with 600 of 1000 men has a share of 0.6 and gives back 0.6 of its template's
		// manpower cost.
		const CFixedPoint share = FixedQuotient(subUnit->GetStrength(), CFixedPoint(subUnit->GetMaxStrengthInt()));
		refund += country.GetBrigadeManpowerCost(*subUnit->GetTemplate()) * share;
	}
	return refund;
}

void PostDisbandNews(const CUnit& unit, CCountry& country)
{
	CMessageParameterList parameters = country.GetMessageParameters();
	parameters.Add("UNIT", unit.GetName());
	parameters.Add("MESSENGER", Localise(unit.IsNavy() ? "MESSAGE_HEAD_MARS" : "MESSAGE_HEAD_ADM"));
	CMessageHandler* handler = CMessageHandler::GetInstance();
	const CMessageValue message(handler->GetMessageType("DISBAND"), parameters, unit.GetCountry(), 0, unit.GetLocation(),
		CCountryTag(), 0, std::string());
	handler->DisplayMessage(message, GotoMessageLocation);
}
}

bool CDisbandUnitCommand::IsValid() const
{
	const CUnit* unit = ResolveUnit();
	return unit != nullptr && !unit->IsInCombat();
}

void CDisbandUnitCommand::Execute()
{
	CUnit* unit = ResolveUnit();
	if (unit == nullptr)
		return;
	CGameState* state = CGameState::GetInstance();
	CCountry* country = unit->GetCountry().IsValid() ? unit->GetCountry().GetCountry() : nullptr;
	if (country != nullptr)
	{
		// The news depends on who plays here, but the refund below must not, so it stays outside
		// this condition.
		if (unit->GetCountry() == state->GetPlayerTag())
			PostDisbandNews(*unit, *country);
		country->AddManpower(GetRefund(*unit, *country));
	}
	state->RemoveUnit(unit);
}
