// The idea groups and ideas of "ideas.txt" by name and in file order; "none" and "noidea" are the placeholders.
#pragma once

#include "core/HashTable.h"
#include "country/Idea.h"
#include "country/IdeaGroup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CScriptReader;

class IdeaDatabase
{
public:
	static constexpr int BUCKET_COUNT = 511;

	static IdeaDatabase* GetInstance();
	static void DestroyInstance();

	~IdeaDatabase();
	IdeaDatabase(const IdeaDatabase&) = delete;
	IdeaDatabase& operator=(const IdeaDatabase&) = delete;

	// Replaces the groups and ideas with those of the file and logs one line per group on the setup channel.
	void Load(CScriptReader& reader);

	// The idea of exactly that name (the newest of two alike), or null; "noidea" finds the placeholder.
	const CIdea* GetIdea(const std::string& name) const;
	// The group of exactly that name, or null; the placeholder group is not found by name.
	const CIdeaGroup* GetIdeaGroup(const std::string& name) const;
	const CIdea* GetNoIdea() const { return m_Ideas.front(); }
	// In file order, the placeholders first; an idea's index is its position.
	const std::vector<const CIdea*>& GetIdeas() const { return m_Ideas; }
	const std::vector<const CIdeaGroup*>& GetIdeaGroups() const { return m_Groups; }

private:
	struct SIdeaKey
	{
		using Key = std::string;
		static const std::string& GetKey(const CIdea& idea) { return idea.GetScriptName(); }
		static std::uint32_t Hash(const std::string& key) { return StringHash(key); }
	};

	IdeaDatabase();
	void Clear();
	void ReadGroup(CScriptReader& reader, CIdeaGroup& group);
	void LogGroups() const;

	CHashTable<CIdea, SIdeaKey> m_IdeaTable;
	CStringHashTable<CIdeaGroup> m_GroupTable;
	std::vector<const CIdea*> m_Ideas;
	std::vector<const CIdeaGroup*> m_Groups;
	std::vector<std::unique_ptr<CIdea>> m_OwnedIdeas;
	std::vector<std::unique_ptr<CIdeaGroup>> m_OwnedGroups;
};
