/*
 * Sorts an option's statements: the trigger and the chance read themselves from the reader, while
 * a name is copied out first and only then skipped; other keywords go to the effects.
 */
#include "effects/EventOption.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"

void CEventOption::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		m_Name = std::string(reader.GetValueText());
		reader.SkipValue();
		break;
	case KEYWORD_TRIGGER:
		m_Trigger.Read(reader);
		break;
	case KEYWORD_AI_CHANCE:
		m_AIChance.Read(reader);
		break;
	default:
		m_Effects.ReadMember(reader, keyword);
		break;
	}
}

std::string CEventOption::DescribeEffects(CScriptScope& scope, int flag)
{
	return m_Effects.Describe(scope, 0, std::string(), flag);
}
