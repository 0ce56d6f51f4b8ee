#include "military/AllowedReplaceCommand.h"

#include "military/Unit.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CAllowedReplaceCommand::CAllowedReplaceCommand()
	: CUnitCommandOf(KEYWORD_ALLOWED_REPLACE)
{
}

CAllowedReplaceCommand::CAllowedReplaceCommand(const CUnit& object, bool allowedReplace)
	: CUnitCommandOf(KEYWORD_ALLOWED_REPLACE, &object, object.GetName())
	, m_AllowedReplace(allowedReplace)
{
}

void CAllowedReplaceCommand::WriteMembers(CScriptWriter& writer) const
{
	WriteReference(writer, KEYWORD_UNIT, m_Object);
	writer.WriteBool(KEYWORD_ALLOWED_REPLACE, m_AllowedReplace);
	CCommand::WriteMembers(writer);
}

void CAllowedReplaceCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_ALLOWED_REPLACE:
		reader.ReadBool(m_AllowedReplace);
		break;
	default:
		CUnitCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CAllowedReplaceCommand::IsValid() const
{
	return ResolveUnit() != nullptr;
}

void CAllowedReplaceCommand::Execute()
{
	if (CUnit* unit = ResolveUnit())
		unit->SetReinforcementDefault(m_AllowedReplace);
}
