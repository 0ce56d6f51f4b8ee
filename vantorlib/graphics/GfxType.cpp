/*
 * Reads the keys gfx types share, passing unknown ones to CPersistent, and counts a type's users.
 */
#include "graphics/GfxType.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"

CGfxType::CGfxType()
	: m_Keyword(KEYWORD_NONE)
{
}

void CGfxType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	case KEYWORD_LOADTYPE:
	{
		std::string text;
		// A failed read keeps the load type as it was, while an unknown word sets LOAD_ALWAYS.
		if (reader.ReadString(text))
			m_LoadType = ParseLoadType(text);
		break;
	}
	case KEYWORD_NOREFCOUNT:
		reader.ReadBool(m_NoRefCount);
		break;
	default:
		CPersistent::ReadMember(reader, keyword);
		break;
	}
}

void CGfxType::Release()
{
	if (m_References > 0)
		--m_References;
}

CGfxType::ELoadType CGfxType::ParseLoadType(const std::string& text)
{
	if (text == "FRONTEND")
		return LOAD_FRONTEND;
	if (text == "BACKEND")
		return LOAD_BACKEND;
	return text == "INGAME" ? LOAD_INGAME : LOAD_ALWAYS;
}

const std::string& CGfxType::GetTechniqueName() const
{
	// Static, because the caller gets a reference that must outlive the call.
	static const std::string none;
	return none;
}
