/*
 * Checks two random sources: the small linear CRandom and the process-wide synched stream, which
 * follows CMersenneTwister and counts its draws. The stream is used by setting a seed and calling
 * ReseedSynchedRandom before drawing; seed and count together are enough to rebuild it. As its
 * state is global, the tests that draw from it seed it first.
 */
#include "core/Log.h"
#include "core/Logger.h"
#include "core/MersenneTwister.h"
#include "core/Random.h"
#include "core/SynchedRandom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	// Keeps every log line in memory; owned by the logger slot once installed.
	class CRecordingLogger : public CLogger
	{
	public:
		// Holds a reference, so the vector must outlive the logger.
		explicit CRecordingLogger(std::vector<std::string>& lines) : m_Lines(lines) {}
		void Write(std::uint32_t channel, const std::string& sourceFile, int, const std::string& text) override
		{
			m_Lines.push_back(std::to_string(channel) + " " + sourceFile + " " + text);
		}

	private:
		std::vector<std::string>& m_Lines;
	};
}

TEST(Random, LinearGeneratorSequenceFromStateOne)
{
	CRandom random;
	EXPECT_EQ(random.GetNext(), 757147);
	EXPECT_EQ(random.GetNext(), 167851000);
	EXPECT_EQ(random.GetNext(), 301413356);

	// Starts the sequence over, so the float is the first value above divided by 2^31.
	random.seed = 1;
	EXPECT_FLOAT_EQ(random.GetNextFloat(), 757147.0f / 2147483648.0f);
}

TEST(Random, LinearGeneratorStaysBelowHalf)
{
	CRandom random;
	random.SeedFromClock();
	for (int i = 0; i < 10000; ++i)
	{
		const int32_t value = random.GetNext();
		ASSERT_GE(value, 0);
		// The limit is 32767 * 32767, just under 2^30 and so below half of the 31-bit range.
		ASSERT_LE(value, 1073676289);
	}
}

TEST(SynchedRandom, FollowsTheTwisterAndCountsDraws)
{
	// A stray count, to show that setting a seed returns it to 0.
	SetSynchedRandomDrawCount(17);
	SetSynchedRandomSeed(5489);
	EXPECT_EQ(GetSynchedRandomDrawCount(), 0u);
	EXPECT_EQ(GetSynchedRandomSeed(), 5489);
	ReseedSynchedRandom();
	EXPECT_EQ(GetSynchedRandom(), 31526908);
	EXPECT_EQ(GetSynchedRandom(), 1465395198);
	EXPECT_EQ(GetSynchedRandomDrawCount(), 2u);
}

TEST(SynchedRandom, RestoredStreamContinuesLikeAnUninterruptedOne)
{
	// Past one regeneration of the table, so the restore has to replay it.
	for (uint32_t draws : {0u, 1u, 623u, 624u, 625u, 1500u})
	{
		// An independent twister with the same seed tells what the stream must deliver after the
		// restore.
		CMersenneTwister reference;
		reference.Seed(-42);
		for (uint32_t i = 0; i < draws; ++i)
			reference.Next();

		SetSynchedRandomSeed(-42);
		ReseedSynchedRandom();
		for (uint32_t i = 0; i < draws; ++i)
			GetSynchedRandom();
		const uint32_t count = GetSynchedRandomDrawCount();
		ASSERT_EQ(count, draws);

		// Another machine: scramble its stream, then restore from seed and count.
		SetSynchedRandomSeed(99);
		ReseedSynchedRandom();
		GetSynchedRandom();
		SetSynchedRandomSeed(-42);
		// The count has to follow the seed, because setting the seed clears it.
		// RestoreSynchedRandom then replays that many draws.
		SetSynchedRandomDrawCount(count);
		RestoreSynchedRandom();
		EXPECT_EQ(GetSynchedRandomDrawCount(), count);

		for (int i = 0; i < 3; ++i)
			EXPECT_EQ(GetSynchedRandom(), reference.Next()) << "after " << draws << " draws";
	}
}

TEST(SynchedRandom, OutsideExecutionFlag)
{
	SetOutsideExecution(true);
	EXPECT_TRUE(IsOutsideExecution());
	SetOutsideExecution(false);
	EXPECT_FALSE(IsOutsideExecution());
}

TEST(SynchedRandom, FixedDrawsAreThousandths)
{
	SetSynchedRandomSeed(5489);
	ReseedSynchedRandom();
	// The raw value is the draw modulo 1000: 31526908 gives 908, 1465395198 gives 198 and
	// 1404365412 gives 412.
	EXPECT_EQ(GetSynchedRandomFixed().GetRaw(), 908);
	EXPECT_EQ(GetSynchedRandomFixed().GetRaw(), 198);
	EXPECT_EQ(GetSynchedRandomFixed().GetRaw(), 412);
	EXPECT_EQ(GetSynchedRandomDrawCount(), 3u);
}

TEST(SynchedRandom, RandomLogRecordsDrawsOnlyWhenEnabled)
{
	std::vector<std::string> lines;
	SetLogger(new CRecordingLogger(lines));
	SetSynchedRandomSeed(5489);
	ReseedSynchedRandom();

	// The test needs the log to be still off when it starts.
	ASSERT_FALSE(IsRandomLogEnabled());
	// The draw is taken and counted even though nothing is logged, so logging does not shift the
	// stream.
	EXPECT_EQ(GetSynchedRandomLogged(32, 0), 31526908);
	EXPECT_TRUE(lines.empty());
	EXPECT_EQ(GetSynchedRandomDrawCount(), 1u);

	EnableRandomLog();
	EXPECT_EQ(GetSynchedRandomLogged(32, 0), 1465395198);
	// Takes the recorder out of the slot before the vector it refers to goes away.
	SetLogger(nullptr);
	ASSERT_EQ(lines.size(), 1u);
	EXPECT_EQ(lines[0], std::to_string(LOG_RANDOM) + " random :32 0 1465395198\n");
	EXPECT_EQ(GetSynchedRandomDrawCount(), 2u);
}
