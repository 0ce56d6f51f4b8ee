/*
 * Keeps the factor for itself and passes other keys to the inherited condition reader.
 */
#include "effects/MTTHModifier.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"

void CMTTHModifier::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_FACTOR)
		reader.ReadFixedPoint(m_Factor);
	else
		HandleToken(reader, keyword);
}
