/*
 * Holds one process-wide generator together with the seed and draw count needed to rebuild its
 * position. Each draw goes through GetSynchedRandom, which keeps the count in step with the
 * stream.
 */
#include "core/SynchedRandom.h"

#include "core/Log.h"
#include "core/MersenneTwister.h"

#include <atomic>

namespace
{
	CMersenneTwister g_Stream;
	int32_t g_Seed = 0;
	uint32_t g_DrawCount = 0;
	std::atomic<bool> g_RandomLog{false};
	std::atomic<bool> g_OutsideExecution{false};
}

int32_t GetSynchedRandom()
{
	++g_DrawCount;
	return g_Stream.Next();
}

int32_t GetSynchedRandomLogged(int site, int detail)
{
	const int32_t value = GetSynchedRandom();
	if (g_RandomLog)
		CLog("random", __LINE__, LOG_RANDOM) << ":" << site << " " << detail << " " << value << std::endl;
	return value;
}

CFixedPoint GetSynchedRandomFixed()
{
	return CFixedPoint::FromRaw(GetSynchedRandom() % 1000);
}

void SetSynchedRandomSeed(int32_t seed)
{
	g_Seed = seed;
	// Clears the count but leaves the stream alone. To restore a state, set the seed first, then
	// the count, then call RestoreSynchedRandom.
	g_DrawCount = 0;
}

int32_t GetSynchedRandomSeed()
{
	return g_Seed;
}

void SetSynchedRandomDrawCount(uint32_t count)
{
	g_DrawCount = count;
}

uint32_t GetSynchedRandomDrawCount()
{
	return g_DrawCount;
}

void ReseedSynchedRandom()
{
	g_Stream.Seed(g_Seed);
}

void RestoreSynchedRandom()
{
	g_Stream.Seed(g_Seed);
	// Replays the draws without counting them again, so the time taken grows with the count.
	for (uint32_t i = 0; i < g_DrawCount; ++i)
		g_Stream.Skip();
}

void EnableRandomLog()
{
	g_RandomLog = true;
}

bool IsRandomLogEnabled()
{
	return g_RandomLog;
}

void SetOutsideExecution(bool outside)
{
	g_OutsideExecution = outside;
}

bool IsOutsideExecution()
{
	return g_OutsideExecution;
}
