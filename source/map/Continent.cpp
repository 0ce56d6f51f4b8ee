#include "map/Continent.h"

#include "rules/Localise.h"
#include "script/ScriptReader.h"

CContinent::CContinent(const std::string& name)
	: m_Name(name)
	, m_DisplayName(LocaliseKey(name))
{
}

void CContinent::Read(CScriptReader& reader)
{
	reader.ReadIntList(m_ProvinceIds);
}
