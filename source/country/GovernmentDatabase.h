// Every form of government of "governments.txt" by name and by index; index 0 is the "nogovernment" placeholder.
#pragma once

#include "core/HashTable.h"
#include "country/Government.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CScriptReader;

class GovernmentDatabase
{
public:
	static constexpr int BUCKET_COUNT = 511;

	static GovernmentDatabase* GetInstance();
	static void DestroyInstance();
	// The government of a country that has none; shared, never deleted while the program runs.
	static const CGovernment* GetNoGovernment();

	~GovernmentDatabase();
	GovernmentDatabase(const GovernmentDatabase&) = delete;
	GovernmentDatabase& operator=(const GovernmentDatabase&) = delete;

	// Replaces the governments with those of the file, in file order from index 1, resolves their conversions
	// and logs one line per government on the setup channel.
	void Load(CScriptReader& reader);

	// The government of exactly that name (the newest of two alike), or null.
	const CGovernment* GetGovernment(const std::string& name) const;
	// By index, the placeholder at 0; the caller checks the index.
	const CGovernment* GetGovernment(int index) const { return m_Governments[static_cast<std::size_t>(index)]; }
	int GetCount() const { return static_cast<int>(m_Governments.size()); }

private:
	struct SScriptNameKey
	{
		using Key = std::string;
		static const std::string& GetKey(const CGovernment& government) { return government.GetScriptName(); }
		static std::uint32_t Hash(const std::string& key) { return StringHash(key); }
	};

	GovernmentDatabase();
	static CGovernment& NoGovernment();
	void Clear();

	CHashTable<CGovernment, SScriptNameKey> m_Table;
	std::vector<CGovernment*> m_Governments;
	std::vector<std::unique_ptr<CGovernment>> m_Owned;
};
