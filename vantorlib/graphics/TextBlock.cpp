/*
 * Turns the keywords of a script block into the text block's fields, one value to each call of
 * ReadMember.
 */
#include "graphics/TextBlock.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"

void CTextBlock::Read(CScriptReader& reader)
{
	// PostRead sets this again; a read that ends without it leaves the flag false.
	m_ReadWithoutErrors = false;
	CPersistent::Read(reader);
}

void CTextBlock::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_FONT:
		reader.ReadString(m_Font);
		break;
	case KEYWORD_SIZE:
		reader.ReadPoint(m_Width, m_Height);
		break;
	case KEYWORD_POSITION:
		ReadPosition(reader);
		break;
	case KEYWORD_COLOR:
		reader.ReadObject(m_Color);
		break;
	case KEYWORD_FORMAT:
		ReadFormat(reader);
		break;
	case KEYWORD_TEXT:
		reader.ReadString(m_Text);
		break;
	default:
		reader.SkipValue();
		break;
	}
}

void CTextBlock::ReadPosition(CScriptReader& reader)
{
	int x = m_X;
	int y = m_Y;
	if (!reader.ReadPoint(x, y))
		return;
	// Computed while m_X and m_Y are still old: x 10 and width 100 moved to 30 leave width 80.
	m_Width += m_X - x;
	m_Height += m_Y - y;
	m_X = x;
	m_Y = y;
}

void CTextBlock::ReadFormat(CScriptReader& reader)
{
	// An unknown word leaves the format as it was.
	const std::string_view value = reader.GetValueText();
	if (value == "left")
		m_Format = FORMAT_LEFT;
	else if (value == "right")
		m_Format = FORMAT_RIGHT;
	else if (value == "centre")
		m_Format = FORMAT_CENTRE;
}
