/*
 * Keeps the factor key away from the base reader; without that key the multiplier stays 1 and
 * changes nothing.
 */
#include "effects/AIChance.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"

void CAIChance::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_FACTOR)
		reader.ReadFixedPoint(m_Factor);
	else
		CMeanTimeToHappen::ReadMember(reader, keyword);
}

CFixedPoint CAIChance::GetValue(CScriptScope& scope) const
{
	return CMeanTimeToHappen::GetValue(scope) * m_Factor;
}
