// The lobby server's reads of stored games: on a thread of their own, over a connection of their own to the
// lobby's database, so that no fetch of a large game holds up the main loop and another user's chat. The reads
// take turns by account: the next read is of the account that fetched least lately, so that those who fetch
// much wait behind those who fetch little, and each account's fetches are read and answered in the order they
// came. What the accounts may still be sent is spent here, by the reading thread alone. A database that cannot
// be opened twice (one in memory) is read on the main thread.
#pragma once

#include "metaserver/SendBudgets.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

class CMetaserverDatabase;
class CStoredGameRequest;

class CStoredGameReader
{
public:
	// The fetches that may wait at once, of one account and in all; those beyond are refused as busy. While
	// other accounts' fetches wait, an account may hold only his share of the places, so that one more
	// account always finds room.
	static constexpr std::size_t MAX_PENDING_PER_ACCOUNT = 256;
	static constexpr std::size_t MAX_PENDING = 4096;
	// The bytes the waiting fetches and the games read for them may hold; fetches beyond are refused as busy.
	static constexpr std::size_t MAX_PENDING_BYTES = 32 * 1024 * 1024;

	CStoredGameReader();
	// Lets the running read end; fetches not answered yet stay unanswered.
	~CStoredGameReader();
	CStoredGameReader(const CStoredGameReader&) = delete;
	CStoredGameReader& operator=(const CStoredGameReader&) = delete;

	// Main thread: the reads go to a connection of their own to that database, on their own thread. Throws
	// CDatabaseException when the connection cannot be had.
	void Open(CMetaserverDatabase& database);
	// Main thread: the checked user's fetch, for his account; false, keeping nothing, when he has as many
	// fetches waiting as his share, or the server as many fetches or bytes as may wait. Without a connection
	// of its own, throws CDatabaseException when no database is installed.
	bool Start(std::unique_ptr<CStoredGameRequest> fetch, int32_t account);
	// Main thread: answers the fetches read, each account's in the order they came; without a connection of its
	// own, reads the fetches that came first, by turns as the reading thread would.
	void FinishReady();
	// Main thread: the fetches not answered yet.
	std::size_t GetPendingCount() const { return m_PendingCount; }
	// Main thread, before the first fetch: the budgets start anew, refilling by that clock (a test holds it still).
	void SetBudgetClock(CSendBudgets::Clock clock);

private:
	struct SEntry;

	void RunWorker();
	// Reading thread, under the lock: the next fetch to read, of the account that fetched least lately.
	std::shared_ptr<SEntry> TakeNextWork();
	// Reads the fetch through the database: on the reading thread, or on the main one without it.
	void Read(const std::shared_ptr<SEntry>& entry, CMetaserverDatabase& database);
	// Main thread, without a reading thread: reads every waiting fetch, by turns, on the installed database.
	void ReadHere();
	// The places of the waiting fetches the account may hold now.
	std::size_t GetShare(int32_t account) const;

	std::unique_ptr<CMetaserverDatabase> m_Database;
	std::thread m_Worker;
	// Spent by whichever thread reads; only one does.
	CSendBudgets m_Budgets;
	std::mutex m_Mutex;
	std::condition_variable m_WorkWaiting;
	// The fetches to read, by account, each account's in the order they came; under the lock.
	std::map<int32_t, std::deque<std::shared_ptr<SEntry>>> m_Work;
	// The fetches read, to answer; under the lock.
	std::deque<std::shared_ptr<SEntry>> m_Done;
	bool m_Stopping = false;
	// The bytes of the games read and not answered yet.
	std::atomic<std::size_t> m_ReadBytes{0};
	// Main thread only.
	std::size_t m_PendingCount = 0;
	std::size_t m_PendingBytes = 0;
	std::unordered_map<int32_t, std::size_t> m_PendingByAccount;
};
