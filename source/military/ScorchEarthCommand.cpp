/*
 * Scorches the province under a unit. The rules sit in one static test that answers with a reason,
 * so it can be asked without an order; IsValid turns that answer into yes or no. Execute looks the
 * unit up again, changes the province and posts news when the unit belongs to the player.
 */
#include "military/ScorchEarthCommand.h"

#include "country/Country.h"
#include "country/Idea.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "rules/Localise.h"
#include "script/Keywords.h"

namespace
{
void PostScorchedEarthNews(const CUnit& unit, CProvince& location)
{
	CGameState* state = CGameState::GetInstance();
	CCountry* player = state->GetPlayerTag().GetCountry();
	CMessageParameterList parameters = player->GetMessageParameters();
	parameters.Add("ACTOR", unit.GetCountry().GetName());
	parameters.Add("MESSENGER", Localise("MESSAGE_HEAD_MARS"));
	parameters.Add("PROVINCE", location.GetName());
	CMessageHandler* handler = CMessageHandler::GetInstance();
	const CMessageValue message(handler->GetMessageType("SCORCHEDEARTHUS"), parameters, unit.GetCountry(), 0,
		&location, location.GetOwner(), 0, std::string());
	handler->DisplayMessage(message, GotoMessageLocation);
}
}

CScorchEarthCommand::CScorchEarthCommand()
	: CUnitCommandOf(KEYWORD_SCORCH_EARTH)
{
}

CScorchEarthCommand::CScorchEarthCommand(const CUnit& unit)
	: CUnitCommandOf(KEYWORD_SCORCH_EARTH, &unit, unit.GetName())
{
}

// The first rule that fails gives the answer, so a unit that breaks several rules reports only the
// earliest.
int CScorchEarthCommand::CanScorchEarth(const CUnit& unit)
{
	if (!HasIdeaAbility(&unit, IDEA_SCORCH_EARTH))
		return SCORCH_NO_IDEA;
	const CProvince* location = unit.GetLocation();
	// A unit with no location gets this same answer.
	if (location == nullptr || location->IsScorched())
		return SCORCH_ALREADY_SCORCHED;
	// Owning is not enough: an own province under foreign control is refused too.
	if (location->GetOwner() != unit.GetCountry() || location->GetController() != unit.GetCountry())
		return SCORCH_NOT_OWN_PROVINCE;
	if (!unit.GetCountry().GetCountry()->IsAtWar())
		return SCORCH_NOT_AT_WAR;
	if (unit.IsRetreating())
		return SCORCH_RETREATING;
	return SCORCH_ALLOWED;
}

bool CScorchEarthCommand::IsValid() const
{
	const CUnit* unit = ResolveUnit();
	return unit != nullptr && CanScorchEarth(*unit) == SCORCH_ALLOWED;
}

void CScorchEarthCommand::Execute()
{
	CUnit* unit = ResolveUnit();
	CProvince* location = unit != nullptr ? unit->GetLocation() : nullptr;
	// Only the unit and its place are tested again here; the other rules rest on IsValid.
	if (location == nullptr)
		return;
	location->ApplyScorchedEarth();
	if (unit->GetCountry() == CGameState::GetInstance()->GetPlayerTag())
		PostScorchedEarthNews(*unit, *location);
}
