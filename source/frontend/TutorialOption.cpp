/*
 * Reads one button's block, keeping the strings as written; the type is looked up, the texts
 * localised and the action matched only when CTutorialWindow builds the button or shows its
 * tooltip.
 */
#include "frontend/TutorialOption.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"

void CTutorialOption::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_BUTTON: reader.ReadString(m_ButtonType); break;
	case KEYWORD_ACTION: reader.ReadString(m_Action); break;
	case KEYWORD_TEXT: reader.ReadString(m_Text); break;
	case KEYWORD_TOOLTIP: reader.ReadString(m_Tooltip); break;
	case KEYWORD_POSITION: reader.ReadPoint(m_Position.x, m_Position.y); break;
	default: CPersistent::ReadMember(reader, keyword); break;
	}
}
