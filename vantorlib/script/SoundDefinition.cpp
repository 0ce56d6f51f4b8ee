/*
 * Reads a script of sounds into the installed sound system. For each entry LoadSounds makes a
 * definition by name and lets the reader fill it key by key through ReadMember; PostRead then
 * passes the gathered values on in one call.
 */
#include "script/SoundDefinition.h"

#include "core/SoundSystem.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CSoundDefinition::CSoundDefinition(std::string name)
	: m_Name(std::move(name))
{
}

void CSoundDefinition::LoadSounds(CScriptReader& reader)
{
	LoadSounds(reader, [](std::string name) { return std::make_unique<CSoundDefinition>(std::move(name)); });
}

void CSoundDefinition::LoadSounds(CScriptReader& reader, Maker make)
{
	CLexer& lexer = reader.GetLexer();
	while (!reader.IsStopped() && lexer.Peek() && lexer.GetToken().type != TOKEN_END)
	{
		if (!reader.ReadStatement())
		{
			break;
		}
		// Lives for this turn of the loop only, so what has to last must go to the sound system in
		// PostRead. The maker must not return null, as the result is dereferenced at once.
		const std::unique_ptr<CSoundDefinition> definition = make(reader.GetKey().text);
		reader.ReadObject(*definition);
		// A value that is no block never reaches the definition's own error report.
		if (!reader.IsOk())
		{
			reader.ReportErrors();
		}
	}
}

void CSoundDefinition::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_FILE:
		reader.ReadString(m_File);
		break;
	case KEYWORD_PITCH:
		reader.ReadInt(m_Pitch);
		break;
	case KEYWORD_PAN:
		reader.ReadInt(m_Pan);
		break;
	case KEYWORD_VOLUME:
		reader.ReadInt(m_Volume);
		break;
	case KEYWORD_VOICETYPE:
	{
		std::string type;
		reader.ReadString(type);
		// Just the exact word "single" turns this off; any other word, an empty one too, gives
		// true.
		m_MultiVoice = type != "single";
		break;
	}
	default:
		reader.SkipUnexpected();
		break;
	}
}

void CSoundDefinition::PostRead()
{
	GetSoundSystem()->AddSoundDefinition(m_Name, m_File, m_MultiVoice, m_Volume, m_Pitch, m_Pan);
}
