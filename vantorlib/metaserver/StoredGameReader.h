// The lobby server's reads of stored games: on a thread of their own, over a connection of their own to the
// lobby's database, so that no fetch of a large game holds up the main loop and another user's chat. Each
// account's fetches wait in the order they came, and the accounts take turns in a round: the reader reads the
// fetch of the first account in the round whose fetch fits what the server may send now, and that account goes
// to the back. A fetch that does not fit keeps its place and holds up no other, until it has been passed over by
// as much as half the server's budget while the server lacked its cost: then it takes what the server has, reserve
// and all, and holds up those behind it until it fits, so that a large fetch is never passed over for ever. Only what the account itself may not be sent,
// or a full queue, refuses a fetch as busy. What the accounts may still be sent is spent here, by the reading
// thread alone. A database that cannot be opened twice (one in memory) is read on the main thread.
#pragma once

#include "metaserver/SendBudgets.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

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
	// The bytes the waiting fetches may hold; fetches beyond are refused as busy.
	static constexpr std::size_t MAX_PENDING_BYTES = 32 * 1024 * 1024;
	// The bytes of games read and not answered yet at which reading pauses until the main thread answers them.
	static constexpr std::size_t MAX_READ_BYTES = 32 * 1024 * 1024;
	// The bytes of fetches read past a fetch whose cost the server lacked, beyond which it takes what the server
	// has, reserve and all, and holds up those behind it until it fits.
	static constexpr uint64_t MAX_PASSED_BYTES = CSendBudgets::SERVER_SIZE / 2;
	// The bytes of games read that one round of the main loop answers (the first whatever its size); the rest wait
	// for the next round, so that the users' chat and logins go on between the answers of large games.
	static constexpr std::size_t ANSWER_BYTES_PER_ROUND = 1024 * 1024;
	// How often the reader looks again while no fetch fits what the server may send.
	static constexpr std::chrono::milliseconds BUDGET_WAIT{20};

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
	// Main thread: answers the fetches read, each account's in the order they came, up to ANSWER_BYTES_PER_ROUND;
	// without a connection of its own, first reads the waiting fetches by turns as the reading thread would, until
	// none fits or the games read are as many bytes as a round answers.
	void FinishReady();
	// Main thread: the fetches not answered yet.
	std::size_t GetPendingCount() const { return m_PendingCount; }
	// The fetches waiting for the budgets, once the reader found at the budgets' present time that it may read
	// none of them; 0 while it may still read one.
	std::size_t GetWaitingCount() const;
	// Main thread, before the first fetch: the budgets start anew, refilling by that clock (a test holds it still).
	void SetBudgetClock(CSendBudgets::Clock clock);

private:
	struct SEntry;
	// An account's fetches, in the order they came, and its place in the round.
	struct SAccountWork
	{
		std::deque<std::shared_ptr<SEntry>> fetches;
		std::list<int32_t>::iterator turn;
	};

	void RunWorker();
	// Under the lock: the next fetch to read, staying in its place until it is read whole; null when none may be
	// read before the budgets refill. The fetches it passes over whose cost the server lacks are noted, to count
	// what it pays.
	std::shared_ptr<SEntry> NextWork();
	// Under the lock: whether a fetch may be read now: one waits, and the games read are not too many to answer.
	bool MayRead() const;
	// Under the lock: no fetch may be read now; noted with the time when they wait for the budgets.
	void NoteNothingToRead();
	// Reads the fetch through the database (none: it fails), on the reading thread or on the main one without
	// it; a fetch read whole leaves its place for the answers, its account going to the back of the round.
	void Read(const std::shared_ptr<SEntry>& entry, CMetaserverDatabase* database);
	// Main thread, without a reading thread: reads the waiting fetches, by turns, on the installed database.
	void ReadHere();
	// The places of the waiting fetches the account may hold now.
	std::size_t GetShare(int32_t account) const;

	std::unique_ptr<CMetaserverDatabase> m_Database;
	std::thread m_Worker;
	// Spent by whichever thread reads; only one does.
	CSendBudgets m_Budgets;
	mutable std::mutex m_Mutex;
	// Work came, reading may go on, or the reader stops.
	std::condition_variable m_WorkWaiting;
	// The fetches to read, by account; under the lock.
	std::map<int32_t, SAccountWork> m_Work;
	// The accounts with fetches waiting, in their turns; under the lock.
	std::list<int32_t> m_Round;
	// The fetches the one being read passed over while the server lacked their cost; by whichever thread reads.
	std::vector<std::shared_ptr<SEntry>> m_PassedOver;
	// The reader found no fetch it may read, at that time of the budgets' clock; under the lock.
	bool m_WaitsForBudgets = false;
	CTokenBucket::Clock::time_point m_WaitsSince;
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
