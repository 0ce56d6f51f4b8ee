#include "military/EvadingCommand.h"

#include "military/Unit.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CEvadingCommand::CEvadingCommand()
	: CUnitCommandOf(KEYWORD_EVADING)
{
}

CEvadingCommand::CEvadingCommand(const CUnit& object, bool evading)
	: CUnitCommandOf(KEYWORD_EVADING, &object, object.GetName())
	, m_Evading(evading)
{
}

void CEvadingCommand::WriteMembers(CScriptWriter& writer) const
{
	WriteReference(writer, KEYWORD_UNIT, m_Object);
	writer.WriteBool(KEYWORD_EVADING, m_Evading);
	CCommand::WriteMembers(writer);
}

void CEvadingCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_EVADING:
		reader.ReadBool(m_Evading);
		break;
	default:
		CUnitCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CEvadingCommand::IsValid() const
{
	return ResolveUnit() != nullptr;
}

void CEvadingCommand::Execute()
{
	if (CUnit* unit = ResolveUnit())
		unit->SetEvading(m_Evading);
}
