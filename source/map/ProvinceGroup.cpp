#include "map/ProvinceGroup.h"

#include "rules/DataFile.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

void CProvinceGroup::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteInt(KEYWORD_CITY_PROVINCE, m_City);
	writer.WriteIntList(KEYWORD_PROVINCE_LIST, m_Members, true);
}

void CProvinceGroup::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_CITY_PROVINCE)
	{
		if (!SkipBlockValue(reader))
			reader.ReadInt(m_City);
	}
	else if (keyword == KEYWORD_PROVINCE_LIST && reader.GetValue().type == TOKEN_OPEN_BRACE)
		reader.ReadIntList(m_Members);
	else
		CPersistent::ReadMember(reader, keyword);
}
