// The historical generals and admirals of "common/leaders", one file per country named by its tag, with every
// leader that countries and saves add later: found by name and by id, and handed to their countries.
#pragma once

#include "core/HashTable.h"
#include "military/Leader.h"

#include <memory>
#include <string>
#include <vector>

class CScriptReader;

class CLeaderDatabase
{
public:
	static constexpr int BUCKET_COUNT = 511;

	// The database, created on first use.
	static CLeaderDatabase* GetInstance();
	static void DestroyInstance();

	~CLeaderDatabase();
	CLeaderDatabase(const CLeaderDatabase&) = delete;
	CLeaderDatabase& operator=(const CLeaderDatabase&) = delete;

	// Replaces the leaders found by name with those of the ".txt" files of "leaders" in the common folder (the game's files
	// the mod does not replace, then the mod's) and hands the enabled ones to their countries. A file whose
	// name does not begin with a country's tag is logged and passed over.
	void Load();
	// Reads the "leader" blocks of one file as leaders of the country; other keys are logged and skipped.
	void LoadFile(const CCountryTag& country, CScriptReader& reader);
	// Takes the leader over and files it under its name; returns it.
	CLeader* AddLeader(std::unique_ptr<CLeader> leader);
	// Every enabled leader of a real country joins that country's service.
	void AssignLeaders();
	// Deletes every leader (each leaves its unit and its country) and starts leader ids at 1 again.
	void Clear();

	// The leader of that id; the stand-in leader, which has no id and is never put in a unit, for any other.
	CLeader* GetLeader(int id) const;
	// The leader of that name added last; null for none.
	CLeader* FindLeaderByName(const std::string& name) const;
	// The id number of the leader of that name; 0 for none.
	int GetLeaderId(const std::string& name) const;
	const std::vector<std::unique_ptr<CLeader>>& GetLeaders() const { return m_Leaders; }

private:
	struct SNameKey
	{
		using Key = std::string;
		static const std::string& GetKey(const CLeader& leader) { return leader.GetNameKey(); }
		static std::uint32_t Hash(const std::string& key) { return StringHash(key); }
	};

	CLeaderDatabase();

	CHashTable<CLeader, SNameKey> m_Table;
	std::vector<std::unique_ptr<CLeader>> m_Leaders;
	// Leaders of earlier loads: no longer found by name, still owned.
	std::vector<std::unique_ptr<CLeader>> m_Retired;
	CLeader m_Default;
};
