/*
 * Reads one start date from script and writes it back with its localisation keys instead of the
 * localised texts, so the reader of the written form looks the texts up in its own language. A bad
 * country tag costs the bookmark only that country.
 */
#include "gamestate/Bookmark.h"

#include "core/Log.h"
#include "country/CountryDatabase.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CBookmark::CBookmark() = default;

void CBookmark::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_NAME, m_NameKey);
	writer.WriteString(KEYWORD_DESC, m_DescriptionKey);
	writer.WriteString(KEYWORD_DATE, m_Date.ToString());
	for (const CCountryTag& country : m_Countries)
		writer.WriteString(KEYWORD_COUNTRY, country.GetText());
}

void CBookmark::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		ReadLocalised(reader, m_NameKey, m_Name);
		break;
	case KEYWORD_DESC:
		ReadLocalised(reader, m_DescriptionKey, m_Description);
		break;
	case KEYWORD_DATE:
		reader.ReadDate(m_Date);
		break;
	case KEYWORD_COUNTRY:
		ReadCountry(reader);
		break;
	default:
		CPersistent::ReadMember(reader, keyword);
	}
}

void CBookmark::ReadLocalised(CScriptReader& reader, std::string& key, std::string& text)
{
	// The raw value lands in text and is copied to key before the lookup replaces it. An empty
	// value is not looked up and leaves both empty.
	reader.ReadString(text);
	key = text;
	if (!key.empty())
		text = LocaliseKey(key);
}

void CBookmark::ReadCountry(CScriptReader& reader)
{
	std::string letters;
	reader.ReadString(letters);
	const CCountryTag tag = CountryDatabase::GetInstance()->FindTag(letters);
	if (tag.GetIndex() == 0 || tag.GetText() == "XXX")
	{
		// The name is empty here if the country stands before "name" in the block.
		CLog("bookmarks", __LINE__, LOG_ERROR) << "Bad tag " << letters << " in bookmark " << m_Name << std::endl;
		return;
	}
	m_Countries.push_back(tag);
}
