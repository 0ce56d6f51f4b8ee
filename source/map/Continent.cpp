/*
 * Fills a continent's province ids from one list of the script.
 */
#include "map/Continent.h"

#include "script/ScriptReader.h"

void CContinent::Read(CScriptReader& reader)
{
	reader.ReadIntList(m_ProvinceIds);
}
