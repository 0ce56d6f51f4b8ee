// The cultures and culture groups of "cultures.txt", with the group colours of "cot_colors.txt".
#pragma once

#include "core/HashTable.h"
#include "rules/Culture.h"
#include "rules/CultureGroup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CScriptReader;

class CultureDatabase
{
public:
	static constexpr int BUCKET_COUNT = 511;

	static CultureDatabase* GetInstance();
	static void DestroyInstance();
	// "noculture" in the group "noculturegroup": no culture, in provinces, countries and failed lookups.
	// Both exist from first use until the program ends.
	static const CCulture* GetNoCulture();
	static CCultureGroup* GetDefaultGroup();

	~CultureDatabase();
	CultureDatabase(const CultureDatabase&) = delete;
	CultureDatabase& operator=(const CultureDatabase&) = delete;

	// Replaces the groups and cultures with those of the file ("group = { culture culture ... }") and logs one
	// line per group on the setup channel. Cultures and groups of an earlier load stay alive until the
	// database goes.
	void Load(CScriptReader& reader);
	// Gives the groups their colours by position from the "color" entries inside the file's outer block: the
	// first to the default group, the next to the file's first group and so on.
	void ApplyGroupColors(CScriptReader& reader);

	// The culture of exactly that name (the later of two alike), or null.
	const CCulture* GetCulture(const std::string& name) const;
	// The group of exactly that name, else the default group.
	const CCultureGroup* GetCultureGroup(const std::string& name) const;
	// By index, the default group at 0.
	const std::vector<CCultureGroup*>& GetGroups() const { return m_Groups; }

private:
	struct SNameKey
	{
		using Key = std::string;
		static const std::string& GetKey(const CCulture& culture) { return culture.GetName(); }
		static std::uint32_t Hash(const std::string& key) { return StringHash(key); }
	};

	CultureDatabase();
	// Reads the cultures of one group block to its closing brace.
	void ReadGroup(CScriptReader& reader, CCultureGroup& group);
	void LogGroups() const;

	CHashTable<CCulture, SNameKey> m_Table;
	std::vector<CCultureGroup*> m_Groups;
	std::vector<std::unique_ptr<CCultureGroup>> m_OwnedGroups;
	std::vector<std::unique_ptr<CCulture>> m_OwnedCultures;
};
