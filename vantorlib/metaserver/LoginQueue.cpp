#include "metaserver/LoginQueue.h"

#include "core/Log.h"
#include "metaserver/LobbyText.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverCommand.h"
#include "metaserver/MetaserverDatabase.h"
#include "metaserver/MetaserverUser.h"

#include <algorithm>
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

	bool IsDone() const { return early >= 0 || done.load(std::memory_order_acquire); }
};

// The columns of a user's row that the login reads, from either user table.
struct CLoginQueue::SUserRow
{
	int32_t id = 0;
	std::string column;
	std::string salt;
};

CLoginQueue::CLoginQueue(CLobbyPasswords::SCost cost, unsigned workers)
	: m_Passwords(cost)
	, m_WorkerCount(std::max(1u, workers))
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
	if (m_Pending.size() >= MAX_PENDING)
		entry->early = LOGIN_DATABASE_FAILURE;
	else if (!IsValidLobbyUserName(entry->login.name))
		entry->early = LOGIN_UNKNOWN_USER;
	else
	{
		try
		{
			CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
			SUserRow row;
			entry->early = ReadUserRow(database, entry->login.name, row);
			entry->column = row.column;
			entry->salt = row.salt;
			entry->defaultGame = database.IsDefaultGame();
		}
		catch (const CDatabaseException& failure)
		{
			LogMetaserverFailure(__LINE__, "Executing exception: " + failure.GetText());
			LogMetaserverFailure(__LINE__, "Query was: the user's row of " + entry->login.name);
			entry->early = LOGIN_DATABASE_FAILURE;
		}
	}
	if (entry->early < 0)
	{
		StartWorkers();
		{
			std::lock_guard<std::mutex> lock(m_Mutex);
			m_Work.push_back(entry);
		}
		m_WorkWaiting.notify_one();
	}
	m_Pending.push_back(std::move(entry));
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
	while (!m_Pending.empty() && m_Pending.front()->IsDone())
	{
		const std::shared_ptr<SEntry> entry = std::move(m_Pending.front());
		m_Pending.pop_front();
		Finish(*entry);
	}
}

void CLoginQueue::FinishAll()
{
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
		if (entry.login.answer)
			entry.login.answer(result, userId);
	}
	catch (const CDatabaseException& failure)
	{
		// The login ends unanswered, as a command whose database call failed.
		LogMetaserverFailure(__LINE__, "Executing exception: " + failure.GetText());
	}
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
		application->AddUser(std::make_unique<CMetaserverUser>(login.name, login.digest, userId, login.host, login.port, row.salt, login.machine));
	CLog("metaservercommands", __LINE__, LOG_METASERVER) << "User " << login.name << " logged in." << std::endl;
	return LOGIN_DONE;
}
