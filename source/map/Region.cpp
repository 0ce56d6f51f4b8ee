#include "map/Region.h"

#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CRegion::CRegion(const std::string& name)
	: m_Name(name)
	, m_DisplayName(LocaliseKey(name))
{
}

void CRegion::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_PROVINCES && reader.GetValue().type == TOKEN_OPEN_BRACE)
		reader.ReadIntList(m_ProvinceIds);
	else
		reader.SkipValue();
}
