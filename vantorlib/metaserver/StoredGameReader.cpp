#include "metaserver/StoredGameReader.h"

#include "core/ByteBuffer.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/MetaserverDatabase.h"
#include "metaserver/StoredGameRequest.h"

#include <algorithm>
#include <exception>
#include <string>

// One fetch: what was asked, and what its read found.
struct CStoredGameReader::SEntry
{
	std::unique_ptr<CStoredGameRequest> fetch;
	int32_t account = 0;
	// The bytes the waiting fetch holds, counted while it waits.
	std::size_t bytes = 0;
	// Other fetches of the account waited when it came, or wait when it is read: it leaves the server's reserve
	// for accounts with nothing queued.
	bool queued = false;
	// Written by the reader before it hands the entry back.
	SStoredGameRead read;
	std::size_t readBytes = 0;
};

namespace
{
	// What a waiting fetch holds besides its game's id.
	std::size_t WaitingFetchBytes(const CStoredGameRequest& fetch)
	{
		return 256 + fetch.GetVerifiedUser().size() + fetch.GetVerifiedPass().size() + fetch.GetSourceName().size();
	}

	std::size_t ReadBytes(const SStoredGameRead& read)
	{
		return read.game != nullptr && read.game->GetGame() != nullptr ? read.game->GetGame()->GetSize() : 0;
	}
}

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

std::size_t CStoredGameReader::GetShare(int32_t account) const
{
	// Each account that has fetches waiting, and one more to come, an equal share.
	const std::size_t accounts = m_PendingByAccount.size() + (m_PendingByAccount.contains(account) ? 0 : 1);
	return std::min(MAX_PENDING_PER_ACCOUNT, std::max<std::size_t>(1, MAX_PENDING / (accounts + 1)));
}

bool CStoredGameReader::Start(std::unique_ptr<CStoredGameRequest> fetch, int32_t account)
{
	// Without a connection of its own the fetch is read on this thread, at the round's end, on the installed
	// database; none throws now, before the fetch is taken.
	CMetaserverDatabase* here = m_Database == nullptr ? &CMetaserverDatabase::GetInstalled() : nullptr;
	const std::size_t bytes = WaitingFetchBytes(*fetch);
	const auto waiting = m_PendingByAccount.find(account);
	const std::size_t ofAccount = waiting != m_PendingByAccount.end() ? waiting->second : 0;
	if (m_PendingCount >= MAX_PENDING || ofAccount >= GetShare(account) || m_PendingBytes + m_ReadBytes.load() + bytes > MAX_PENDING_BYTES)
		return false;
	++m_PendingByAccount[account];
	++m_PendingCount;
	m_PendingBytes += bytes;
	auto entry = std::make_shared<SEntry>();
	entry->fetch = std::move(fetch);
	entry->account = account;
	entry->bytes = bytes;
	entry->queued = ofAccount > 0;
	// Read on this thread, the fetches wait for the round's end all the same, so that they take their turns as on
	// the reading thread and a fetch knows whether others of its account wait behind it.
	{
		std::lock_guard<std::mutex> lock(m_Mutex);
		m_Work[account].push_back(std::move(entry));
	}
	if (here == nullptr)
		m_WorkWaiting.notify_one();
	return true;
}

void CStoredGameReader::SetBudgetClock(CSendBudgets::Clock clock)
{
	// The reading thread takes the budgets with its next fetch, through the lock that hands it over.
	std::lock_guard<std::mutex> lock(m_Mutex);
	m_Budgets = CSendBudgets(std::move(clock));
}

std::shared_ptr<CStoredGameReader::SEntry> CStoredGameReader::TakeNextWork()
{
	auto next = m_Work.begin();
	uint64_t least = m_Budgets.GetSpentLately(next->first);
	for (auto queue = std::next(next); queue != m_Work.end(); ++queue)
	{
		const uint64_t spent = m_Budgets.GetSpentLately(queue->first);
		if (spent < least)
		{
			next = queue;
			least = spent;
		}
	}
	std::shared_ptr<SEntry> entry = std::move(next->second.front());
	next->second.pop_front();
	if (next->second.empty())
		m_Work.erase(next);
	else
		entry->queued = true;
	return entry;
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
			entry = TakeNextWork();
		}
		Read(entry, *m_Database);
	}
}

void CStoredGameReader::ReadHere()
{
	for (;;)
	{
		std::shared_ptr<SEntry> entry;
		{
			std::lock_guard<std::mutex> lock(m_Mutex);
			if (m_Work.empty())
				return;
			entry = TakeNextWork();
		}
		if (CMetaserverDatabase* database = CMetaserverDatabase::Get())
			Read(entry, *database);
		else
		{
			entry->read.log.emplace_back(__LINE__, "Reading a stored game failed: no database");
			std::lock_guard<std::mutex> lock(m_Mutex);
			m_Done.push_back(entry);
		}
	}
}

void CStoredGameReader::Read(const std::shared_ptr<SEntry>& entry, CMetaserverDatabase& database)
{
	try
	{
		entry->read = entry->fetch->Read(database, m_Budgets, entry->account, entry->queued);
	}
	catch (const std::exception& failure)
	{
		// The fetch is answered with nothing; those behind it are answered all the same.
		entry->read.log.emplace_back(__LINE__, std::string("Reading a stored game failed: ") + failure.what());
	}
	entry->readBytes = ReadBytes(entry->read);
	m_ReadBytes += entry->readBytes;
	std::lock_guard<std::mutex> lock(m_Mutex);
	m_Done.push_back(entry);
}

void CStoredGameReader::FinishReady()
{
	if (m_Database == nullptr)
		ReadHere();
	std::deque<std::shared_ptr<SEntry>> done;
	{
		std::lock_guard<std::mutex> lock(m_Mutex);
		done.swap(m_Done);
	}
	for (const std::shared_ptr<SEntry>& entry : done)
	{
		--m_PendingCount;
		m_PendingBytes -= entry->bytes;
		m_ReadBytes -= entry->readBytes;
		const auto waiting = m_PendingByAccount.find(entry->account);
		if (waiting != m_PendingByAccount.end() && --waiting->second == 0)
			m_PendingByAccount.erase(waiting);
		entry->fetch->Answer(entry->read);
	}
}
