// The rebel types of "rebel_types.txt", in file order and by name, and the choice of the type that rises in a
// province.
#pragma once

#include "core/HashTable.h"
#include "rules/RebelType.h"

#include <memory>
#include <vector>

class CProvince;
class CScriptReader;

class CRebelTypeDatabase
{
public:
	static constexpr int BUCKET_COUNT = 511;

	// The database, created empty on first use.
	static CRebelTypeDatabase* GetInstance();
	static void DestroyInstance();

	~CRebelTypeDatabase() = default;
	CRebelTypeDatabase(const CRebelTypeDatabase&) = delete;
	CRebelTypeDatabase& operator=(const CRebelTypeDatabase&) = delete;

	// Reads "rebel_types.txt" of the common folder (the mod's copy where it has one).
	void Load();
	// Replaces the types with the blocks of the file, each a type named by its key, and logs one "Rebel Type #"
	// line per type. Types of an earlier load are no longer found but stay alive for whoever still holds them.
	void ReadFile(CScriptReader& reader);

	// The type of exactly that name (the later of two alike), or null.
	const CRebelType* GetRebelType(const std::string& name) const;
	// The type of a new revolt in the province: the type of the faction that holds it under the rebels, else the
	// first type of the highest spawn chance for its owner, when that is above 0; null otherwise.
	const CRebelType* PickRebelType(const CProvince& province) const;
	const std::vector<std::unique_ptr<CRebelType>>& GetTypes() const { return m_Types; }

private:
	CRebelTypeDatabase() = default;

	CHashTable<CRebelType, SNameKeyRule<CRebelType>> m_Table{BUCKET_COUNT};
	std::vector<std::unique_ptr<CRebelType>> m_Types;
	std::vector<std::unique_ptr<CRebelType>> m_Retired;
};
