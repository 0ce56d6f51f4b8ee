/*
 * Carries a new name to one sub-unit: IsValid tests the name and looks the sub-unit up, and
 * Execute looks it up again before storing the name.
 */
#include "country/CommandFields.h"
#include "military/RenameSubUnitCommand.h"

#include "military/SubUnit.h"
#include "script/Keywords.h"

CRenameSubUnitCommand::CRenameSubUnitCommand()
	: CUnitRenameCommandOf(KEYWORD_RENAME_SUB_UNIT)
{
}

CRenameSubUnitCommand::CRenameSubUnitCommand(const CSubUnit& subUnit, const std::string& name)
	: CUnitRenameCommandOf(KEYWORD_RENAME_SUB_UNIT, subUnit, subUnit.GetName(), name)
{
}

int CRenameSubUnitCommand::GetReferenceKey() const
{
	return KEYWORD_SUB_UNIT;
}

bool CRenameSubUnitCommand::IsValid() const
{
	return m_Name.size() <= MAX_NAME_LENGTH && NCommandFields::HasOnlyNameBytes(m_Name) && ResolveSubUnit() != nullptr;
}

void CRenameSubUnitCommand::Execute()
{
	// A sub-unit that cannot be found leaves the order without effect.
	if (CSubUnit* subUnit = ResolveSubUnit())
		subUnit->SetName(m_Name);
}
