/*
 * Reads the keys shared by every GUI type and supplies the helpers that derived types call. A
 * derived ReadMember handles its own keys first and passes the rest to the base, where an unknown
 * key ends in the log. Tooltip keys are looked up while reading, so the text table must be filled
 * before then.
 */
#include "gui/GuiType.h"

#include "core/Log.h"
#include "script/KeywordRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/SystemSettings.h"
#include "script/TextDatabase.h"
#include "script/TextObject.h"

namespace
{
	const CTextEntry* FindText(CScriptReader& reader)
	{
		std::string key;
		reader.ReadString(key);
		const STextKey* found = GetTextDatabase()->Find(key);
		// The entry stays owned by the text database; the type keeps a bare pointer to it.
		return found != nullptr ? found->entry.get() : nullptr;
	}
}

int GuiKeywordOf(const CScriptReader& reader, int keyword)
{
	// "3dposition" arrives as TOKEN_INT and is looked up again by its text; other keywords pass
	// through unchanged.
	return keyword == TOKEN_INT ? FindKeyword(reader.GetKey().text) : keyword;
}

void CGuiType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	case KEYWORD_SCOPE:
		reader.ReadString(m_Scope);
		break;
	case KEYWORD_ZEL_TOOLTIP:
		m_Tooltip = FindText(reader);
		break;
	case KEYWORD_ZEL_TOOLTIP_DELAYED:
		m_DelayedTooltip = FindText(reader);
		break;
	case KEYWORD_DONTRENDER:
		reader.SkipValue();
		break;
	default:
		CLog("guitype", __LINE__, LOG_VANTOR_ERROR)
			<< "Bad gui scripted in: " << reader.GetSourceName() << " line: " << reader.GetLine() << " (" << reader.GetKey().text << ")" << std::endl;
		// The value must still be consumed, or the reader would take it for the next key.
		reader.SkipValue();
		break;
	}
}

CGuiObject* CGuiType::CreateControl(EGuiKind, CScene*, SPoint)
{
	return nullptr;
}

void CGuiType::LogUnresolvedName(const std::string& what, const std::string& name) const
{
	CLog("guitype", __LINE__, LOG_VANTOR_ERROR)
		<< "The " << what << " \"" << name << "\" of GUI type " << m_Name << " (" << m_SourceFile << ") names no type of its kind" << std::endl;
}

std::string CGuiType::Localise(const std::string& key)
{
	if (key.empty())
		return {};
	CSystemSettings* settings = GetSystemSettings();
	// Without system settings the text is rendered with default attributes.
	return CTextObject(key).Render(settings != nullptr ? settings->GetGui().GetTextAttributes() : CTextAttributes());
}

void CGuiType::ReadTextFormat(CScriptReader& reader, int& format)
{
	std::string word;
	reader.ReadString(word);
	if (word == "left")
		format = 0;
	else if (word == "right")
		format = 1;
	else if (word == "centre")
		format = 2;
}
