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
	// What it leaves of the server's budget when it is read.
	CSendBudgets::EReserve reserve = CSendBudgets::EReserve::SPENT_SHARE;
	// What it costs and paid so far, and the bytes of fetches read past it while the server lacked what it owes;
	// on the reading thread.
	SFetchCharge charge;
	uint64_t passed = 0;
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
	if (m_PendingCount >= MAX_PENDING || ofAccount >= GetShare(account) || m_PendingBytes + bytes > MAX_PENDING_BYTES)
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
		SAccountWork& work = m_Work[account];
		if (work.fetches.empty())
			work.turn = m_Round.insert(m_Round.end(), account);
		work.fetches.push_back(std::move(entry));
		m_WaitsForBudgets = false;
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

std::size_t CStoredGameReader::GetWaitingCount() const
{
	std::lock_guard<std::mutex> lock(m_Mutex);
	if (!m_WaitsForBudgets || m_WaitsSince != m_Budgets.Now())
		return 0;
	std::size_t waiting = 0;
	for (const auto& [account, work] : m_Work)
		waiting += work.fetches.size();
	return waiting;
}

std::shared_ptr<CStoredGameReader::SEntry> CStoredGameReader::NextWork()
{
	const uint64_t server = m_Budgets.GetServerAvailable();
	m_PassedOver.clear();
	for (const int32_t account : m_Round)
	{
		SAccountWork& work = m_Work.at(account);
		const std::shared_ptr<SEntry>& entry = work.fetches.front();
		entry->queued = entry->queued || work.fetches.size() > 1;
		// Passed over for long, it takes what the server has, and holds up those behind it until then.
		const bool starved = entry->passed >= MAX_PASSED_BYTES;
		entry->reserve = starved ? CSendBudgets::EReserve::NONE : entry->queued ? CSendBudgets::EReserve::QUEUED : CSendBudgets::EReserve::SPENT_SHARE;
		const uint64_t due = entry->charge.GetDue();
		if (m_Budgets.Afford(account, due, entry->reserve) != CSendBudgets::ESpending::SERVER_SHORT)
			return entry;
		if (starved)
			return nullptr;
		if (due > server)
			m_PassedOver.push_back(entry);
	}
	return nullptr;
}

bool CStoredGameReader::MayRead() const
{
	return !m_Work.empty() && m_ReadBytes.load() < MAX_READ_BYTES;
}

void CStoredGameReader::NoteNothingToRead()
{
	m_WaitsForBudgets = MayRead();
	if (m_WaitsForBudgets)
		m_WaitsSince = m_Budgets.Now();
}

void CStoredGameReader::RunWorker()
{
	for (;;)
	{
		std::shared_ptr<SEntry> entry;
		{
			std::unique_lock<std::mutex> lock(m_Mutex);
			while (!m_Stopping && (entry = MayRead() ? NextWork() : nullptr) == nullptr)
			{
				NoteNothingToRead();
				// The budgets refill by their clock: the reader looks again shortly, or when a fetch comes.
				if (m_WaitsForBudgets)
					m_WorkWaiting.wait_for(lock, BUDGET_WAIT);
				else
					m_WorkWaiting.wait(lock);
			}
			if (m_Stopping)
				return;
			m_WaitsForBudgets = false;
		}
		Read(entry, m_Database.get());
	}
}

void CStoredGameReader::ReadHere()
{
	while (m_ReadBytes.load() < ANSWER_BYTES_PER_ROUND)
	{
		std::shared_ptr<SEntry> entry;
		{
			std::lock_guard<std::mutex> lock(m_Mutex);
			entry = MayRead() ? NextWork() : nullptr;
			if (entry == nullptr)
			{
				NoteNothingToRead();
				return;
			}
			m_WaitsForBudgets = false;
		}
		Read(entry, CMetaserverDatabase::Get());
	}
}

void CStoredGameReader::Read(const std::shared_ptr<SEntry>& entry, CMetaserverDatabase* database)
{
	const uint64_t paidBefore = entry->charge.paid;
	SStoredGameRead read;
	if (database == nullptr)
		read.log.emplace_back(__LINE__, "Reading a stored game failed: no database");
	else
	{
		try
		{
			read = entry->fetch->Read(*database, m_Budgets, entry->account, entry->reserve, entry->charge);
		}
		catch (const std::exception& failure)
		{
			// The fetch is answered with nothing; those behind it are answered all the same.
			read.log.emplace_back(__LINE__, std::string("Reading a stored game failed: ") + failure.what());
		}
	}
	for (const std::shared_ptr<SEntry>& passed : m_PassedOver)
		passed->passed += entry->charge.paid - paidBefore;
	if (read.waiting)
		return;
	entry->read = std::move(read);
	entry->readBytes = ReadBytes(entry->read);
	m_ReadBytes += entry->readBytes;
	std::lock_guard<std::mutex> lock(m_Mutex);
	const auto work = m_Work.find(entry->account);
	work->second.fetches.pop_front();
	m_Round.erase(work->second.turn);
	if (work->second.fetches.empty())
		m_Work.erase(work);
	else
		work->second.turn = m_Round.insert(m_Round.end(), entry->account);
	m_Done.push_back(entry);
}

void CStoredGameReader::FinishReady()
{
	if (m_Database == nullptr)
		ReadHere();
	std::deque<std::shared_ptr<SEntry>> done;
	{
		std::lock_guard<std::mutex> lock(m_Mutex);
		std::size_t bytes = 0;
		while (!m_Done.empty() && (done.empty() || bytes + m_Done.front()->readBytes <= ANSWER_BYTES_PER_ROUND))
		{
			bytes += m_Done.front()->readBytes;
			done.push_back(std::move(m_Done.front()));
			m_Done.pop_front();
		}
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
	// The reading may go on where the games read were too many bytes; told under the lock, so that a reader that
	// has just found them too many is waiting by then.
	if (!done.empty())
	{
		std::lock_guard<std::mutex> lock(m_Mutex);
		m_WorkWaiting.notify_one();
	}
}
