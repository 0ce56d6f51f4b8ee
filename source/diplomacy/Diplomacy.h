// The agreements in force between the countries, one bucket per country index by the agreement's first country,
// and the diplomatic history the game started from.
#pragma once

#include "country/CountryTag.h"

#include <memory>
#include <vector>

class CAgreement;
class CHistoryEntry;
class DiplomaticHistory;

class CDiplomacy
{
public:
	CDiplomacy();
	~CDiplomacy();
	CDiplomacy(const CDiplomacy&) = delete;
	CDiplomacy& operator=(const CDiplomacy&) = delete;

	// Appends the agreement to the bucket of its first country. The container frees it when it owns it; an
	// agreement of the history stays its history entry's.
	void AddAgreement(CAgreement* agreement, bool owned);
	// Takes the agreement out of its bucket; it is neither unlinked nor deleted.
	void RemoveAgreement(CAgreement* agreement);
	// Every agreement of the old index moves to the new tag, as first and as second country.
	void MoveAgreements(int oldIndex, const CCountryTag& newTag);
	// Empties every bucket and deletes the agreements the container owns.
	void Clear();

	const std::vector<std::vector<CAgreement*>>& GetBuckets() const { return m_Buckets; }
	// The agreements of the first country of that index; empty for an index without a bucket.
	const std::vector<CAgreement*>& GetAgreements(int index) const;

	// The diplomatic history handed over when the game started, and the entries recorded since.
	DiplomaticHistory& GetHistory() { return *m_History; }
	void AddHistoryEntry(CHistoryEntry* entry);

private:
	std::vector<std::vector<CAgreement*>> m_Buckets;
	std::vector<std::unique_ptr<CAgreement>> m_Owned;
	std::unique_ptr<DiplomaticHistory> m_History;
};
