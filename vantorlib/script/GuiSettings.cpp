#include "script/GuiSettings.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace
{
	// The language keywords in the order of their numbers, from 1.
	const int LANGUAGE_KEYWORDS[] = {KEYWORD_L_ENGLISH, KEYWORD_L_FRENCH, KEYWORD_L_GERMAN, KEYWORD_L_POLISH, KEYWORD_L_SPANISH,
		KEYWORD_L_ITALIAN, KEYWORD_L_SWEDISH, KEYWORD_L_CZECH, KEYWORD_L_HUNGARIAN, KEYWORD_L_DUTCH, KEYWORD_L_PORTUGESE, KEYWORD_L_RUSSIAN,
		KEYWORD_L_FINNISH};
	const int LANGUAGE_COUNT = int(sizeof(LANGUAGE_KEYWORDS) / sizeof(LANGUAGE_KEYWORDS[0]));
}

CGuiSettings::CGuiSettings()
{
	m_TextAttributes.language = 1;
}

int CGuiSettings::GetLanguageKeyword(int language)
{
	if (language < 1 || language > LANGUAGE_COUNT)
		return 0;
	return LANGUAGE_KEYWORDS[language - 1];
}

int CGuiSettings::GetLanguageNumber(int keyword)
{
	for (int i = 0; i < LANGUAGE_COUNT; ++i)
		if (LANGUAGE_KEYWORDS[i] == keyword)
			return i + 1;
	return 0;
}

void CGuiSettings::WriteMembers(CScriptWriter& writer) const
{
	const int keyword = GetLanguageKeyword(m_TextAttributes.language);
	if (keyword != 0)
		writer.WriteKeywordValue(KEYWORD_LANGUAGE, keyword);
	if (m_HasSetLanguage)
		writer.WriteBool(KEYWORD_HAS_SET_LANGUAGE, true);
}

void CGuiSettings::ReadMember(CScriptReader& reader, int key)
{
	switch (key)
	{
	case KEYWORD_LANGUAGE:
	{
		const int language = GetLanguageNumber(reader.GetValue().type);
		if (language != 0)
		{
			m_TextAttributes.language = language;
			m_LanguageNamed = true;
		}
		break;
	}
	case KEYWORD_HAS_SET_LANGUAGE:
		reader.ReadBool(m_HasSetLanguage);
		// Written "no", the flag asks for the language screen whatever language the file names.
		m_LanguageNamed = m_LanguageNamed && m_HasSetLanguage;
		break;
	default:
		// Keys of other versions are passed over whole, blocks included.
		reader.SkipValue();
		break;
	}
}
