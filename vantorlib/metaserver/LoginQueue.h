// The logins the lobby server is working on. Each reads its user's row when it starts; the password is
// compared on a worker thread, since a slow hash must hold up no other client; each login is answered
// on the main thread as soon as it is decided, after the earlier logins of its account.
//
// Guessing is made slow without locking an account's owner out (ADMISSION.md beside the lobby server
// tells the whole model). An address with `loginfailures` failed logins within ten minutes is slowed:
// it waits a second after its latest failure, twice as long with each failure more, at most a minute,
// and only one of its logins is checked at a time; its network (an IPv4 /24) is slowed the same way
// after four times as many, except for addresses that logged in to the account before. An account's
// failures slow only the logins from addresses, or networks, that failed on that account themselves. A
// login that shows a device key the server handed out for its account at an earlier login is the
// owner's: no slow-down applies to it, and the key is forgotten at its first wrong password.
//
// A login is either under way until it is answered, keeping its connection's place all that while, or
// refused and answered at once, holding nothing. Logins under way are bounded in all and per network
// (SAdmissionLimits), the strangers' also from failing addresses and per account (an equal share); the
// owners' logins (device keys, and addresses that logged in to the account) are bounded apart from the
// strangers', and never by their network, and an owner's login takes its account's check from a
// stranger's comparison that no worker has taken yet. One account's logins are checked one at
// a time, in two lanes: the owner's, which go first and hold 8 places, and the strangers', which hold 64;
// a login that finds its lane full is refused as crowded unless it goes before one that waits, which is
// refused instead. No login is under way longer than 30 seconds from its arrival: then it is refused as
// crowded, whether it waits for its account, for a worker, or for its comparison's end. A refusal for
// crowding counts as a failure of its address and network only when the address had another login under
// way. The workers take the owner's lane's comparisons, and the comparison an owner's login waits for,
// before the strangers', and the strangers' from addresses with fewer failures first. Failed and refused
// logins are logged with their address, a few lines an address a minute. A login whose connection was
// lost is dropped before its password is compared, and counts as failed when it was lost while its
// password was checked.
#pragma once

#include "metaserver/LobbyPasswords.h"
#include "metaserver/LoginDeviceKeys.h"
#include "metaserver/LoginQueueLog.h"
#include "network/AdmissionLimits.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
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
	// Refused by the slow-down after failed logins; the answer carries the seconds to wait.
	LOGIN_SLOWED = 7,
	// Refused because too many logins wait for the account at once, or it waited too long; a failure of
	// the address.
	LOGIN_CROWDED = 8,
};

// The kind of user (ELobbyUserType) a login tells the client and the server keeps for him: "admin"
// an administrator, "kestrun" the game's staff, any other account an ordinary user.
int ReadLoginUserType(int32_t userId);

class CLoginQueue
{
public:
	using Clock = std::chrono::steady_clock;

	// Logins of the owner's lane (a device key of the account, or an address that logged in to it) that
	// wait for another check of the account; one more is refused as crowded, unless it goes before one of them.
	static constexpr std::size_t MAX_WAITING_KNOWN = 8;
	// The same for the strangers' lane: more than the guesses a few dozen networks keep outstanding, so
	// that an owner on a new device waits his turn rather than being refused.
	static constexpr std::size_t MAX_WAITING_STRANGERS = 64;
	// The bounds of logins under way unless the server sets its own: those of the default places.
	static constexpr std::size_t DEFAULT_LOGIN_PLACES = 1024;
	// A login not answered this long after its arrival is refused as crowded.
	static constexpr std::chrono::seconds LONGEST_LOGIN_WAIT{30};
	// A network is slowed after this many times the failures of an address.
	static constexpr int NETWORK_FAILURE_FACTOR = 4;
	// Failures older than this no longer count.
	static constexpr std::chrono::seconds FAILURE_WINDOW{600};
	// The longest wait after a failure.
	static constexpr std::chrono::seconds LONGEST_WAIT{60};
	// The failures a key keeps beyond its own limit: by then its wait is the longest.
	static constexpr std::size_t KEPT_PAST_LIMIT = 8;
	// The default of failures that are let pass before logins wait.
	static constexpr int DEFAULT_FAILURE_LIMIT = 5;
	// The addresses and accounts whose failures are remembered at most; the oldest are forgotten first.
	static constexpr std::size_t MAX_FAILURE_RECORDS = 65536;
	// The addresses remembered as having logged in to an account, at most; the oldest are forgotten first.
	static constexpr std::size_t MAX_KNOWN_ADDRESSES = 65536;

