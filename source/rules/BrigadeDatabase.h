// The brigade templates of the "brigades" folders, one country per file, by name; unknown names find the default template.
#pragma once

#include "core/HashTable.h"
#include "rules/Brigade.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CScriptReader;

class CBrigadeDatabase
{
public:
	static constexpr int BUCKET_COUNT = 511;

	// The sub-unit definitions must be loaded before the first call.
	static CBrigadeDatabase* GetInstance();
	static void DestroyInstance();

	~CBrigadeDatabase() = default;
	CBrigadeDatabase(const CBrigadeDatabase&) = delete;
	CBrigadeDatabase& operator=(const CBrigadeDatabase&) = delete;

	// Reads the ".txt" files of "brigades" in the common folder: the game's files the mod does not replace,
	// then the mod's, so that a mod's template is the one found by name.
	void Load();
	// Reads the templates of one file: each country block ("FRA = { brigade = { ... } }") gives its templates
	// to its country; a bare tag ("FRA = yes") gives the templates that follow at the top level to its country.
	// The country is the country database's tag for the key, "---" for a tag it does not hold.
	void ReadFile(CScriptReader& reader);

	// The template of that name loaded last, else the default template.
	const CBrigade* GetBrigade(const std::string& name) const;
	// The template named "Garrison", else the default template.
	const CBrigade* GetGarrisonBrigade() const { return m_Garrison; }
	const CBrigade* GetDefaultBrigade() const { return &m_Default; }
	const std::vector<std::unique_ptr<CBrigade>>& GetBrigades() const { return m_Brigades; }
	// The templates of one country's tag, in the order they were read.
	const std::vector<const CBrigade*>& GetCountryBrigades(const std::string& country) const;

	// Used by the file's readers: reads a template statement of the country; false for any other statement.
	bool ReadTemplate(CScriptReader& reader, const std::string& country);

private:
	CBrigadeDatabase();

	CHashTable<CBrigade, SNameKeyRule<CBrigade>> m_Table;
	std::vector<std::unique_ptr<CBrigade>> m_Brigades;
	std::unordered_map<std::string, std::vector<const CBrigade*>> m_CountryBrigades;
	CBrigade m_Default;
	const CBrigade* m_Garrison;
};
