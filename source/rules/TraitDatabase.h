// The leader traits of "traits.txt": found by name, by group and level, and by the land and naval lists.
#pragma once

#include "core/HashTable.h"
#include "rules/Trait.h"

#include <cstdint>
#include <string>
#include <vector>

class CScriptReader;

class CTraitDatabase
{
public:
	static constexpr int BUCKET_COUNT = 511;

	static CTraitDatabase* GetInstance();
	static void DestroyInstance();
	// Stands for no trait in every lookup that finds nothing; lives until the program ends.
	static const CTrait* GetNullTrait();

	~CTraitDatabase();
	CTraitDatabase(const CTraitDatabase&) = delete;
	CTraitDatabase& operator=(const CTraitDatabase&) = delete;

	// Replaces the traits with those of the file: list blocks ("naval" or land) of group blocks of trait blocks.
	void ReadFile(CScriptReader& reader);

	// The trait of that name read last, else the null trait.
	const CTrait* GetTrait(const std::string& name) const;
	// The next level of the trait's group, else the null trait.
	const CTrait* GetNextTrait(const CTrait& trait) const;
	const CTrait* GetFirstTraitOfGroup(const CTrait& trait) const;
	const std::vector<const CTrait*>& GetTraitList(bool naval) const { return naval ? m_Naval : m_Land; }
	// Every trait in reading order, the null trait first.
	const std::vector<const CTrait*>& GetAllTraits() const { return m_All; }

	// Used by the file's readers: adds a trait read from a group block of a list.
	CTrait& AddTrait(const std::string& name, const std::string& groupName, int group, int level, bool naval);

private:
	struct SScriptNameKey
	{
		using Key = std::string;
		static const std::string& GetKey(const CTrait& trait) { return trait.GetScriptName(); }
		static std::uint32_t Hash(const std::string& key) { return StringHash(key); }
	};

	CTraitDatabase();
	void DeleteTraits();
	const CTrait* FindInGroup(int group, int level) const;

	CHashTable<CTrait, SScriptNameKey> m_Table;
	std::vector<const CTrait*> m_All;
	std::vector<const CTrait*> m_Land;
	std::vector<const CTrait*> m_Naval;
};
