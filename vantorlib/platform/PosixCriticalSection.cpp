/*
 * Maps names to counted recursive mutexes, so that objects built with the same name exclude one
 * another across threads. The constructor adds a holder to the table entry, the destructor takes
 * one away, and entering or leaving looks the mutex up by name. Locking depends on the tables:
 * once they are destroyed, Enter and Leave do nothing and TryEnter returns false.
 */
#include "platform/PosixCriticalSection.h"

#include "core/Log.h"

#include <map>
#include <memory>
#include <mutex>

namespace
{
struct SNamedLock
{
	std::recursive_mutex lock;
	int holders = 0;
};

// Guards the table itself, so that sections may come and go while others are used.
std::mutex g_TableMutex;
std::unique_ptr<std::map<std::string, std::shared_ptr<SNamedLock>>> g_Table;

// Returns a shared pointer and releases the table mutex before the caller locks, so a thread
// blocked in Enter neither holds up the table nor loses its mutex when the entry is erased.
std::shared_ptr<SNamedLock> Find(const std::string& name)
{
	std::lock_guard guard(g_TableMutex);
	if (!g_Table)
		return nullptr;
	const auto found = g_Table->find(name);
	return found == g_Table->end() ? nullptr : found->second;
}
}

void CPosixCriticalSection::CreateTables()
{
	std::lock_guard guard(g_TableMutex);
	if (!g_Table)
		g_Table = std::make_unique<std::map<std::string, std::shared_ptr<SNamedLock>>>();
}

void CPosixCriticalSection::DestroyTables()
{
	std::lock_guard guard(g_TableMutex);
	g_Table.reset();
}

bool CPosixCriticalSection::TablesExist()
{
	std::lock_guard guard(g_TableMutex);
	return g_Table != nullptr;
}

CPosixCriticalSection::CPosixCriticalSection(std::string name)
	: m_Name(std::move(name))
{
	if (!TablesExist())
	{
		CLog("wincriticalsection", 12, LOG_KERNEL_DEBUG) << "Warning: Critical section created before system initialized. Memory may leak. " << std::endl;
		CreateTables();
	}
	std::lock_guard guard(g_TableMutex);
	auto& entry = (*g_Table)[m_Name];
	if (!entry)
		entry = std::make_shared<SNamedLock>();
	++entry->holders;
}

CPosixCriticalSection::~CPosixCriticalSection()
{
	std::lock_guard guard(g_TableMutex);
	if (!g_Table)
		return;
	const auto found = g_Table->find(m_Name);
	if (found != g_Table->end() && --found->second->holders <= 0)
		g_Table->erase(found);
}

bool CPosixCriticalSection::TryEnter(int)
{
	const auto named = Find(m_Name);
	return named && named->lock.try_lock();
}

void CPosixCriticalSection::Enter()
{
	if (const auto named = Find(m_Name))
		named->lock.lock();
}

void CPosixCriticalSection::Leave()
{
	if (const auto named = Find(m_Name))
		named->lock.unlock();
}
