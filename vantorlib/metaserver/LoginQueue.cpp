#include "metaserver/LoginQueue.h"

#include "core/Log.h"
#include "metaserver/LobbyUserInfo.h"
#include "metaserver/LobbyText.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverCommand.h"
#include "metaserver/MetaserverDatabase.h"
#include "metaserver/MetaserverUser.h"
#include "network/TcpSocket.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iterator>
#include <unordered_set>
#include <utility>

// One login: what arrived, and what its check found.
struct CLoginQueue::SEntry
{
	SLogin login;
	// Decided when the row was read; -1 while the password decides.
	int early = -1;
	// The password column and salt the comparison ran on.
	std::string column;
	std::string salt;
	bool defaultGame = true;
	// Written by the worker before it sets done.
	CLobbyPasswords::EMatch match = CLobbyPasswords::MATCH_WRONG;
	std::string newHash;
	std::atomic<bool> done{false};
	// Set on the main thread when the connection is lost; it is then finished unanswered.
	std::atomic<bool> cancelled{false};
	// Main thread only. The seconds to wait, told with LOGIN_SLOWED.
	int retrySeconds = 0;
	// Waiting for its account's check; its account's check; counted among its keys' logins under way.
	bool waiting = false;
	bool checking = false;
	bool counted = false;
	bool finished = false;
	// Counted among the logins under way in all until it is finished; its connection's place held until
	// it is answered; answered.
	bool inTotals = false;
	bool holdsPlace = false;
	bool answered = false;
	// Its row was read or its result decided: lost now, it counts as failed unless it was right.
	bool begun = false;
	// Its address failed on its account lately: the account's failures slow it.
	bool pairFailed = false;
	// Its address logged in to its account before; it showed a device key of its account; an owner's
	// login waits for its comparison.
	bool knownAddress = false;
	bool keyHolder = false;
	bool hurried = false;
	// When it arrived.
	Clock::time_point since{};
	// What orders the logins waiting for one account: the owner's lane first, then the cleaner address
	// and network, then the older.
	std::size_t addressFailures = 0;
	uint64_t arrival = 0;
	std::string addressKey;
	std::string networkKey;
	std::string accountKey;
	std::string pairKey;
	std::string networkPairKey;

	// True when this login starts before the other.
	bool GoesBefore(const SEntry& other) const
	{
		if (IsKnown() != other.IsKnown())
			return IsKnown();
		if (pairFailed != other.pairFailed)
			return !pairFailed;
		if (addressFailures != other.addressFailures)
			return addressFailures < other.addressFailures;
		return arrival < other.arrival;
	}

	// It waits in the owner's lane.
	bool IsKnown() const { return knownAddress || keyHolder; }
	// What orders the comparisons for the workers: the owner's lane's, and those an owner's login waits
	// for, first in the order they came; then the strangers' from addresses with fewer failures, the older first.
	std::pair<bool, std::size_t> WorkRank() const
	{
		const bool owners = IsKnown() || hurried;
		return {!owners, owners ? 0 : addressFailures};
	}
	bool IsDone() const { return early >= 0 || done.load(std::memory_order_acquire); }
};

// The columns of a user's row that the login reads, from either user table.
struct CLoginQueue::SUserRow
{
	int32_t id = 0;
	std::string column;
	std::string salt;
};

namespace
{
	// The first character of a failure record's key: an address's, an account's, or an account's at one address.
	constexpr char ADDRESS_KEY_MARK = 'a';
	constexpr char NETWORK_KEY_MARK = 'n';
	constexpr char ACCOUNT_KEY_MARK = 'u';
	constexpr char PAIR_KEY_MARK = 'p';
	constexpr char NETWORK_PAIR_KEY_MARK = 'q';

	// The account as the log names it: a name no account may have is not written.
	std::string LoginAccountText(const std::string& name)
	{
		return IsValidLobbyUserName(name) ? name : std::string("(no valid name)");
	}
}

int ReadLoginUserType(int32_t userId)
{
	try
	{
		CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
		const std::string type =
			database.Query(database.IsDefaultGame() ? STATEMENT_USER_TYPE_BY_ID : STATEMENT_GAME_USER_TYPE_BY_ID, {userId}).GetCell(0, 0);
		if (type == "admin")
			return LOBBY_USER_ADMINISTRATOR;
		return type == "kestrun" ? LOBBY_USER_STAFF : LOBBY_USER_ORDINARY;
	}
	catch (const CDatabaseException&)
	{
		CLog("metaservercommands", __LINE__, LOG_METASERVER) << "Error: failed to get usertype for user id: " << userId << std::endl;
		return LOBBY_USER_ORDINARY;
	}
}

