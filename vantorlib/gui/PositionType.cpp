/*
 * Reads one point from script under the position key and leaves other keys to the base type.
 */
#include "gui/PositionType.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"

CGuiType* CPositionType::Make(CGuiManager& manager)
{
	return new CPositionType(manager);
}

void CPositionType::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_POSITION)
		reader.ReadPoint(m_Position.x, m_Position.y);
	else
		CGuiType::ReadMember(reader, keyword);
}
