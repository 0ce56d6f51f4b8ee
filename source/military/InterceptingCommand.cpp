#include "military/InterceptingCommand.h"

#include "military/Unit.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CInterceptingCommand::CInterceptingCommand()
	: CUnitCommandOf(KEYWORD_INTERCEPTING)
{
}

CInterceptingCommand::CInterceptingCommand(const CUnit& object, bool intercepting)
	: CUnitCommandOf(KEYWORD_INTERCEPTING, &object, object.GetName())
	, m_Intercepting(intercepting)
{
}

void CInterceptingCommand::WriteMembers(CScriptWriter& writer) const
{
	WriteReference(writer, KEYWORD_UNIT, m_Object);
	writer.WriteBool(KEYWORD_INTERCEPTING, m_Intercepting);
	CCommand::WriteMembers(writer);
}

void CInterceptingCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_INTERCEPTING:
		reader.ReadBool(m_Intercepting);
		break;
	default:
		CUnitCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CInterceptingCommand::IsValid() const
{
	return ResolveUnit() != nullptr;
}

void CInterceptingCommand::Execute()
{
	if (CUnit* unit = ResolveUnit())
		unit->SetIntercepting(m_Intercepting);
}