	struct SLogin
	{
		std::string name;
		// The MD5 digest the client sent.
		std::string digest;
		uint32_t host = 0;
		uint16_t port = 0;
		// The connection the login came over; 0 for one that has none.
		int32_t machine = 0;
		// Called on the main thread with the result, the user's database id (0 unless logged in) and,
		// for LOGIN_SLOWED, the seconds to wait.
		std::function<void(int result, int32_t userId, int retrySeconds)> answer;
		// The device key the client showed; empty for none.
		std::string deviceKey{};
		// Called on the main thread, before the answer, with the new device key of a login that succeeded.
		std::function<void(const std::string& key)> keyIssued{};
	};
	// Where the queue reads the time; the steady clock's unless a test sets another.
	using TimeSource = std::function<Clock::time_point()>;

	// Worker threads start with the first password to compare; with no workers the caller compares
	// (TakeComparison, RunComparison).
	explicit CLoginQueue(CLobbyPasswords::SCost cost, unsigned workers = DefaultWorkerCount(), int failureLimit = DEFAULT_FAILURE_LIMIT);
	// Lets the running comparisons end; logins not finished are not answered.
	~CLoginQueue();
	CLoginQueue(const CLoginQueue&) = delete;
	CLoginQueue& operator=(const CLoginQueue&) = delete;

	// Main thread. A second login from a connection whose first is under way is refused at once with a
	// database failure.
	void Start(SLogin login);
	// Main thread: refuses the logins under way for LONGEST_LOGIN_WAIT, starts, for each account whose
	// check is over, the best of the logins waiting for it, then answers the started logins in the order
	// they started, up to the first whose password is still being compared; logins that wait hold up none.
	void FinishReady();
	// Main thread: the connection was lost; its logins are dropped unanswered, their passwords not compared.
	void DropMachine(int32_t machine);
	// Main thread: waits for every comparison, then finishes every login.
	void FinishAll();
	// The bounds of logins under way.
	void SetLimits(const SAdmissionLimits& limits) { m_Limits = limits; }
	const SAdmissionLimits& GetLimits() const { return m_Limits; }
	// Logins not finished: under way, or answered while their comparison still runs.
	std::size_t GetPendingCount() const { return m_Pending.size(); }
	// A login of the connection is under way: not answered yet. Its connection keeps its place meanwhile.
	bool HasLoginUnderWay(int32_t machine) const { return machine != 0 && m_UnderWayByMachine.count(machine) != 0; }
	// The logins under way: in all, the strangers' in all and of the host's network, the owners'.
	std::size_t GetUnderWayCount() const { return m_StrangersUnderWay + m_OwnersUnderWay; }
	std::size_t GetStrangersUnderWay() const { return m_StrangersUnderWay; }
	std::size_t GetStrangersUnderWayOf(uint32_t host) const;
	// The strangers' logins under way for the account, and the most an account may have now: an equal
	// share of the strangers' bound with one account more than those that have any.
	std::size_t GetStrangersUnderWayFor(const std::string& name) const;
	std::size_t GetStrangersShare() const;
	std::size_t GetOwnersUnderWay() const { return m_OwnersUnderWay; }
	// The strangers' logins under way from addresses or networks with failures lately.
	std::size_t GetFailingUnderWay() const { return m_FailingUnderWay; }
	// What one login under way is doing, for the checks of the whole admission.
	struct SUnderWay
	{
		int32_t machine = 0;
		uint32_t host = 0;
		std::string name;
		bool owner = false;
		bool waiting = false;
		Clock::time_point since{};
	};
	std::vector<SUnderWay> ListUnderWay() const;
	// With no worker threads: takes the comparison a worker would take next; its login's number, 0 for none.
	uint64_t TakeComparison();
	// With no worker threads: compares the taken login's password on this thread.
	void RunComparison(uint64_t login);
	// Logins still to be started once their account's check is over.
	std::size_t GetWaitingCount() const;
	void SetTimeSource(TimeSource source) { m_Now = std::move(source); }
	CLoginDeviceKeys& GetDeviceKeys() { return m_DeviceKeys; }

