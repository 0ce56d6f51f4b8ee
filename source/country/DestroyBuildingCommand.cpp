#include "country/DestroyBuildingCommand.h"

#include "country/CommandFields.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CDestroyBuildingCommand::CDestroyBuildingCommand()
	: CCommand(KEYWORD_DESTROYBUILDING)
{
}

CDestroyBuildingCommand::CDestroyBuildingCommand(const CBuilding* building, int province)
	: CCommand(KEYWORD_DESTROYBUILDING)
	, m_Building(building)
	, m_Province(province)
{
}

void CDestroyBuildingCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	if (m_Building != nullptr)
		writer.WriteInt(KEYWORD_BUILDING, m_Building->GetIndex());
	writer.WriteInt(KEYWORD_PROVINCE, m_Province);
}

void CDestroyBuildingCommand::ReadMember(CScriptReader& reader, int keyword)
{
	int index = 0;
	switch (keyword)
	{
	case KEYWORD_BUILDING:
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

bool CDestroyBuildingCommand::IsValid() const
{
	const CProvince* province = NCommandFields::FindProvince(m_Province);
	return m_Building != nullptr && m_Building->IsValid() && province != nullptr && province->HasBuilding(*m_Building);
}

void CDestroyBuildingCommand::Execute()
{
	NCommandFields::FindProvince(m_Province)->RemoveBuilding(m_Building, true);
}

CCommand* CDestroyBuildingCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}

bool CDestroyBuildingCommand::IsAllowedFrom(int32_t machine) const
{
	const CProvince* province = NCommandFields::FindProvince(m_Province);
	return province != nullptr && CGameState::GetInstance()->MayActForCountry(machine, province->GetOwner());
}
