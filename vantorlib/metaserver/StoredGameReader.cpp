#include "metaserver/StoredGameReader.h"

#include "metaserver/MetaserverDatabase.h"
#include "metaserver/StoredGameRequest.h"

#include <atomic>
#include <exception>
#include <string>

// One fetch: what was asked, and what its read found.
struct CStoredGameReader::SEntry
{
	std::unique_ptr<CStoredGameRequest> fetch;
	int32_t account = 0;
	// Written by the reader before it sets done.
	SStoredGameRead read;
	std::atomic<bool> done{false};
};

CStoredGameReader::CStoredGameReader() = default;

CStoredGameReader::~CStoredGameReader()
{
	{
		std::lock_guard<std::mutex> lock(m_Mutex);
		m_Stopping = true;
	}
	m_WorkWaiting.notify_all();
	if (m_Worker.joinable())
		m_Worker.join();
}

void CStoredGameReader::Open(CMetaserverDatabase& database)
{
	if (m_Database != nullptr)
		return;
	m_Database = database.OpenAnother();
	if (m_Database != nullptr)
		m_Worker = std::thread([this] { RunWorker(); });
}

bool CStoredGameReader::Start(std::unique_ptr<CStoredGameRequest> fetch, int32_t account)
{
	// Without a connection of its own the fetch is read here, on the installed database; none throws now,
	// before the fetch is taken.
	CMetaserverDatabase* here = m_Database == nullptr ? &CMetaserverDatabase::GetInstalled() : nullptr;
	std::size_t& waiting = m_PendingByAccount[account];
	if (m_Pending.size() >= MAX_PENDING || waiting >= MAX_PENDING_PER_ACCOUNT)
	{
		if (waiting == 0)
			m_PendingByAccount.erase(account);
		return false;
	}
	++waiting;
	auto entry = std::make_shared<SEntry>();
	entry->fetch = std::move(fetch);
	entry->account = account;
	m_Pending.push_back(entry);
	if (here != nullptr)
	{
		Read(*entry, *here);
		return true;
	}
	{
		std::lock_guard<std::mutex> lock(m_Mutex);
		m_Work.push_back(std::move(entry));
	}
	m_WorkWaiting.notify_one();
	return true;
}

void CStoredGameReader::SetBudgetClock(CSendBudgets::Clock clock)
{
	// The reading thread takes the budgets with its next fetch, through the lock that hands it over.
	std::lock_guard<std::mutex> lock(m_Mutex);
	m_Budgets = CSendBudgets(std::move(clock));
}

void CStoredGameReader::RunWorker()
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
		Read(*entry, *m_Database);
	}
}

void CStoredGameReader::Read(SEntry& entry, CMetaserverDatabase& database)
{
	try
	{
		entry.read = entry.fetch->Read(database, m_Budgets, entry.account);
	}
	catch (const std::exception& failure)
	{
		// The fetch is answered with nothing; those behind it are answered all the same.
		entry.read.log.emplace_back(__LINE__, std::string("Reading a stored game failed: ") + failure.what());
	}
	entry.done.store(true, std::memory_order_release);
}

void CStoredGameReader::FinishReady()
{
	while (!m_Pending.empty() && m_Pending.front()->done.load(std::memory_order_acquire))
	{
		const std::shared_ptr<SEntry> entry = std::move(m_Pending.front());
		m_Pending.pop_front();
		const auto waiting = m_PendingByAccount.find(entry->account);
		if (waiting != m_PendingByAccount.end() && --waiting->second == 0)
			m_PendingByAccount.erase(waiting);
		entry->fetch->Answer(entry->read);
	}
}
