/*
 * Reads, writes and copies the settings that decide how messages of one type are shown. The flags
 * are read one by one and may overlap; SettleExclusiveDisplay reduces pause popup, popup and icon
 * to one, and ApplySettings sets all three from a single choice. A category is a table index in
 * memory and a name in files.
 */
#include "gamestate/MessageType.h"

#include "rules/DataFile.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace
{
// A category's number is its row: "cat_event" is found at 3, which gives the group "event" and
// frame 1. Moving a row changes the number.
constexpr SMessageCategory kCategories[CMessageType::CATEGORY_COUNT] = {
	{"cat_combat", "combat", 0},
	{"cat_diplomacy", "diplo", 4},
	{"cat_trade", "diplo", 4},
	{"cat_event", "event", 1},
	{"cat_military", "combat", 0},
	{"cat_government", "government", 2},
	{"cat_other", "event", 2},
};
}

CMessageType::CMessageType(std::string name)
	: m_Name(std::move(name))
{
}

const SMessageCategory& CMessageType::GetCategoryInfo(int category)
{
	const bool known = category >= 0 && category < CATEGORY_COUNT;
	// A number outside the table takes the default row, so the index is always in range.
	return kCategories[known ? category : DEFAULT_CATEGORY];
}

int CMessageType::FindCategory(const std::string& name)
{
	for (int category = 0; category < CATEGORY_COUNT; ++category)
	{
		if (name == kCategories[category].name)
			return category;
	}
	return DEFAULT_CATEGORY;
}

void CMessageType::CopySettings(const CMessageType& other)
{
	// The name is left alone, since the handler's hash table finds the type by it.
	m_Category = other.m_Category;
	m_OnMap = other.m_OnMap;
	m_Log = other.m_Log;
	m_Popup = other.m_Popup;
	m_Idle = other.m_Idle;
	m_PausePopup = other.m_PausePopup;
	m_Icon = other.m_Icon;
	m_Option = other.m_Option;
}

CMessageType::EExclusiveDisplay CMessageType::SettleExclusiveDisplay()
{
	// Pause popup beats popup, and popup beats icon. With popup and icon both set, the icon flag
	// is cleared and DISPLAY_POPUP returned.
	if (m_PausePopup)
	{
		m_Popup = false;
		m_Icon = false;
		return DISPLAY_PAUSE;
	}
	if (m_Popup)
	{
		m_Icon = false;
		return DISPLAY_POPUP;
	}
	return m_Icon ? DISPLAY_ICON : DISPLAY_NONE;
}

void CMessageType::ApplySettings(bool log, bool onMap, EExclusiveDisplay display)
{
	m_Log = log;
	m_OnMap = onMap;
	// Comparing with one value leaves at most one of the three flags set; DISPLAY_NONE clears them
	// all.
	m_PausePopup = display == DISPLAY_PAUSE;
	m_Popup = display == DISPLAY_POPUP;
	m_Icon = display == DISPLAY_ICON;
}

void CMessageType::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteBool(KEYWORD_LOG, m_Log);
	writer.WriteBool(KEYWORD_ONMAP, m_OnMap);
	writer.WriteBool(KEYWORD_POPUP, m_Popup);
	writer.WriteBool(KEYWORD_IDLE, m_Idle);
	writer.WriteBool(KEYWORD_OPTION, m_Option);
	writer.WriteBool(KEYWORD_PAUSEPOPUP, m_PausePopup);
	writer.WriteBool(KEYWORD_ICON, m_Icon);
	writer.WriteString(KEYWORD_CATEGORIES, GetCategoryInfo().name);
}

void CMessageType::ReadMember(CScriptReader& reader, int keyword)
{
	// Each setting is a single value, so a block is passed over before the keyword is looked at.
	if (SkipBlockValue(reader))
		return;
	switch (keyword)
	{
	case KEYWORD_LOG:
		reader.ReadBool(m_Log);
		break;
	case KEYWORD_ONMAP:
		reader.ReadBool(m_OnMap);
		break;
	case KEYWORD_POPUP:
		reader.ReadBool(m_Popup);
		break;
	case KEYWORD_IDLE:
		reader.ReadBool(m_Idle);
		break;
	case KEYWORD_PAUSEPOPUP:
		reader.ReadBool(m_PausePopup);
		break;
	case KEYWORD_ICON:
		reader.ReadBool(m_Icon);
		break;
	case KEYWORD_OPTION:
		reader.ReadBool(m_Option);
		break;
	case KEYWORD_CATEGORIES:
	{
		std::string name;
		// A failed read keeps the present category, while an unknown name sets the default one.
		if (reader.ReadString(name))
			m_Category = FindCategory(name);
		break;
	}
	default:
		reader.SkipUnexpected();
		break;
	}
}
