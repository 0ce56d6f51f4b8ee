#include "military/RenameSubUnitCommand.h"

#include "military/SubUnit.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CRenameSubUnitCommand::CRenameSubUnitCommand()
	: CUnitCommandOf(KEYWORD_RENAME_SUB_UNIT)
{
}

CRenameSubUnitCommand::CRenameSubUnitCommand(const CSubUnit& subUnit, const std::string& name)
	: CUnitCommandOf(KEYWORD_RENAME_SUB_UNIT, &subUnit, subUnit.GetName())
	, m_Name(name)
{
}

void CRenameSubUnitCommand::WriteMembers(CScriptWriter& writer) const
{
	WriteReference(writer, KEYWORD_SUB_UNIT, m_Object);
	writer.WriteString(KEYWORD_NAME, m_Name);
	CCommand::WriteMembers(writer);
}

void CRenameSubUnitCommand::ReadMember(CScriptReader& reader, int keyword)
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

int CRenameSubUnitCommand::GetReferenceKey() const
{
	return KEYWORD_SUB_UNIT;
}

bool CRenameSubUnitCommand::IsValid() const
{
	return m_Name.size() <= MAX_NAME_LENGTH && ResolveSubUnit() != nullptr;
}

void CRenameSubUnitCommand::Execute()
{
	if (CSubUnit* subUnit = ResolveSubUnit())
		subUnit->SetName(m_Name);
}
