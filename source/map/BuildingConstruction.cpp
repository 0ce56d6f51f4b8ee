/*
 * Follows one building order in a province from start to finish, as an item of the construction
 * base class. Start raises the owner's count of that building under way, and Complete lowers it,
 * raises the building and then tells the player. The building is a plain pointer that may be null,
 * so each method that uses it checks it first.
 */
#include "map/BuildingConstruction.h"

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "map/Province.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "rules/DateTexts.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace
{
// The owner of the item's province; null without one.
CCountry* OwningCountry(const CProvince* province)
{
	return province != nullptr && province->HasOwner() ? province->GetOwner().GetCountry() : nullptr;
}
}

void CBuildingConstruction::WriteMembers(CScriptWriter& writer) const
{
	CConstruction::WriteMembers(writer);
	// An item without a building is written as index 0, so the member is present either way.
	writer.WriteInt(KEYWORD_BUILDING, m_Building != nullptr ? m_Building->GetIndex() : 0);
}

void CBuildingConstruction::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_BUILDING)
	{
		CConstruction::ReadMember(reader, keyword);
		return;
	}
	int index = 0;
	// An index outside the database gives the placeholder, which the queue drops.
	if (reader.ReadInt(index))
		m_Building = BuildingDatabase::GetInstance()->GetByIndex(index);
}

void CBuildingConstruction::Start()
{
	if (CCountry* owner = OwningCountry(GetProvince()); owner != nullptr && m_Building != nullptr)
		owner->AddBuildingConstructionCount(*m_Building);
}

bool CBuildingConstruction::Complete()
{
	CProvince* province = GetProvince();
	CCountry* owner = OwningCountry(province);
	// The count comes off before the early return below, and the owner is looked up again here
	// because the item keeps no record of it.
	if (owner != nullptr && m_Building != nullptr)
		owner->RemoveBuildingConstructionCount(*m_Building);
	if (province == nullptr || m_Building == nullptr)
		return true;
	province->AddBuilding(m_Building, true);
	CMessageHandler* handler = CMessageHandler::GetInstanceIfCreated();
	// The building already stands at this point; leaving here skips the message alone. No handler
	// is created just to report, and a country other than the player's gets no message.
	if (handler == nullptr || owner == nullptr || !(CGameState::GetInstance()->GetPlayerTag() == owner->GetTag()))
		return true;
	CMessageParameterList parameters;
	parameters.Add("NAME", m_Building->GetLocalisedName());
	parameters.Add("PROV", province->GetName());
	const CMessageValue message(handler->GetMessageType("BUILDING_DONE"), parameters, owner->GetTag(), 0, province,
		owner->GetTag(), 0, std::string());
	handler->DisplayMessage(message, GotoMessageLocation);
	return true;
}

int CBuildingConstruction::GetType() const
{
	return KEYWORD_BUILDING_CONSTRUCTION;
}

CTooltipInfo CBuildingConstruction::GetTooltip(int) const
{
	CTooltipInfo info;
	info.text = Localise2("BUILD_CONST_TIP", "BUILDING", m_Building != nullptr ? m_Building->GetLocalisedName() : std::string(),
		"DATE", DateToLongText(GetEndDate()));
	return info;
}
