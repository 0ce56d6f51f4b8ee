// The graphical culture types of "common/graphicalculturetype.txt": the names countries give as their
// "graphical_culture", looked up by exact name, with the default type "noCultureType" as id 0.
#pragma once

#include "core/HashTable.h"
#include "rules/GraphicalCultureType.h"

#include <memory>
#include <string>
#include <vector>

class CScriptReader;

class CGraphicalCultureTypeDatabase
{
public:
	static constexpr int BUCKET_COUNT = 511;
	// The map builds model names in a buffer of this size: the type's name with its longest suffix must fit.
	static constexpr std::size_t MODEL_NAME_BUFFER = 260;
	static constexpr const char* DEFAULT_NAME = "noCultureType";

	// Made, empty, on first use.
	static CGraphicalCultureTypeDatabase& GetInstance();
	static void Destroy();

	CGraphicalCultureTypeDatabase(const CGraphicalCultureTypeDatabase&) = delete;
	CGraphicalCultureTypeDatabase& operator=(const CGraphicalCultureTypeDatabase&) = delete;

	// Replaces the types with the default type and one type per word of the file, ids in file order. A name
	// repeated makes a second type, found first by name; a name too long for its model names is refused with a
	// log line naming the file and line.
	void Load(CScriptReader& reader);
	// Exact, case-sensitive; null for a name the list does not hold.
	const CGraphicalCultureType* GetByName(const std::string& name) const;
	// "noCultureType"; null before Load.
	const CGraphicalCultureType* GetDefault() const { return m_Types.empty() ? nullptr : m_Types.front().get(); }
	// In id order, the default type first.
	const std::vector<std::unique_ptr<CGraphicalCultureType>>& GetTypes() const { return m_Types; }
	// The longest text the map appends to a type's name for a model name.
	static std::size_t GetLongestModelSuffix();

private:
	struct SNameKey
	{
		using Key = std::string;
		static const std::string& GetKey(const CGraphicalCultureType& type) { return type.GetName(); }
		static std::uint32_t Hash(const std::string& key) { return StringHash(key); }
	};

	CGraphicalCultureTypeDatabase();
	void Add(const std::string& name);

	CHashTable<CGraphicalCultureType, SNameKey> m_Table;
	std::vector<std::unique_ptr<CGraphicalCultureType>> m_Types;
};
