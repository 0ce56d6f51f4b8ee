/*
 * Reads a font's keys, numbers the font faces and takes the character width from one letter.
 */
#include "graphics/Font.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"

void CFont::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	case KEYWORD_EFFECT:
		reader.ReadBool(m_Formatting);
		break;
	// Does not fall back on CGfxType, so "loadType" counts as unexpected here.
	default:
		reader.SkipUnexpected();
		break;
	}
}

uint64_t CFont::TakeGeneration()
{
	// Fonts are made and read on the main thread.
	static uint64_t generations = 0;
	// Counted up first, so numbering starts at 1.
	return ++generations;
}

int CFont::GetCharWidth()
{
	return GetTextWidth("O", 1);
}
