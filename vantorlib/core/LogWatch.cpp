/*
 * Keeps the live watches in one locked list; a written line is searched for their texts, and a
 * match sets a flag that stays set.
 */
#include "core/LogWatch.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
std::mutex& LogWatchMutex()
{
	static std::mutex mutex;
	return mutex;
}

std::vector<CLogWatch*>& LogWatches()
{
	static std::vector<CLogWatch*> watches;
	return watches;
}

// Spares the lock on every written line while nothing watches.
std::atomic<int> g_LogWatchCount{0};
}

CLogWatch::CLogWatch(std::string text)
	: m_Text(std::move(text))
{
	std::lock_guard lock(LogWatchMutex());
	LogWatches().push_back(this);
	++g_LogWatchCount;
}

CLogWatch::~CLogWatch()
{
	// Waits for a running NoticeLine to finish, since that walks the raw pointers in the list.
	std::lock_guard lock(LogWatchMutex());
	std::erase(LogWatches(), this);
	--g_LogWatchCount;
}

void CLogWatch::NoticeLine(const std::string& line)
{
	if (g_LogWatchCount.load() == 0)
		return;
	std::lock_guard lock(LogWatchMutex());
	for (CLogWatch* watch : LogWatches())
	{
		if (!watch->m_Seen.load() && line.find(watch->m_Text) != std::string::npos)
			watch->m_Seen = true;
	}
}
