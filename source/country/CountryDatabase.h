// Every country of the game by its three-letter tag: the tag of a text, the country of a tag, and the localised
// name and adjective of every tag. Filled once at start-up from "countries.txt" and the country files it names.
#pragma once

#include "core/List.h"
#include "country/CountryTag.h"
#include "country/UnitGraphics.h"

#include <map>
#include <string>
#include <vector>

class CCountry;
class CScriptReader;

class CountryDatabase
{
public:
	static constexpr int BUCKET_COUNT = 64;

	// The database, created empty on first use.
	static CountryDatabase* GetInstance();
	// The database when it exists, else null.
	static CountryDatabase* GetInstanceIfCreated();
	// Deletes the database and its countries.
	static void DestroyInstance();

	CountryDatabase(const CountryDatabase&) = delete;
	CountryDatabase& operator=(const CountryDatabase&) = delete;

	// The tag whose letters are the first three of the text, in any letter case; "XXX" gives the invalid tag of
	// index -1, anything else "---" with index 0.
	CCountryTag FindTag(const std::string& text) const;
	// As FindTag, but "XXX" also gives "---": the tag to keep for text from a file or another machine.
	CCountryTag FindValidTag(const std::string& text) const;
	// The country at the tag's index; null for an index outside the table, as "XXX" has.
	CCountry* GetCountry(const CCountryTag& tag) const;
	// The country at that index; null for an index outside the table.
	CCountry* GetCountryByIndex(int index) const
	{
		return index >= 0 && index < GetCount() ? m_Countries[static_cast<std::size_t>(index)] : nullptr;
	}
	// Every country by index; index 0 is the placeholder "---".
	const std::vector<CCountry*>& GetCountries() const { return m_Countries; }
	int GetCount() const { return static_cast<int>(m_Countries.size()); }

	// Reads "countries.txt": each three-letter key makes a country that reads the country file its value names,
	// or its inline block. Every country then builds its unit graphics from the entity types the lookup knows.
	// Throws the file exception when no "REB" country was read.
	void Load(CScriptReader& reader, const CUnitGraphics::EntityTypeLookup& entityTypes = nullptr);
	// "country_colors.txt": per tag, "color1", "color2" and "color3" set the country's three colour slots.
	void ReadCountryColors(CScriptReader& reader);
	// "revolt_triggers.txt": per tag, the block of conditions under which the country's provinces revolt.
	void ReadRevoltTriggers(CScriptReader& reader);
	// Has every country look up the historical ideas its file named, once the ideas are loaded.
	void ResolveHistoricalIdeas();
	// Exchanges the countries stored at the two indices; their tags stay as they are. Tags outside the table
	// change nothing.
	void SwapCountries(const CCountryTag& first, const CCountryTag& second);

	// The localised name and adjective read for three tag letters; empty for letters never read.
	const std::string& GetTagName(const std::string& letters) const;
	const std::string& GetTagAdjective(const std::string& letters) const;

private:
	CountryDatabase();
	~CountryDatabase();

	// The sum of the first three characters, upper-cased, modulo the bucket count.
	static int GetBucket(const char* text);
	void Clear();
	void AddToBucket(const CCountryTag& tag);
	CCountry& AddCountry(const std::string& letters);
	// The country of a key of the colour and revolt files; logs a key that names no country.
	CCountry* FindKeyCountry(const CScriptReader& reader) const;
	static void ReadCountryFile(CCountry& country, const std::string& name);

	std::vector<CCountry*> m_Countries;
	CList<CCountryTag> m_Buckets[BUCKET_COUNT];
	std::map<std::string, std::string> m_Names;
	std::map<std::string, std::string> m_Adjectives;
};
