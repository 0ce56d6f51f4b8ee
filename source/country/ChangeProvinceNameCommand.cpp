/*
 * Renames a province after checking that the name is acceptable and not yet in use.
 * FindNamedProvince is the shared gate: IsValid builds on it, and Execute dereferences its result,
 * so Execute may run only after IsValid has passed. The new name is then shown on the local screen
 * through the idler.
 */
#include "country/ChangeProvinceNameCommand.h"

#include "core/StringUtils.h"
#include "country/CommandFields.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "map/Province.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <cstdlib>

namespace
{
std::string Upper(std::string text)
{
	StringToUpper(text);
	return text;
}
}

CChangeProvinceNameCommand::CChangeProvinceNameCommand()
	: CCommand(KEYWORD_CHANGE_PROVINCE_NAME)
{
}

CChangeProvinceNameCommand::CChangeProvinceNameCommand(int type)
	: CCommand(type)
{
}

CChangeProvinceNameCommand::CChangeProvinceNameCommand(const std::string& name, const CProvince& province)
	: CCommand(KEYWORD_CHANGE_PROVINCE_NAME)
	, m_Name(name)
	, m_Location(province.GetId())
{
}

void CChangeProvinceNameCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_NAME, m_Name);
	writer.WriteInt(KEYWORD_LOCATION, m_Location);
}

void CChangeProvinceNameCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	case KEYWORD_LOCATION:
		// Text that does not start with a number gives 0, which FindNamedProvince refuses.
		m_Location = std::atoi(std::string(reader.GetValueText()).c_str());
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

CProvince* CChangeProvinceNameCommand::FindNamedProvince() const
{
	// Zero is also the starting value of m_Location, so a command that was never given a location
	// finds nothing.
	if (m_Location == 0 || !NCommandFields::IsAcceptableName(m_Name))
		return nullptr;
	return NCommandFields::FindProvince(m_Location);
}

bool CChangeProvinceNameCommand::IsValid() const
{
	if (FindNamedProvince() == nullptr)
		return false;
	// Both sides are compared in capitals, so "Paris" clashes with "PARIS". The scan includes the
	// province itself, so giving it its present name, or changing only the case, is refused too.
	const std::string wanted = Upper(m_Name);
	for (const CProvince* province : CGameState::GetInstance()->GetProvinces())
	{
		if (province != nullptr && Upper(province->GetName()) == wanted)
			return false;
	}
	return true;
}

void CChangeProvinceNameCommand::Execute()
{
	CProvince& province = *FindNamedProvince();
	province.SetName(m_Name, true);
	CGameState* state = CGameState::GetInstance();
	state->GetIdler()->UpdateProvinceName(m_Location);
	// The name is updated for whoever plays, but the province view only where the local player
	// owns the province.
	if (province.HasOwner() && province.GetOwner() == state->GetPlayerTag())
		state->GetIdler()->RefreshProvinceView(m_Location);
}

CCommand* CChangeProvinceNameCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}

bool CChangeProvinceNameCommand::IsAllowedFrom(int32_t machine) const
{
	// This looks the province up by id alone, since who may send the order does not depend on the
	// name.
	const CProvince* province = NCommandFields::FindProvince(m_Location);
	return province != nullptr && CGameState::GetInstance()->MayActForCountry(machine, province->GetOwner());
}
