#include "triggers/HadFlagTrigger.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"

void CHadFlagTrigger::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_FLAG:
		reader.ReadString(m_Flag);
		break;
	case KEYWORD_DAYS:
		reader.ReadInt(m_Days);
		break;
	default:
		reader.SkipValue();
		break;
	}
}
