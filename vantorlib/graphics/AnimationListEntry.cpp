/*
 * Stores the strings of an entry's "file" and "name" and leaves other keywords to the base class.
 */
#include "graphics/AnimationListEntry.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"

void CAnimationListEntry::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_FILE:
		reader.ReadString(m_File);
		break;
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	default:
		CPersistent::ReadMember(reader, keyword);
		break;
	}
}
