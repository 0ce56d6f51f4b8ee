/*
 * Reads a view element's place, size and orientation from script and leaves each other key to the
 * base type.
 */
#include "gui/ThreeDGuiType.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"

void CThreeDGuiType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_POSITION:
		reader.ReadPoint(m_Position.x, m_Position.y);
		break;
	case KEYWORD_SIZE:
		reader.ReadPoint(m_Size.x, m_Size.y);
		break;
	case KEYWORD_ORIENTATION:
		reader.ReadString(m_Orientation);
		break;
	default:
		CGuiType::ReadMember(reader, keyword);
		break;
	}
}
