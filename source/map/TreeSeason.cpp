/*
 * Reads the start or end date of a phase from script; a key that is neither has its value
 * consumed, so reading resumes behind it.
 */
#include "map/TreeSeason.h"

#include "map/SeasonSettings.h"
#include "rules/DataFile.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

void CTreeSeason::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_START_DATE && keyword != KEYWORD_END_DATE)
	{
		LogUnknownSeasonKey(reader);
		reader.SkipValue();
		return;
	}
	if (SkipBlockValue(reader))
		return;
	CDate& date = keyword == KEYWORD_START_DATE ? m_Start : m_End;
	reader.ReadDate(date);
}