	// How long an address or account with that many recent failures waits after its latest, when
	// the limit of failures is let pass; zero below the limit.
	static Clock::duration FailureWait(std::size_t failures, int limit);

	// One worker a core, at most four: each hash takes its own memory.
	static unsigned DefaultWorkerCount();

private:
	struct SEntry;
	struct SUserRow;
	// The recent failures of one address, account, or account at one address, oldest first, and its
	// logins under way.
	struct SFailures
	{
		std::vector<Clock::time_point> times;
		// Logins counted against the key and not answered yet: of an address all, of an account
		// those its failures slow.
		std::size_t underWay = 0;
		// Of an account: its login whose password is read or compared now.
		std::size_t checking = 0;
		// Its place in the order of the records, by their latest failure or making, and that time.
		std::list<std::string>::iterator order;
		Clock::time_point touched{};
	};

	// The keys of the login's address, network, account, and account at that address and network in the
	// failure records.
	static std::string AddressKey(uint32_t host);
	static std::string NetworkKey(uint32_t host);
	static std::string AccountKey(const std::string& name);
	static std::string PairKey(uint32_t host, const std::string& name);
	static std::string NetworkPairKey(uint32_t host, const std::string& name);
	// The record's failures within the window, the older ones dropped; 0 without a record.
	std::size_t CountRecentFailures(const std::string& key, Clock::time_point now);
	// The whole seconds a new login of the key waits once the limit of failures is let pass, at least 1;
	// 0 when it need not.
	int WaitingSeconds(const std::string& key, Clock::time_point now, int limit);
	// The failures the key lets pass: a network's are NETWORK_FAILURE_FACTOR times an address's.
	int FailureLimitOf(const std::string& key) const;
	// The same for the login: its address's and network's wait, and its account's when it failed on it.
	int WaitingSecondsFor(const SEntry& entry, Clock::time_point now);
	// Its address failed on its account lately, or its network did and the address never logged in to it.
	bool FailedOnAccount(const SEntry& entry, Clock::time_point now);
	// Remembers that the login's address logged in to its account.
	void RememberLogin(const SEntry& entry);
	void RecordFailure(const std::string& key, Clock::time_point now);
	// The record of the key, made when there is none; the oldest idle record goes when the table is full.
	std::unordered_map<std::string, SFailures>::iterator FindOrMakeRecord(const std::string& key, Clock::time_point now);
	void EraseRecord(std::unordered_map<std::string, SFailures>::iterator record);
	void ForgetOldFailures(Clock::time_point now);
	// Why the login may not be under way now (too many under way), or null.
	const char* FindUnderWayBound(const SEntry& entry) const;
	// Counts the login against its keys and as under way, then starts it or lets it wait for its account.
	void Admit(const std::shared_ptr<SEntry>& entry, Clock::time_point now);
	// Counts the login among the logins under way in all (true) or no more (false).
	void CountInTotals(SEntry& entry, bool counted);
	// Counts one more (true) or one less (false) for the key; a count of none goes.
	template <class Key>
	static void CountIn(std::unordered_map<Key, std::size_t>& counts, const Key& key, bool counted);
	// Holds its connection's place (true) or no more (false).
	void HoldPlace(SEntry& entry, bool held);
	// Lets the login wait for its account's check, or starts an owner's in place of a stranger's
	// comparison that no worker has taken yet.
	void Hold(const std::shared_ptr<SEntry>& entry, Clock::time_point now);
	// When too many wait in the login's lane, the one of them that would start last is refused.
	void BoundLane(const SEntry& entry, Clock::time_point now);
	// Hands the comparison to the workers: the owner's lane first, then the addresses with fewer failures.
	void QueueComparison(const std::shared_ptr<SEntry>& entry);
	// Puts the comparison among the workers' in its rank's place, the last of its rank; under the lock.
	void InsertWork(const std::shared_ptr<SEntry>& entry);
	// The account's comparison that waits for a worker, if any, goes first: an owner's login waits for it.
	void HurryCheckOf(const std::string& accountKey);
	// Takes the login's comparison back from the workers if none has taken it yet.
	bool WithdrawComparison(const SEntry& entry);
	// When no worker has taken the comparison of a stranger's login for the owner's account yet, that
	// login waits again and the account is free for the owner's; false when it is not so.
	bool TakeCheckFromStranger(const SEntry& owner, Clock::time_point now);
	// Refuses as crowded the logins under way too long.
	void RefuseLongWaits(Clock::time_point now);
	// Answers the login at once with the refusal (with the seconds to wait when slowed), its counts given
	// back; a refusal for crowding counts as a failure of its address and network when the address has
	// another login under way. What logs the refusal says why.
	void Refuse(SEntry& entry, int result, int retrySeconds, const std::string& why, Clock::time_point now);
	// Gives back what the login counted against its keys.
	void Release(SEntry& entry);
	// A record without failures or logins under way goes.
	void ForgetIfIdle(std::unordered_map<std::string, SFailures>::iterator record);
	// Reads the row and hands the password to the workers, or decides at once.
	void Begin(const std::shared_ptr<SEntry>& entry);
	void EndChecking(SEntry& entry);
	// For each account without a check, the best login waiting for it starts.
	void StartWaiting();
	void StartWorkers();
	void RunWorker();
	// Compares the login's password, on a worker or the caller's thread.
	void Compare(SEntry& entry);
	// Reads the user's row; the result when it decides the login, -1 when the password does.
	static int ReadUserRow(CMetaserverDatabase& database, const std::string& name, SUserRow& row);
	void Finish(SEntry& entry);
	// Calls the login's answer, once.
	void Answer(SEntry& entry, int result, int32_t userId);
	// Counts the failed login against its address and network (and account, when it has one) and logs
	// it, with the reason.
	void NoteFailure(const SEntry& entry, int result, const char* reason);
	// A login whose connection was lost after its check began counts as failed unless it was right.
	void NoteDropped(const SEntry& entry);
	int Complete(SEntry& entry, int32_t& userId);
	static void StoreNewHash(CMetaserverDatabase& database, int32_t userId, const std::string& hash);
	Clock::time_point Now() const { return m_Now(); }

