#include "military/RenameUnitCommand.h"

#include "military/Unit.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CRenameUnitCommand::CRenameUnitCommand()
	: CUnitCommandOf(KEYWORD_RENAME_UNIT)
{
}

CRenameUnitCommand::CRenameUnitCommand(const CUnit& unit, const std::string& name)
	: CUnitCommandOf(KEYWORD_RENAME_UNIT, &unit, unit.GetName())
	, m_Name(name)
{
}

void CRenameUnitCommand::WriteMembers(CScriptWriter& writer) const
{
	WriteReference(writer, KEYWORD_UNIT, m_Object);
	writer.WriteString(KEYWORD_NAME, m_Name);
	CCommand::WriteMembers(writer);
}

void CRenameUnitCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	default:
		CUnitCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CRenameUnitCommand::IsValid() const
{
	return m_Name.size() <= MAX_NAME_LENGTH && ResolveUnit() != nullptr;
}

void CRenameUnitCommand::Execute()
{
	if (CUnit* unit = ResolveUnit())
		unit->SetName(m_Name);
}
