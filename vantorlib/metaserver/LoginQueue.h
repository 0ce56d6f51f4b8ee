// The logins the lobby server is working on, in the order they arrived. Each reads its user's row when
// it starts; the password is compared on a worker thread, since a slow hash must hold up no other
// client; each login is finished on the main thread, in arrival order, and answered there.
//
// Guessing is made slow: an address or an account with `loginfailures` failed logins within ten
// minutes waits a second after its latest failure, twice as long with each failure more, at most a
// minute, and only one of its logins is checked at a time; one account's logins are checked one at
// a time in any case. Each failure is logged with its address and account. What waits is bounded
// per address, per account and in all; a login whose connection was lost is dropped before its
// password is compared.
#pragma once

#include "metaserver/LobbyPasswords.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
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

// The kind of user (ELobbyUserType) a login tells the client and the server keeps for him: "admin"
// an administrator, "kestrun" the game's staff, any other account an ordinary user.
int ReadLoginUserType(int32_t userId);

class CLoginQueue
{
public:
	using Clock = std::chrono::steady_clock;

	// Logins beyond this many at once are answered with a database failure at once.
	static constexpr std::size_t MAX_PENDING = 4096;
	// The same for the logins of one address, and for those that wait on one slowed address or account.
	static constexpr std::size_t MAX_PENDING_PER_ADDRESS = 16;
	static constexpr std::size_t MAX_WAITING_PER_KEY = 8;
	// Failures older than this no longer count.
	static constexpr std::chrono::seconds FAILURE_WINDOW{600};
	// The longest wait after a failure.
	static constexpr std::chrono::seconds LONGEST_WAIT{60};
	// The default of failures that are let pass before logins wait.
	static constexpr int DEFAULT_FAILURE_LIMIT = 5;
	// The addresses and accounts whose failures are remembered at most; the oldest are forgotten first.
	static constexpr std::size_t MAX_FAILURE_RECORDS = 65536;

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
	explicit CLoginQueue(CLobbyPasswords::SCost cost, unsigned workers = DefaultWorkerCount(), int failureLimit = DEFAULT_FAILURE_LIMIT);
	// Lets the running comparisons end; logins not finished are not answered.
	~CLoginQueue();
	CLoginQueue(const CLoginQueue&) = delete;
	CLoginQueue& operator=(const CLoginQueue&) = delete;

	// Main thread. A second login from a connection whose first is still being checked is dropped.
	void Start(SLogin login);
	// Main thread: starts the waiting logins whose wait is over, then finishes and answers the logins
	// from the oldest on, up to the first whose password is still being compared; logins that wait hold
	// up none behind them.
	void FinishReady();
	// Main thread: the connection was lost; its logins are dropped unanswered, their passwords not compared.
	void DropMachine(int32_t machine);
	// Main thread: waits for every comparison, then finishes every login.
	void FinishAll();
	std::size_t GetPendingCount() const { return m_Pending.size(); }
	// Logins still to be started after a wait.
	std::size_t GetWaitingCount() const;

	// How long an address or account with that many recent failures waits after its latest, when
	// the limit of failures is let pass; zero below the limit.
	static Clock::duration FailureWait(std::size_t failures, int limit);

	// One worker a core, at most four: each hash takes its own memory.
	static unsigned DefaultWorkerCount();

private:
	struct SEntry;
	struct SUserRow;
	// The recent failures of one address or account, oldest first, and its logins under way.
	struct SFailures
	{
		std::vector<Clock::time_point> times;
		std::size_t checking = 0;
	};

	// The keys of the login's address and account in the failure records.
	static std::string AddressKey(uint32_t host);
	static std::string AccountKey(const std::string& name);
	// When a login of the key may start; now or earlier when nothing holds it.
	Clock::time_point ReadyTime(const std::string& key, Clock::time_point now);
	bool IsSlowed(const std::string& key, Clock::time_point now);
	std::size_t CountWaitingOn(const std::string& key) const;
	void RecordFailure(const std::string& key, Clock::time_point now);
	void ForgetOldFailures(Clock::time_point now);
	// Reads the row and hands the password to the workers, or decides at once.
	void Begin(const std::shared_ptr<SEntry>& entry);
	void EndChecking(SEntry& entry);
	void StartWorkers();
	void RunWorker();
	bool HasPendingFrom(int32_t machine) const;
	std::size_t CountPendingFrom(uint32_t host) const;
	// Reads the user's row; the result when it decides the login, -1 when the password does.
	static int ReadUserRow(CMetaserverDatabase& database, const std::string& name, SUserRow& row);
	void Finish(SEntry& entry);
	// Counts the failed login against its address (and account, when it has one) and logs it.
	void NoteFailure(const SEntry& entry, int result);
	int Complete(SEntry& entry, int32_t& userId);
	static void StoreNewHash(CMetaserverDatabase& database, int32_t userId, const std::string& hash);

	CLobbyPasswords m_Passwords;
	unsigned m_WorkerCount;
	int m_FailureLimit;
	std::vector<std::thread> m_Workers;
	std::mutex m_Mutex;
	std::condition_variable m_WorkWaiting;
	std::condition_variable m_WorkDone;
	std::deque<std::shared_ptr<SEntry>> m_Work;
	bool m_Stopping = false;
	// Main thread only.
	std::deque<std::shared_ptr<SEntry>> m_Pending;
	std::unordered_map<std::string, SFailures> m_Failures;
	Clock::time_point m_NextForget{};
};
