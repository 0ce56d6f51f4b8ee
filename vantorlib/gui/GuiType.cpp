#include "gui/GuiType.h"

#include "core/Log.h"
#include "script/KeywordRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/TextDatabase.h"

namespace
{
	const CTextEntry* FindText(CScriptReader& reader)
	{
		std::string key;
		reader.ReadString(key);
		const STextKey* found = GetTextDatabase()->Find(key);
		return found != nullptr ? found->entry.get() : nullptr;
	}
}

int GuiKeywordOf(const CScriptReader& reader, int keyword)
{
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
		reader.SkipValue();
		break;
	}
}

CGuiObject* CGuiType::CreateControl(EGuiKind, CScene*, SPoint)
{
	return nullptr;
}
