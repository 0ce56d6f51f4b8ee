/*
 * Fills a region's province ids from a braced list and skips every other value.
 */
#include "map/Region.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"

void CRegion::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_PROVINCES && reader.GetValue().type == TOKEN_OPEN_BRACE)
		reader.ReadIntList(m_ProvinceIds);
	else
		reader.SkipValue();
}
