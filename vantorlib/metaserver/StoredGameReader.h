// The lobby server's reads of stored games: on a thread of their own, over a connection of their own to the
// lobby's database, so that no fetch of a large game holds up the main loop and another user's chat. Each fetch
// is answered on the main thread, in the order the fetches came. What the accounts may still be sent is spent
// here, by the reading thread alone. A database that cannot be opened twice (one in memory) is read on the main
// thread.
#pragma once

#include "metaserver/SendBudgets.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

class CMetaserverDatabase;
class CStoredGameRequest;

class CStoredGameReader
{
public:
	// The fetches that may wait at once, of one account and in all; those beyond are refused as busy.
	static constexpr std::size_t MAX_PENDING_PER_ACCOUNT = 256;
	static constexpr std::size_t MAX_PENDING = 4096;

	CStoredGameReader();
	// Lets the running read end; fetches not answered yet stay unanswered.
	~CStoredGameReader();
	CStoredGameReader(const CStoredGameReader&) = delete;
	CStoredGameReader& operator=(const CStoredGameReader&) = delete;

	// Main thread: the reads go to a connection of their own to that database, on their own thread. Throws
	// CDatabaseException when the connection cannot be had.
	void Open(CMetaserverDatabase& database);
	// Main thread: the checked user's fetch, for his account; false, keeping nothing, when he or the server
	// has as many fetches waiting as may wait. Without a connection of its own, throws CDatabaseException when
	// no database is installed.
	bool Start(std::unique_ptr<CStoredGameRequest> fetch, int32_t account);
	// Main thread: answers the fetches read, oldest first, up to the first still being read.
	void FinishReady();
	// Main thread: the fetches not answered yet.
	std::size_t GetPendingCount() const { return m_Pending.size(); }
	// Main thread, before the first fetch: the budgets start anew, refilling by that clock (a test holds it still).
	void SetBudgetClock(CSendBudgets::Clock clock);

private:
	struct SEntry;

	void RunWorker();
	// Reads the fetch through the database: on the reading thread, or on the main one without it.
	void Read(SEntry& entry, CMetaserverDatabase& database);

	std::unique_ptr<CMetaserverDatabase> m_Database;
	std::thread m_Worker;
	// Spent by whichever thread reads; only one does.
	CSendBudgets m_Budgets;
	std::mutex m_Mutex;
	std::condition_variable m_WorkWaiting;
	std::deque<std::shared_ptr<SEntry>> m_Work;
	bool m_Stopping = false;
	// Main thread only.
	std::deque<std::shared_ptr<SEntry>> m_Pending;
	std::unordered_map<int32_t, std::size_t> m_PendingByAccount;
};
