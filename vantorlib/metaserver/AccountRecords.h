// What the lobby server keeps of each account for as long as it runs, whatever his logins (what he may still be
// sent, how fast he may chat), for at most so many accounts: when the table is full, the records at rest (as a
// new one would be) are forgotten first, then the one used longest ago.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <utility>

template <class T>
class CAccountRecords
{
public:
	explicit CAccountRecords(std::size_t most)
		: m_Most(most)
	{
	}

	// The account's record; made by make() when he has none. atRest(record) tells a record that may be
	// forgotten without changing anything.
	template <class Make, class AtRest>
	T& Get(int32_t account, Make make, AtRest atRest)
	{
		const auto found = m_Records.find(account);
		if (found != m_Records.end())
		{
			found->second.used = ++m_Uses;
			return found->second.record;
		}
		if (m_Records.size() >= m_Most)
			MakeRoom(atRest);
		return m_Records.emplace(account, SEntry{make(), ++m_Uses}).first->second.record;
	}

	// Calls visit(record) for every record kept.
	template <class Visit>
	void ForEach(Visit visit)
	{
		for (auto& entry : m_Records)
			visit(entry.second.record);
	}

	std::size_t GetCount() const { return m_Records.size(); }

private:
	struct SEntry
	{
		T record;
		uint64_t used;
	};

	template <class AtRest>
	void MakeRoom(AtRest atRest)
	{
		for (auto entry = m_Records.begin(); entry != m_Records.end();)
			entry = atRest(entry->second.record) ? m_Records.erase(entry) : std::next(entry);
		if (m_Records.size() < m_Most || m_Records.empty())
			return;
		auto oldest = m_Records.begin();
		for (auto entry = std::next(oldest); entry != m_Records.end(); ++entry)
		{
			if (entry->second.used < oldest->second.used)
				oldest = entry;
		}
		m_Records.erase(oldest);
	}

	std::unordered_map<int32_t, SEntry> m_Records;
	uint64_t m_Uses = 0;
	std::size_t m_Most;
};
