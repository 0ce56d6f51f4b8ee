// A start date of the game as the game-setup screen offers it: its localised name and description, the date
// and the countries that may be played from it. Read from "bookmarks.txt" and carried whole by "selectbookmark".
#pragma once

#include "core/Date.h"
#include "country/CountryTag.h"
#include "script/Persistent.h"

#include <string>
#include <vector>

class CBookmark : public CPersistent
{
public:
	CBookmark();
	CBookmark(const CBookmark& other) = default;
	CBookmark& operator=(const CBookmark& other) = default;

	// "name" and "desc" with their keys, "date", then one "country" per tag in list order.
	void WriteMembers(CScriptWriter& writer) const override;
	// "name" and "desc" keep the key and take its text; "country" takes a tag the country database knows,
	// and logs any other ("Bad tag ") without keeping it.
	void ReadMember(CScriptReader& reader, int keyword) override;

	const std::string& GetName() const { return m_Name; }
	std::string GetDescription() const { return m_Description; }
	const std::string& GetNameKey() const { return m_NameKey; }
	const std::string& GetDescriptionKey() const { return m_DescriptionKey; }
	const std::vector<CCountryTag>& GetCountries() const { return m_Countries; }
	const CDate& GetDate() const { return m_Date; }

private:
	// The value read as a key, and its text in the language of the moment.
	static void ReadLocalised(CScriptReader& reader, std::string& key, std::string& text);
	void ReadCountry(CScriptReader& reader);

	std::string m_Name;
	std::string m_Description;
	std::string m_NameKey;
	std::string m_DescriptionKey;
	std::vector<CCountryTag> m_Countries;
	CDate m_Date = CDate::InitNull();
};