	CLobbyPasswords m_Passwords;
	unsigned m_WorkerCount;
	int m_FailureLimit;
	std::vector<std::thread> m_Workers;
	std::mutex m_Mutex;
	std::condition_variable m_WorkWaiting;
	std::condition_variable m_WorkDone;
	std::deque<std::shared_ptr<SEntry>> m_Work;
	bool m_Stopping = false;
	// Main thread only. Every login not finished, in arrival order, and those decided or under check,
	// in the order they started.
	std::deque<std::shared_ptr<SEntry>> m_Pending;
	std::deque<std::shared_ptr<SEntry>> m_Started;
	// The logins under way of each connection; the logins not finished in all, and the strangers' of each network and account.
	std::unordered_map<int32_t, std::size_t> m_UnderWayByMachine;
	// The logins under way of each address.
	std::unordered_map<uint32_t, std::size_t> m_HoldingByHost;
	std::size_t m_StrangersUnderWay = 0;
	std::size_t m_OwnersUnderWay = 0;
	std::size_t m_FailingUnderWay = 0;
	std::unordered_map<uint32_t, std::size_t> m_StrangersByNetwork;
	std::unordered_map<std::string, std::size_t> m_StrangersByAccount;
	SAdmissionLimits m_Limits = SAdmissionLimits::For(DEFAULT_LOGIN_PLACES);
	// The failure records, and their keys from the one with the oldest latest failure (or making) on.
	std::unordered_map<std::string, SFailures> m_Failures;
	std::list<std::string> m_FailureOrder;
	// The addresses that logged in to each account, by the pair's key, the latest first.
	std::list<std::string> m_LoggedInOrder;
	std::unordered_map<std::string, std::list<std::string>::iterator> m_LoggedInFrom;
	// With no worker threads: the comparisons taken, by their logins' numbers.
	std::unordered_map<uint64_t, std::shared_ptr<SEntry>> m_Taken;
	Clock::time_point m_NextForget{};
	CLoginQueueLog m_Log;
	CLoginDeviceKeys m_DeviceKeys;
	TimeSource m_Now = [] { return Clock::now(); };
	// The logins that arrived so far, for the order of those that wait.
	uint64_t m_Arrivals = 0;
};
