/*
 * Carries the two fields that orders on a building share, a building and a province, through
 * script text, and settles who may send such an order. The building travels as its database index
 * and becomes a pointer again on reading. Derived commands reach both fields through the lookups
 * here, which give null for what cannot be used.
 */
#include "country/BuildingCommand.h"

#include "country/CommandFields.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CBuildingCommand::CBuildingCommand(int type, const CBuilding* building, int province)
	: CCommand(type)
	, m_Building(building)
	, m_Province(province)
{
}

void CBuildingCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	if (m_Building != nullptr)
		writer.WriteInt(KEYWORD_BUILDING, m_Building->GetIndex());
	writer.WriteInt(KEYWORD_PROVINCE, m_Province);
}

void CBuildingCommand::ReadMember(CScriptReader& reader, int keyword)
{
	int index = 0;
	switch (keyword)
	{
	case KEYWORD_BUILDING:
		// An index outside the database gives the placeholder, which no order takes.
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

const CBuilding* CBuildingCommand::GetBuilding() const
{
	return m_Building != nullptr && m_Building->IsValid() ? m_Building : nullptr;
}

CProvince* CBuildingCommand::FindProvince() const
{
	return NCommandFields::FindProvince(m_Province);
}

bool CBuildingCommand::IsAllowedFrom(int32_t machine) const
{
	// The owner is looked up at the time of the check, so an order follows a province that has
	// changed hands.
	const CProvince* province = FindProvince();
	return province != nullptr && CGameState::GetInstance()->MayActForCountry(machine, province->GetOwner());
}
