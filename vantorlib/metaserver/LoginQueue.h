// The logins the lobby server is working on, in the order they arrived. Each reads its user's row at
// once; the password is compared on a worker thread, since a slow hash must hold up no other client;
// each login is finished on the main thread, in arrival order, and answered there.
#pragma once

#include "metaserver/LobbyPasswords.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CMetaserverDatabase;

// The results of a login as the client is told them.
enum ELoginResult : int
{
	LOGIN_DATABASE_FAILURE = 0,
	LOGIN_DONE = 1,
	LOGIN_WRONG_PASSWORD = 2,
	LOGIN_UNKNOWN_USER = 3,
	LOGIN_BANNED = 5,
	LOGIN_ALREADY_IN = 6,
};

class CLoginQueue
{
public:
	// Logins beyond this many at once are answered with a database failure at once.
	static constexpr std::size_t MAX_PENDING = 4096;

	struct SLogin
	{
		std::string name;
		// The MD5 digest the client sent.
		std::string digest;
		uint32_t host = 0;
		uint16_t port = 0;
		// The connection the login came over; 0 for one that has none.
		int32_t machine = 0;
		// Called on the main thread with the result and the user's database id (0 unless logged in).
		std::function<void(int result, int32_t userId)> answer;
	};

	// Worker threads start with the first password to compare.
	explicit CLoginQueue(CLobbyPasswords::SCost cost, unsigned workers = DefaultWorkerCount());
	// Lets the running comparisons end; logins not finished are not answered.
	~CLoginQueue();
	CLoginQueue(const CLoginQueue&) = delete;
	CLoginQueue& operator=(const CLoginQueue&) = delete;

	// Main thread. A second login from a connection whose first is still being checked is dropped.
	void Start(SLogin login);
	// Main thread: finishes and answers the logins from the oldest on, up to the first whose password
	// is still being compared.
	void FinishReady();
	// Main thread: waits for every comparison, then finishes every login.
	void FinishAll();
	std::size_t GetPendingCount() const { return m_Pending.size(); }

	// One worker a core, at most four: each hash takes its own memory.
	static unsigned DefaultWorkerCount();

private:
	struct SEntry;
	struct SUserRow;

	void StartWorkers();
	void RunWorker();
	bool HasPendingFrom(int32_t machine) const;
	// Reads the user's row; the result when it decides the login, -1 when the password does.
	static int ReadUserRow(CMetaserverDatabase& database, const std::string& name, SUserRow& row);
	void Finish(SEntry& entry);
	int Complete(SEntry& entry, int32_t& userId);
	static void StoreNewHash(CMetaserverDatabase& database, int32_t userId, const std::string& hash);

	CLobbyPasswords m_Passwords;
	unsigned m_WorkerCount;
	std::vector<std::thread> m_Workers;
	std::mutex m_Mutex;
	std::condition_variable m_WorkWaiting;
	std::condition_variable m_WorkDone;
	std::deque<std::shared_ptr<SEntry>> m_Work;
	bool m_Stopping = false;
	// Main thread only.
	std::deque<std::shared_ptr<SEntry>> m_Pending;
};
