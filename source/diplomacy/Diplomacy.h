// The agreements in force between the countries, one bucket per country index by the agreement's first country,
// and the diplomatic history the game started from.
#pragma once

#include "country/CountryTag.h"
#include "script/Persistent.h"

#include <memory>
#include <vector>

class CAgreement;
class CDiplomaticAction;
class CHistoryEntry;
class DiplomaticHistory;

class CDiplomacy : public CPersistent
{
public:
	CDiplomacy();
	~CDiplomacy() override;
	CDiplomacy(const CDiplomacy&) = delete;
	CDiplomacy& operator=(const CDiplomacy&) = delete;

	// Appends the agreement to the bucket of its first country. The container frees it when it owns it; an
	// agreement of the history stays its history entry's.
	void AddAgreement(CAgreement* agreement, bool owned);
	// Takes the agreement out of its bucket; it is neither unlinked nor deleted.
	void RemoveAgreement(CAgreement* agreement);
	// Ends an agreement in force: takes it out of its bucket, unlinks it from the relations and frees it when the
	// container owns it.
	void EndAgreement(CAgreement* agreement);
	// Every agreement of the old index moves to the new tag, as first and as second country.
	void MoveAgreements(int oldIndex, const CCountryTag& newTag);
	// The requests sent and not yet answered, one per kind and pair of countries: a newer one replaces the older.
	void AddOpenRequest(std::unique_ptr<CDiplomaticAction> request);
	// The open request that an answer answers: the same kind and terms; null for none.
	const CDiplomaticAction* FindOpenRequest(const CDiplomaticAction& answer) const;
	// The request the answer answers is no longer open.
	void CloseOpenRequest(const CDiplomaticAction& answer);
	const std::vector<std::unique_ptr<CDiplomaticAction>>& GetOpenRequests() const { return m_OpenRequests; }

	// Empties every bucket and deletes the agreements the container owns and the open requests.
	void Clear();

	// The "diplomacy" block of a saved game: the guarantees and vassal bonds in force, bucket by bucket, the open
	// requests under their keywords, then the diplomatic history. A relation value lives on in the relations themselves.
	void WriteMembers(CScriptWriter& writer) const override;
	// Agreements read are the container's, and in force; "alliance" is passed over; other keys are logged.
	void ReadMember(CScriptReader& reader, int keyword) override;

	const std::vector<std::vector<CAgreement*>>& GetBuckets() const { return m_Buckets; }
	// The agreements of the first country of that index; empty for an index without a bucket.
	const std::vector<CAgreement*>& GetAgreements(int index) const;

	// The diplomatic history handed over when the game started, and the entries recorded since.
	DiplomaticHistory& GetHistory() { return *m_History; }
	void AddHistoryEntry(CHistoryEntry* entry);

private:
	bool HasCoalitionHistory() const;

	std::vector<std::vector<CAgreement*>> m_Buckets;
	std::vector<std::unique_ptr<CAgreement>> m_Owned;
	std::unique_ptr<DiplomaticHistory> m_History;
	std::vector<std::unique_ptr<CDiplomaticAction>> m_OpenRequests;
};
