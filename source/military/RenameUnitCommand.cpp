/*
 * Gives a whole unit a new name, which IsValid tests and Execute stores once the unit is found.
 */
#include "country/CommandFields.h"
#include "military/RenameUnitCommand.h"

#include "military/Unit.h"
#include "script/Keywords.h"

CRenameUnitCommand::CRenameUnitCommand()
	: CUnitRenameCommandOf(KEYWORD_RENAME_UNIT)
{
}

CRenameUnitCommand::CRenameUnitCommand(const CUnit& unit, const std::string& name)
	: CUnitRenameCommandOf(KEYWORD_RENAME_UNIT, unit, unit.GetName(), name)
{
}

bool CRenameUnitCommand::IsValid() const
{
	// The length counts bytes, and a name of exactly MAX_NAME_LENGTH passes.
	return m_Name.size() <= MAX_NAME_LENGTH && NCommandFields::HasOnlyNameBytes(m_Name) && ResolveUnit() != nullptr;
}

void CRenameUnitCommand::Execute()
{
	if (CUnit* unit = ResolveUnit())
		unit->SetName(m_Name);
}
