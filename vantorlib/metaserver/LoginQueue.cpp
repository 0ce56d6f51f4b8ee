#include "metaserver/LoginQueue.h"

#include "core/Log.h"
#include "metaserver/LobbyUserInfo.h"
#include "metaserver/LobbyText.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverCommand.h"
#include "metaserver/MetaserverDatabase.h"
#include "metaserver/MetaserverUser.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cstdlib>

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
	// Set on the main thread when the connection is lost; a worker then skips the comparison.
	std::atomic<bool> cancelled{false};
	// Main thread only: not started yet, as its address or account is slowed; started and counted
	// among its keys' logins under way.
	bool waiting = false;
	bool checking = false;
	std::string addressKey;
	std::string accountKey;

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
	// The first character of a failure record's key: an address's or an account's.
	constexpr char ADDRESS_KEY_MARK = 'a';
	constexpr char ACCOUNT_KEY_MARK = 'u';

	// The dotted form of an address as the network hands it over.
	std::string LoginAddressText(uint32_t host)
	{
		in_addr value{};
		value.s_addr = host;
		char text[INET_ADDRSTRLEN] = {};
		inet_ntop(AF_INET, &value, text, sizeof(text));
		return text;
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
	, m_WorkerCount(std::max(1u, workers))
	, m_FailureLimit(std::max(1, failureLimit))
{
}

CLoginQueue::~CLoginQueue()
{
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
		const std::string& digest = entry->login.digest;
		if (entry->cancelled.load(std::memory_order_acquire))
		{
			// Nobody is there to answer: the hash is not worth its cost.
			{
				std::lock_guard<std::mutex> lock(m_Mutex);
				entry->done.store(true, std::memory_order_release);
			}
			m_WorkDone.notify_all();
			continue;
		}
		entry->match = m_Passwords.Match(entry->column, digest, entry->salt, entry->defaultGame);
		if (entry->match == CLobbyPasswords::MATCH_RIGHT_REHASH)
		{
			try
			{
				entry->newHash = m_Passwords.Hash(digest);
			}
			catch (const CDatabaseException&)
			{
				// The column keeps its older form until a later login.
			}
		}
		{
			std::lock_guard<std::mutex> lock(m_Mutex);
			entry->done.store(true, std::memory_order_release);
		}
		m_WorkDone.notify_all();
	}
}

bool CLoginQueue::HasPendingFrom(int32_t machine) const
{
	return machine != 0
		&& std::any_of(m_Pending.begin(), m_Pending.end(), [machine](const auto& entry) { return entry->login.machine == machine; });
}