CLoginQueue::CLoginQueue(CLobbyPasswords::SCost cost, unsigned workers, int failureLimit)
	: m_Passwords(cost)
	, m_WorkerCount(workers)
	, m_FailureLimit(std::max(1, failureLimit))
{
}

CLoginQueue::~CLoginQueue()
{
	m_Log.FlushAll();
	{
		std::lock_guard<std::mutex> lock(m_Mutex);
		m_Stopping = true;
	}
	m_WorkWaiting.notify_all();
	for (std::thread& worker : m_Workers)
		worker.join();
}

unsigned CLoginQueue::DefaultWorkerCount()
{
	return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

void CLoginQueue::StartWorkers()
{
	if (!m_Workers.empty())
		return;
	for (unsigned i = 0; i < m_WorkerCount; ++i)
		m_Workers.emplace_back([this] { RunWorker(); });
}

void CLoginQueue::RunWorker()
{
	for (;;)
	{
		std::shared_ptr<SEntry> entry;
		{
			std::unique_lock<std::mutex> lock(m_Mutex);
			m_WorkWaiting.wait(lock, [this] { return m_Stopping || !m_Work.empty(); });
			if (m_Stopping)
				return;
			entry = std::move(m_Work.front());
			m_Work.pop_front();
		}
		Compare(*entry);
		m_WorkDone.notify_all();
	}
}

void CLoginQueue::Compare(SEntry& entry)
{
	const std::string& digest = entry.login.digest;
	// A login whose connection was lost is compared still: a guess counts, answered or not.
	entry.match = m_Passwords.Match(entry.column, digest, entry.salt, entry.defaultGame);
	if (entry.match == CLobbyPasswords::MATCH_RIGHT_REHASH)
	{
		try
		{
			entry.newHash = m_Passwords.Hash(digest);
		}
		catch (const CDatabaseException&)
		{
			// The column keeps its older form until a later login.
		}
	}
	std::lock_guard<std::mutex> lock(m_Mutex);
	entry.done.store(true, std::memory_order_release);
}

uint64_t CLoginQueue::TakeComparison()
{
	std::shared_ptr<SEntry> entry;
	{
		std::lock_guard<std::mutex> lock(m_Mutex);
		if (m_Work.empty())
			return 0;
		entry = std::move(m_Work.front());
		m_Work.pop_front();
	}
	m_Taken[entry->arrival] = entry;
	return entry->arrival;
}

void CLoginQueue::RunComparison(uint64_t login)
{
	const auto found = m_Taken.find(login);
	if (found == m_Taken.end())
		return;
	const std::shared_ptr<SEntry> entry = found->second;
	m_Taken.erase(found);
	Compare(*entry);
}

template <class Key>
void CLoginQueue::CountIn(std::unordered_map<Key, std::size_t>& counts, const Key& key, bool counted)
{
	if (counted)
		++counts[key];
	else if (const auto found = counts.find(key); found != counts.end() && --found->second == 0)
		counts.erase(found);
}

std::size_t CLoginQueue::GetStrangersShare() const
{
	return std::max<std::size_t>(1, m_Limits.strangersUnderWay / (m_StrangersByAccount.size() + 1));
}

std::size_t CLoginQueue::GetStrangersUnderWayFor(const std::string& name) const
{
	const auto found = m_StrangersByAccount.find(name);
	return found == m_StrangersByAccount.end() ? 0 : found->second;
}

std::size_t CLoginQueue::GetStrangersUnderWayOf(uint32_t host) const
{
	const auto found = m_StrangersByNetwork.find(CTcpSocket::AddressNetwork(host));
	return found == m_StrangersByNetwork.end() ? 0 : found->second;
}

std::vector<CLoginQueue::SUnderWay> CLoginQueue::ListUnderWay() const
{
	std::vector<SUnderWay> underWay;
	for (const std::shared_ptr<SEntry>& entry : m_Pending)
	{
		if (entry->holdsPlace)
			underWay.push_back({entry->login.machine, entry->login.host, entry->login.name, entry->IsKnown(), entry->waiting, entry->since});
	}
	return underWay;
}

void CLoginQueue::CountInTotals(SEntry& entry, bool counted)
{
	if (entry.inTotals == counted)
		return;
	entry.inTotals = counted;
	if (entry.IsKnown())
	{
		m_OwnersUnderWay = counted ? m_OwnersUnderWay + 1 : m_OwnersUnderWay - 1;
		return;
	}
	m_StrangersUnderWay = counted ? m_StrangersUnderWay + 1 : m_StrangersUnderWay - 1;
	if (entry.addressFailures > 0)
		m_FailingUnderWay = counted ? m_FailingUnderWay + 1 : m_FailingUnderWay - 1;
	CountIn(m_StrangersByNetwork, CTcpSocket::AddressNetwork(entry.login.host), counted);
	CountIn(m_StrangersByAccount, entry.login.name, counted);
}

void CLoginQueue::HoldPlace(SEntry& entry, bool held)
{
	if (entry.holdsPlace == held)
		return;
	entry.holdsPlace = held;
	CountIn(m_HoldingByHost, entry.login.host, held);
	if (entry.login.machine != 0)
		CountIn(m_UnderWayByMachine, entry.login.machine, held);
}

CLoginQueue::Clock::duration CLoginQueue::FailureWait(std::size_t failures, int limit)
{
	if (limit < 1 || failures < static_cast<std::size_t>(limit))
		return Clock::duration::zero();
	const std::size_t doublings = failures - static_cast<std::size_t>(limit);
	if (doublings >= 6)
		return LONGEST_WAIT;
	return std::min<Clock::duration>(std::chrono::seconds(1LL << doublings), LONGEST_WAIT);
}

std::string CLoginQueue::AddressKey(uint32_t host)
{
	return ADDRESS_KEY_MARK + std::to_string(host);
}

std::string CLoginQueue::NetworkKey(uint32_t host)
{
	return NETWORK_KEY_MARK + std::to_string(CTcpSocket::AddressNetwork(host));
}

std::string CLoginQueue::AccountKey(const std::string& name)
{
	return ACCOUNT_KEY_MARK + name;
}

std::string CLoginQueue::PairKey(uint32_t host, const std::string& name)
{
	return PAIR_KEY_MARK + std::to_string(host) + ' ' + name;
}

std::string CLoginQueue::NetworkPairKey(uint32_t host, const std::string& name)
{
	return NETWORK_PAIR_KEY_MARK + std::to_string(CTcpSocket::AddressNetwork(host)) + ' ' + name;
}

std::size_t CLoginQueue::CountRecentFailures(const std::string& key, Clock::time_point now)
{
	const auto found = m_Failures.find(key);
	if (found == m_Failures.end())
		return 0;
	std::vector<Clock::time_point>& times = found->second.times;
	std::erase_if(times, [now](Clock::time_point time) { return now - time > FAILURE_WINDOW; });
	return times.size();
}

int CLoginQueue::WaitingSeconds(const std::string& key, Clock::time_point now, int failureLimit)
{
	const std::size_t failures = CountRecentFailures(key, now);
	const auto found = m_Failures.find(key);
	if (found == m_Failures.end())
		return 0;
	const SFailures& record = found->second;
	const std::size_t limit = static_cast<std::size_t>(failureLimit);
	if (failures + record.underWay < limit)
		return 0;
	// Past the limit one login is checked at a time, and only once the wait after the latest failure is over.
	Clock::duration left = Clock::duration::zero();
	if (failures > 0)
		left = record.times.back() + FailureWait(failures, failureLimit) - now;
	if (left <= Clock::duration::zero() && record.underWay == 0)
		return 0;
	// While one is checked, the wait it would bring should it fail.
	if (left <= Clock::duration::zero())
		left = FailureWait(failures + record.underWay, failureLimit);
	const auto seconds = std::chrono::ceil<std::chrono::seconds>(left).count();
	return static_cast<int>(std::clamp<long long>(seconds, 1, std::chrono::seconds(LONGEST_WAIT).count()));
}

int CLoginQueue::FailureLimitOf(const std::string& key) const
{
	return !key.empty() && key.front() == NETWORK_KEY_MARK ? m_FailureLimit * NETWORK_FAILURE_FACTOR : m_FailureLimit;
}

int CLoginQueue::WaitingSecondsFor(const SEntry& entry, Clock::time_point now)
{
	// The owner's device: its key is forgotten at its first wrong password.
	if (entry.keyHolder)
		return 0;
	// A neighbour's failures never slow an address that logged in to the account.
	const int network = entry.knownAddress ? 0 : WaitingSeconds(entry.networkKey, now, FailureLimitOf(entry.networkKey));
	const int address = std::max(WaitingSeconds(entry.addressKey, now, m_FailureLimit), network);
	// Strangers' guesses never slow an address that has not failed on the account itself.
	if (!FailedOnAccount(entry, now))
		return address;
	return std::max(address, WaitingSeconds(entry.accountKey, now, m_FailureLimit));
}

bool CLoginQueue::FailedOnAccount(const SEntry& entry, Clock::time_point now)
{
	if (CountRecentFailures(entry.pairKey, now) > 0)
		return true;
	// A neighbour's guesses never slow an address the owner logged in from.
	return !entry.knownAddress && CountRecentFailures(entry.networkPairKey, now) > 0;
}

void CLoginQueue::RememberLogin(const SEntry& entry)
{
	if (const auto found = m_LoggedInFrom.find(entry.pairKey); found != m_LoggedInFrom.end())
	{
		m_LoggedInOrder.splice(m_LoggedInOrder.end(), m_LoggedInOrder, found->second);
		return;
	}
	if (m_LoggedInFrom.size() >= MAX_KNOWN_ADDRESSES)
	{
		m_LoggedInFrom.erase(m_LoggedInOrder.front());
		m_LoggedInOrder.pop_front();
	}
	m_LoggedInOrder.push_back(entry.pairKey);
	m_LoggedInFrom.emplace(entry.pairKey, std::prev(m_LoggedInOrder.end()));
}

void CLoginQueue::ForgetOldFailures(Clock::time_point now)
{
	// The records in the order of their latest failure: those within the window, and all after them, stay.
	for (auto key = m_FailureOrder.begin(); key != m_FailureOrder.end();)
	{
		const auto record = m_Failures.find(*key);
		++key;
		if (now - record->second.touched <= FAILURE_WINDOW)
			break;
		if (record->second.underWay == 0 && record->second.checking == 0)
			EraseRecord(record);
	}
}

std::unordered_map<std::string, CLoginQueue::SFailures>::iterator CLoginQueue::FindOrMakeRecord(const std::string& key, Clock::time_point now)
{
	if (const auto found = m_Failures.find(key); found != m_Failures.end())
		return found;
	if (m_Failures.size() >= MAX_FAILURE_RECORDS)
	{
		// The record with the oldest latest failure goes, unless a login under way counts on it: those are
		// few, as the logins under way are.
		for (const std::string& oldest : m_FailureOrder)
		{
			const auto record = m_Failures.find(oldest);
			if (record->second.underWay == 0 && record->second.checking == 0)
			{
				EraseRecord(record);
				break;
			}
		}
	}
	m_FailureOrder.push_back(key);
	const auto made = m_Failures.emplace(key, SFailures()).first;
	made->second.order = std::prev(m_FailureOrder.end());
	made->second.touched = now;
	return made;
}

void CLoginQueue::EraseRecord(std::unordered_map<std::string, SFailures>::iterator record)
{
	m_FailureOrder.erase(record->second.order);
	m_Failures.erase(record);
}

void CLoginQueue::RecordFailure(const std::string& key, Clock::time_point now)
{
	const auto record = FindOrMakeRecord(key, now);
	m_FailureOrder.splice(m_FailureOrder.end(), m_FailureOrder, record->second.order);
	record->second.touched = now;
	std::vector<Clock::time_point>& times = record->second.times;
	// Beyond this many past the key's own limit the wait is the longest anyway: a network keeps as many
	// more as its limit is higher.
	if (times.size() >= static_cast<std::size_t>(FailureLimitOf(key)) + KEPT_PAST_LIMIT)
		times.erase(times.begin());
	times.push_back(now);
}

void CLoginQueue::Release(SEntry& entry)
{
	if (!entry.counted)
		return;
	entry.counted = false;
	for (const std::string* key : {&entry.addressKey, &entry.accountKey})
	{
		if (key == &entry.accountKey && !entry.pairFailed)
			continue;
		const auto found = m_Failures.find(*key);
		if (found == m_Failures.end())
			continue;
		if (found->second.underWay > 0)
			--found->second.underWay;
		ForgetIfIdle(found);
	}
}

void CLoginQueue::ForgetIfIdle(std::unordered_map<std::string, SFailures>::iterator record)
{
	if (record->second.underWay == 0 && record->second.checking == 0 && record->second.times.empty())
		EraseRecord(record);
}

void CLoginQueue::EndChecking(SEntry& entry)
{
	if (!entry.checking)
		return;
	entry.checking = false;
	const auto found = m_Failures.find(entry.accountKey);
	if (found == m_Failures.end())
		return;
	if (found->second.checking > 0)
		--found->second.checking;
	ForgetIfIdle(found);
}

std::size_t CLoginQueue::GetWaitingCount() const
{
	return static_cast<std::size_t>(std::count_if(m_Pending.begin(), m_Pending.end(), [](const auto& entry) { return entry->waiting; }));
}

void CLoginQueue::Start(SLogin login)
{
	const Clock::time_point now = Now();
	auto entry = std::make_shared<SEntry>();
	entry->login = std::move(login);
	entry->addressKey = AddressKey(entry->login.host);
	entry->networkKey = NetworkKey(entry->login.host);
	entry->accountKey = AccountKey(entry->login.name);
	entry->pairKey = PairKey(entry->login.host, entry->login.name);
	entry->networkPairKey = NetworkPairKey(entry->login.host, entry->login.name);
	entry->knownAddress = m_LoggedInFrom.count(entry->pairKey) != 0;
	entry->keyHolder = !entry->login.deviceKey.empty() && m_DeviceKeys.Holds(entry->login.name, entry->login.deviceKey);
	entry->arrival = ++m_Arrivals;
	entry->since = now;
	entry->addressFailures = CountRecentFailures(entry->addressKey, now) + CountRecentFailures(entry->networkKey, now);
	if (HasLoginUnderWay(entry->login.machine))
	{
		Refuse(*entry, LOGIN_DATABASE_FAILURE, 0, "a second login while the first of its connection is under way", now);
		return;
	}
	// The slow-down is asked before anything else, so that no name passes it.
	if (const int seconds = WaitingSecondsFor(*entry, now); seconds > 0)
		Refuse(*entry, LOGIN_SLOWED, seconds, "too many failed logins, " + std::to_string(seconds) + " seconds to wait", now);
	else if (const char* bound = FindUnderWayBound(*entry); bound != nullptr)
		Refuse(*entry, LOGIN_DATABASE_FAILURE, 0, bound, now);
	else
	{
		m_Pending.push_back(entry);
		CountInTotals(*entry, true);
		HoldPlace(*entry, true);
		if (IsValidLobbyUserName(entry->login.name))
			Admit(entry, now);
		else
		{
			entry->early = LOGIN_UNKNOWN_USER;
			entry->begun = true;
			m_Started.push_back(entry);
		}
	}
	std::erase_if(m_Pending, [](const std::shared_ptr<SEntry>& pending) { return pending->finished; });
}

const char* CLoginQueue::FindUnderWayBound(const SEntry& entry) const
{
	if (entry.IsKnown())
		return m_OwnersUnderWay >= m_Limits.ownersUnderWay ? "too many logins under way" : nullptr;
	if (m_StrangersUnderWay >= m_Limits.strangersUnderWay)
		return "too many logins under way";
	// An account's strangers hold at most an equal share with one account more: however many accounts
	// they spread over, a login for an account nobody else logs in to finds room.
	if (GetStrangersUnderWayFor(entry.login.name) >= GetStrangersShare())
		return "too many logins under way for the account";
	if (entry.addressFailures > 0 && m_FailingUnderWay >= m_Limits.failingUnderWay)
		return "too many logins under way from addresses that failed lately";
	return GetStrangersUnderWayOf(entry.login.host) >= m_Limits.strangersPerNetwork ? "too many logins under way from its network" : nullptr;
}

void CLoginQueue::Admit(const std::shared_ptr<SEntry>& entry, Clock::time_point now)
{
	entry->pairFailed = FailedOnAccount(*entry, now);
	entry->counted = true;
	++FindOrMakeRecord(entry->addressKey, now)->second.underWay;
	if (entry->pairFailed)
		++FindOrMakeRecord(entry->accountKey, now)->second.underWay;
	// One account is checked once at a time.
	const auto account = m_Failures.find(entry->accountKey);
	if (account != m_Failures.end() && account->second.checking > 0)
		Hold(entry, now);
	else
		Begin(entry);
}

void CLoginQueue::Hold(const std::shared_ptr<SEntry>& entry, Clock::time_point now)
{
	if (entry->IsKnown() && TakeCheckFromStranger(*entry, now))
	{
		Begin(entry);
		return;
	}
	entry->waiting = true;
	if (entry->IsKnown())
		HurryCheckOf(entry->accountKey);
	BoundLane(*entry, now);
}

void CLoginQueue::BoundLane(const SEntry& entry, Clock::time_point now)
{
	// The logins of its lane waiting for the account, and the one of them that would start last.
	std::size_t lane = 0;
	SEntry* last = nullptr;
	for (const std::shared_ptr<SEntry>& other : m_Pending)
	{
		if (!other->waiting || !other->holdsPlace || other->accountKey != entry.accountKey || other->IsKnown() != entry.IsKnown())
			continue;
		++lane;
		if (last == nullptr || last->GoesBefore(*other))
			last = other.get();
	}
	// Past the bound the newest is refused, unless it goes before one that waits: then that one is. So
	// logins that come in a flood refuse none of those that wait before them.
	if (lane > (entry.IsKnown() ? MAX_WAITING_KNOWN : MAX_WAITING_STRANGERS))
		Refuse(*last, LOGIN_CROWDED, 0, "too many logins waiting for the account", now);
}

void CLoginQueue::HurryCheckOf(const std::string& accountKey)
{
	std::lock_guard<std::mutex> lock(m_Mutex);
	const auto queued = std::find_if(m_Work.begin(), m_Work.end(), [&accountKey](const auto& work) { return work->accountKey == accountKey; });
	if (queued == m_Work.end() || (*queued)->hurried)
		return;
	std::shared_ptr<SEntry> check = *queued;
	m_Work.erase(queued);
	check->hurried = true;
	InsertWork(check);
}

void CLoginQueue::InsertWork(const std::shared_ptr<SEntry>& entry)
{
	const auto after = std::find_if(m_Work.begin(), m_Work.end(), [&entry](const auto& work) { return entry->WorkRank() < work->WorkRank(); });
	m_Work.insert(after, entry);
}

bool CLoginQueue::TakeCheckFromStranger(const SEntry& owner, Clock::time_point now)
{
	const auto check = std::find_if(m_Started.begin(), m_Started.end(), [&owner](const auto& started) {
		return started->accountKey == owner.accountKey && started->checking && !started->IsKnown() && !started->answered;
	});
	if (check == m_Started.end() || (*check)->IsDone() || !WithdrawComparison(**check))
		return false;
	// The stranger waits again, as if his turn had not come.
	const std::shared_ptr<SEntry> stranger = *check;
	m_Started.erase(check);
	EndChecking(*stranger);
	stranger->begun = false;
	stranger->hurried = false;
	stranger->waiting = true;
	BoundLane(*stranger, now);
	return true;
}

bool CLoginQueue::WithdrawComparison(const SEntry& entry)
{
	std::lock_guard<std::mutex> lock(m_Mutex);
	const auto queued = std::find_if(m_Work.begin(), m_Work.end(), [&entry](const auto& work) { return work.get() == &entry; });
	if (queued == m_Work.end())
		return false;
	m_Work.erase(queued);
	return true;
}

void CLoginQueue::RefuseLongWaits(Clock::time_point now)
{
	for (const std::shared_ptr<SEntry>& entry : m_Pending)
	{
		if (entry->holdsPlace && now - entry->since >= LONGEST_LOGIN_WAIT)
			Refuse(*entry, LOGIN_CROWDED, 0, "not answered within " + std::to_string(LONGEST_LOGIN_WAIT.count()) + " seconds", now);
	}
}

void CLoginQueue::Refuse(SEntry& entry, int result, int retrySeconds, const std::string& why, Clock::time_point now)
{
	if (!entry.begun)
	{
		// Nothing works on it: it is finished now.
		entry.waiting = false;
		entry.finished = true;
		CountInTotals(entry, false);
	}
	else if (!entry.IsDone() && WithdrawComparison(entry))
		entry.early = result;
	// A comparison under way runs on; the login is finished when it ends, its result counted as a lost
	// connection's would be.
	Release(entry);
	entry.retrySeconds = retrySeconds;
	HoldPlace(entry, false);
	if (result != LOGIN_SLOWED && m_HoldingByHost.count(entry.login.host) != 0)
	{
		RecordFailure(entry.addressKey, now);
		RecordFailure(entry.networkKey, now);
	}
	m_Log.Write(entry.login.host, entry.login.name, false, __LINE__,
		"Login from " + CTcpSocket::AddressText(entry.login.host) + " for account " + LoginAccountText(entry.login.name) + " refused: " + why,
		now);
	Answer(entry, result, 0);
}

void CLoginQueue::Answer(SEntry& entry, int result, int32_t userId)
{
	if (entry.answered)
		return;
	entry.answered = true;
	HoldPlace(entry, false);
	if (entry.login.answer)
		entry.login.answer(result, userId, result == LOGIN_SLOWED ? entry.retrySeconds : 0);
}

void CLoginQueue::Begin(const std::shared_ptr<SEntry>& shared)
{
	SEntry& entry = *shared;
	entry.waiting = false;
	entry.checking = true;
	entry.begun = true;
	++FindOrMakeRecord(entry.accountKey, Now())->second.checking;
	m_Started.push_back(shared);
	try
	{
		CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
		SUserRow row;
		entry.early = ReadUserRow(database, entry.login.name, row);
		entry.column = row.column;
		entry.salt = row.salt;
		entry.defaultGame = database.IsDefaultGame();
	}
	catch (const CDatabaseException& failure)
	{
		LogMetaserverFailure(__LINE__, "Executing exception: " + failure.GetText());
		LogMetaserverFailure(__LINE__, "Query was: the user's row of " + entry.login.name);
		entry.early = LOGIN_DATABASE_FAILURE;
	}
	if (entry.early < 0)
		QueueComparison(shared);
}

void CLoginQueue::QueueComparison(const std::shared_ptr<SEntry>& entry)
{
	StartWorkers();
	{
		// The workers take the owner's logins before the strangers': the owner's comparison waits for none
		// of the strangers' of other accounts, however many accounts they keep busy.
		std::lock_guard<std::mutex> lock(m_Mutex);
		InsertWork(entry);
	}
	m_WorkWaiting.notify_one();
}

int CLoginQueue::ReadUserRow(CMetaserverDatabase& database, const std::string& name, SUserRow& row)
{
	const bool defaultGame = database.IsDefaultGame();
	const CQueryResult result = database.Query(defaultGame ? STATEMENT_USER_BY_NAME : STATEMENT_GAME_USER_BY_NAME, {name});
	if (result.GetRows().empty())
		return LOGIN_UNKNOWN_USER;
	const SUserColumns& columns = GetUserColumns(defaultGame);
	if (result.GetCell(0, columns.name) != name)
		return LOGIN_UNKNOWN_USER;
	if (result.GetCell(0, columns.idletime) == "1")
		return LOGIN_ALREADY_IN;
	// A banned user is refused whatever password he gives.
	if (result.GetCell(0, columns.status) == "ban")
		return LOGIN_BANNED;
	row.id = std::atoi(result.GetCell(0, 0).c_str());
	row.column = result.GetCell(0, columns.password);
	row.salt = defaultGame ? std::string() : result.GetCell(0, 10);
	return -1;
}

void CLoginQueue::StartWaiting()
{
	// The best waiting login of each account whose check is over.
	std::unordered_map<std::string, std::shared_ptr<SEntry>> best;
	for (const std::shared_ptr<SEntry>& entry : m_Pending)
	{
		if (!entry->waiting || entry->cancelled.load(std::memory_order_relaxed))
			continue;
		const auto account = m_Failures.find(entry->accountKey);
		if (account != m_Failures.end() && account->second.checking > 0)
			continue;
		std::shared_ptr<SEntry>& chosen = best[entry->accountKey];
		if (chosen == nullptr || entry->GoesBefore(*chosen))
			chosen = entry;
	}
	for (const auto& [account, entry] : best)
		Begin(entry);
}

void CLoginQueue::FinishReady()
{
	const Clock::time_point now = Now();
	if (now >= m_NextForget)
	{
		ForgetOldFailures(now);
		m_Log.Flush(now);
		m_NextForget = now + std::chrono::seconds(1);
	}
	// A check that is over frees its account for the next.
	for (const std::shared_ptr<SEntry>& entry : m_Started)
	{
		if (entry->checking && entry->IsDone())
			EndChecking(*entry);
	}
	RefuseLongWaits(now);
	StartWaiting();
	// As soon as each is decided, after the logins of its account that started before it and are not
	// answered yet; a waiting login holds up no other, and a dropped one goes once nothing works on it.
	std::vector<std::shared_ptr<SEntry>> finished;
	for (const std::shared_ptr<SEntry>& entry : m_Pending)
	{
		if (entry->waiting && entry->cancelled.load(std::memory_order_relaxed))
			finished.push_back(entry);
	}
	std::unordered_set<std::string> blocked;
	std::erase_if(m_Started, [&finished, &blocked](const std::shared_ptr<SEntry>& entry) {
		if (!entry->IsDone())
		{
			if (!entry->answered)
				blocked.insert(entry->accountKey);
			return false;
		}
		if (blocked.count(entry->accountKey) != 0 && !entry->answered && !entry->cancelled.load(std::memory_order_relaxed))
			return false;
		finished.push_back(entry);
		return true;
	});
	for (const std::shared_ptr<SEntry>& entry : finished)
	{
		EndChecking(*entry);
		Release(*entry);
		CountInTotals(*entry, false);
		entry->finished = true;
		if (!entry->cancelled.load(std::memory_order_relaxed) && !entry->answered)
			Finish(*entry);
		else if (entry->begun)
			NoteDropped(*entry);
		HoldPlace(*entry, false);
	}
	std::erase_if(m_Pending, [](const std::shared_ptr<SEntry>& entry) { return entry->finished; });
}

void CLoginQueue::DropMachine(int32_t machine)
{
	if (machine == 0)
		return;
	for (const std::shared_ptr<SEntry>& entry : m_Pending)
	{
		if (entry->login.machine != machine)
			continue;
		entry->cancelled.store(true, std::memory_order_release);
		HoldPlace(*entry, false);
	}
}

void CLoginQueue::FinishAll()
{
	for (const std::shared_ptr<SEntry>& entry : m_Pending)
	{
		if (entry->waiting)
			Begin(entry);
	}
	if (m_WorkerCount == 0)
	{
		while (const uint64_t login = TakeComparison())
			RunComparison(login);
		while (!m_Taken.empty())
			RunComparison(m_Taken.begin()->first);
	}
	{
		std::unique_lock<std::mutex> lock(m_Mutex);
		m_WorkDone.wait(lock, [this] {
			return std::all_of(m_Pending.begin(), m_Pending.end(), [](const auto& entry) { return entry->IsDone() || !entry->begun; });
		});
	}
	FinishReady();
}

void CLoginQueue::Finish(SEntry& entry)
{
	int32_t userId = 0;
	try
	{
		const int result = entry.early >= 0 ? entry.early : Complete(entry, userId);
		if (result == LOGIN_WRONG_PASSWORD || result == LOGIN_UNKNOWN_USER)
			NoteFailure(entry, result, result == LOGIN_WRONG_PASSWORD ? "wrong password" : "no such account");
		else if (result == LOGIN_DONE)
			RememberLogin(entry);
		if (result == LOGIN_DONE && entry.login.keyIssued)
			entry.login.keyIssued(m_DeviceKeys.Issue(entry.login.name, entry.login.deviceKey));
		Answer(entry, result, userId);
	}
	catch (const CDatabaseException& failure)
	{
		// The login ends unanswered, as a command whose database call failed.
		LogMetaserverFailure(__LINE__, "Executing exception: " + failure.GetText());
	}
}

void CLoginQueue::NoteFailure(const SEntry& entry, int result, const char* reason)
{
	const Clock::time_point now = Now();
	RecordFailure(entry.addressKey, now);
	RecordFailure(entry.networkKey, now);
	// Only an account that exists has a password to guess.
	if (result == LOGIN_WRONG_PASSWORD)
	{
		RecordFailure(entry.accountKey, now);
		RecordFailure(entry.pairKey, now);
		RecordFailure(entry.networkPairKey, now);
		m_DeviceKeys.Revoke(entry.login.name, entry.login.deviceKey);
	}
	m_Log.Write(entry.login.host, entry.login.name, result == LOGIN_WRONG_PASSWORD, __LINE__,
		"Failed login from " + CTcpSocket::AddressText(entry.login.host) + " for account " + LoginAccountText(entry.login.name) + ": " + reason,
		now);
}

void CLoginQueue::NoteDropped(const SEntry& entry)
{
	int result = entry.early;
	if (result < 0)
		result = entry.match == CLobbyPasswords::MATCH_WRONG ? LOGIN_WRONG_PASSWORD : LOGIN_DONE;
	if (result == LOGIN_WRONG_PASSWORD)
		NoteFailure(entry, result, "wrong password, its connection lost");
	else if (result == LOGIN_UNKNOWN_USER)
		NoteFailure(entry, result, "no such account, its connection lost");
}

void CLoginQueue::StoreNewHash(CMetaserverDatabase& database, int32_t userId, const std::string& hash)
{
	try
	{
		database.Query(database.IsDefaultGame() ? STATEMENT_SET_USER_PASSWORD : STATEMENT_SET_GAME_USER_PASSWORD, {hash, userId});
	}
	catch (const CDatabaseException& failure)
	{
		// The column keeps its older form until a later login.
		LogMetaserverFailure(__LINE__, "Executing exception: " + failure.GetText());
	}
}

int CLoginQueue::Complete(SEntry& entry, int32_t& userId)
{
	CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
	const SLogin& login = entry.login;
	// The row is read again: a login or a ban may have come between.
	SUserRow row;
	const int decided = ReadUserRow(database, login.name, row);
	if (decided >= 0)
		return decided;
	const bool defaultGame = database.IsDefaultGame();
	if (row.column != entry.column || row.salt != entry.salt)
	{
		// The password changed while it was compared: compare the new one here.
		if (!m_Passwords.Check(database, row.id, row.column, login.digest, row.salt))
			return LOGIN_WRONG_PASSWORD;
	}
	else if (entry.match == CLobbyPasswords::MATCH_WRONG)
	{
		return LOGIN_WRONG_PASSWORD;
	}
	else if (!entry.newHash.empty())
	{
		StoreNewHash(database, row.id, entry.newHash);
	}
	try
	{
		userId = std::atoi(database.Query(defaultGame ? STATEMENT_USER_ID_BY_NAME : STATEMENT_GAME_USER_ID_BY_NAME, {login.name}).GetCell(0, 0).c_str());
	}
	catch (const CDatabaseException& failure)
	{
		LogMetaserverFailure(__LINE__, "Executing exception: " + failure.GetText());
		userId = 0;
		return LOGIN_DATABASE_FAILURE;
	}
	database.Query(defaultGame ? STATEMENT_SET_USER_IDLETIME : STATEMENT_SET_GAME_USER_IDLETIME, {1, login.name});
	if (CMetaserverApplication* application = FindMetaserverApplication())
	{
		auto user = std::make_unique<CMetaserverUser>(login.name, login.digest, userId, login.host, login.port, row.salt, login.machine);
		user->SetUserType(ReadLoginUserType(userId));
		application->AddUser(std::move(user));
	}
	CLog("metaservercommands", __LINE__, LOG_METASERVER) << "User " << login.name << " logged in." << std::endl;
	return LOGIN_DONE;
}