std::size_t CLoginQueue::CountPendingFrom(uint32_t host) const
{
	return static_cast<std::size_t>(
		std::count_if(m_Pending.begin(), m_Pending.end(), [host](const auto& entry) { return entry->login.host == host; }));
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

std::string CLoginQueue::AccountKey(const std::string& name)
{
	return ACCOUNT_KEY_MARK + name;
}

bool CLoginQueue::IsSlowed(const std::string& key, Clock::time_point now)
{
	const auto found = m_Failures.find(key);
	if (found == m_Failures.end())
		return false;
	SFailures& record = found->second;
	std::erase_if(record.times, [now](Clock::time_point time) { return now - time > FAILURE_WINDOW; });
	// One account is checked once at a time: a guesser's logins queue behind each other, not
	// before other users'.
	if (key[0] == ACCOUNT_KEY_MARK && record.checking > 0)
		return true;
	const std::size_t limit = static_cast<std::size_t>(m_FailureLimit);
	if (record.times.size() + record.checking < limit)
		return false;
	// Past the limit one login is checked at a time, and only once the wait after the latest failure is over.
	if (record.checking > 0)
		return true;
	return now < record.times.back() + FailureWait(record.times.size(), m_FailureLimit);
}

std::size_t CLoginQueue::CountWaitingOn(const std::string& key) const
{
	return static_cast<std::size_t>(std::count_if(m_Pending.begin(), m_Pending.end(), [&key](const auto& entry) {
		return entry->waiting && (entry->addressKey == key || entry->accountKey == key);
	}));
}

void CLoginQueue::ForgetOldFailures(Clock::time_point now)
{
	std::erase_if(m_Failures, [now](const auto& item) {
		const SFailures& record = item.second;
		return record.checking == 0 && (record.times.empty() || now - record.times.back() > FAILURE_WINDOW);
	});
}

void CLoginQueue::RecordFailure(const std::string& key, Clock::time_point now)
{
	auto found = m_Failures.find(key);
	if (found == m_Failures.end())
	{
		if (m_Failures.size() >= MAX_FAILURE_RECORDS)
			ForgetOldFailures(now);
		if (m_Failures.size() >= MAX_FAILURE_RECORDS)
		{
			// Still full: the record with the oldest latest failure goes.
			auto oldest = m_Failures.end();
			for (auto it = m_Failures.begin(); it != m_Failures.end(); ++it)
			{
				if (it->second.checking == 0 && (oldest == m_Failures.end() || it->second.times.empty()
						|| (!oldest->second.times.empty() && it->second.times.back() < oldest->second.times.back())))
					oldest = it;
			}
			if (oldest == m_Failures.end())
				return;
			m_Failures.erase(oldest);
		}
		found = m_Failures.emplace(key, SFailures()).first;
	}
	std::vector<Clock::time_point>& times = found->second.times;
	// Beyond this many the wait is the longest anyway.
	if (times.size() >= static_cast<std::size_t>(m_FailureLimit) + 8)
		times.erase(times.begin());
	times.push_back(now);
}

void CLoginQueue::EndChecking(SEntry& entry)
{
	if (!entry.checking)
		return;
	entry.checking = false;
	for (const std::string* key : {&entry.addressKey, &entry.accountKey})
	{
		const auto found = m_Failures.find(*key);
		if (found == m_Failures.end())
			continue;
		if (found->second.checking > 0)
			--found->second.checking;
		if (found->second.checking == 0 && found->second.times.empty())
			m_Failures.erase(found);
	}
}

std::size_t CLoginQueue::GetWaitingCount() const
{
	return static_cast<std::size_t>(std::count_if(m_Pending.begin(), m_Pending.end(), [](const auto& entry) { return entry->waiting; }));
}

void CLoginQueue::Start(SLogin login)
{
	if (HasPendingFrom(login.machine))
	{
		CLog("metaservercommands", __LINE__, LOG_METASERVER) << "A second login from machine " << login.machine
															 << " while its first is checked: dropped" << std::endl;
		return;
	}
	auto entry = std::make_shared<SEntry>();
	entry->login = std::move(login);
	entry->addressKey = AddressKey(entry->login.host);
	entry->accountKey = AccountKey(entry->login.name);
	const Clock::time_point now = Clock::now();
	if (m_Pending.size() >= MAX_PENDING || CountPendingFrom(entry->login.host) >= MAX_PENDING_PER_ADDRESS)
		entry->early = LOGIN_DATABASE_FAILURE;
	else if (!IsValidLobbyUserName(entry->login.name))
		entry->early = LOGIN_UNKNOWN_USER;
	else if (IsSlowed(entry->addressKey, now) || IsSlowed(entry->accountKey, now))
	{
		if (CountWaitingOn(entry->addressKey) >= MAX_WAITING_PER_KEY || CountWaitingOn(entry->accountKey) >= MAX_WAITING_PER_KEY)
			entry->early = LOGIN_DATABASE_FAILURE;
		else
			entry->waiting = true;
	}
	else
		Begin(entry);
	m_Pending.push_back(std::move(entry));
}

void CLoginQueue::Begin(const std::shared_ptr<SEntry>& shared)
{
	SEntry& entry = *shared;
	entry.waiting = false;
	entry.checking = true;
	++m_Failures[entry.addressKey].checking;
	++m_Failures[entry.accountKey].checking;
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
	{
		StartWorkers();
		{
			std::lock_guard<std::mutex> lock(m_Mutex);
			m_Work.push_back(shared);
		}
		m_WorkWaiting.notify_one();
	}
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

void CLoginQueue::FinishReady()
{
	const Clock::time_point now = Clock::now();
	if (now >= m_NextForget)
	{
		ForgetOldFailures(now);
		m_NextForget = now + std::chrono::seconds(10);
	}
	// The oldest waiting logins first: each one started slows its keys again.
	for (const std::shared_ptr<SEntry>& entry : m_Pending)
	{
		if (entry->waiting && !entry->cancelled.load(std::memory_order_relaxed) && !IsSlowed(entry->addressKey, now)
			&& !IsSlowed(entry->accountKey, now))
			Begin(entry);
	}
	// In arrival order, up to the first whose password is still compared; a waiting login holds up
	// no other, and a dropped one goes once nothing works on it.
	std::vector<std::shared_ptr<SEntry>> finished;
	bool blocked = false;
	std::erase_if(m_Pending, [&finished, &blocked](const std::shared_ptr<SEntry>& entry) {
		const bool cancelled = entry->cancelled.load(std::memory_order_relaxed);
		const bool done = entry->IsDone();
		if (cancelled && (done || entry->waiting))
		{
			finished.push_back(entry);
			return true;
		}
		if (entry->waiting)
			return false;
		if (!done)
			blocked = true;
		if (blocked)
			return false;
		finished.push_back(entry);
		return true;
	});
	for (const std::shared_ptr<SEntry>& entry : finished)
	{
		EndChecking(*entry);
		if (!entry->cancelled.load(std::memory_order_relaxed))
			Finish(*entry);
	}
}

void CLoginQueue::DropMachine(int32_t machine)
{
	if (machine == 0)
		return;
	for (const std::shared_ptr<SEntry>& entry : m_Pending)
	{
		if (entry->login.machine == machine)
			entry->cancelled.store(true, std::memory_order_release);
	}
}

void CLoginQueue::FinishAll()
{
	for (const std::shared_ptr<SEntry>& entry : m_Pending)
	{
		if (entry->waiting)
			Begin(entry);
	}
	{
		std::unique_lock<std::mutex> lock(m_Mutex);
		m_WorkDone.wait(lock, [this] {
			return std::all_of(m_Pending.begin(), m_Pending.end(), [](const auto& entry) { return entry->IsDone(); });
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
			NoteFailure(entry, result);
		if (entry.login.answer)
			entry.login.answer(result, userId);
	}
	catch (const CDatabaseException& failure)
	{
		// The login ends unanswered, as a command whose database call failed.
		LogMetaserverFailure(__LINE__, "Executing exception: " + failure.GetText());
	}
}

void CLoginQueue::NoteFailure(const SEntry& entry, int result)
{
	const Clock::time_point now = Clock::now();
	const bool validName = IsValidLobbyUserName(entry.login.name);
	RecordFailure(entry.addressKey, now);
	// Only an account that exists has a password to guess.
	if (result == LOGIN_WRONG_PASSWORD)
		RecordFailure(entry.accountKey, now);
	CLog("metaservercommands", __LINE__, LOG_METASERVER)
		<< "Failed login from " << LoginAddressText(entry.login.host) << " for account "
		<< (validName ? entry.login.name : std::string("(no valid name)"))
		<< (result == LOGIN_WRONG_PASSWORD ? ": wrong password" : ": no such account") << std::endl;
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
