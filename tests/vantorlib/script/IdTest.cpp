/*
 * Checks how objects get their id pairs and how they are found by them. A pair is a type and a
 * number: a dynamic pair has a type that stands for the machine and a number that counts up, while
 * a static pair is given by the caller. Objects enter a shared registry when they take a pair and
 * leave it when they are destroyed. The tests therefore depend on the order in which objects are
 * made and die, and on the registry being started before and shut down after each test.
 */
#include "script/Id.h"

#include "CapturedLog.h"
#include "ScriptTestSupport.h"
#include "core/LogChannels.h"
#include "script/IdRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace
{
	class IdTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// Clears whatever an earlier test left behind, so that machine 1 starts with the pair
			// 4713, 1.
			ShutdownIds();
			InitIds(0, 1);
		}
		void TearDown() override { ShutdownIds(); }
	};

	// Draws one dynamic pair. The object dies on return, but its number is not handed out again,
	// so the next draw is one higher.
	CIdPair Drawn()
	{
		CId object;
		object.NewDynamicId();
		return object.GetPair();
	}
}

TEST_F(IdTest, DynamicIdsCountUpPerMachine)
{
	EXPECT_EQ(Drawn(), CIdPair(4713, 1));
	EXPECT_EQ(Drawn(), CIdPair(4713, 2));
	// An empty pair asks the constructor for a dynamic one.
	CId fromNull(CIdPair{});
	EXPECT_EQ(fromNull.GetPair(), CIdPair(4713, 3));
	EXPECT_TRUE(fromNull.IsRegistered());

	// The type is 4712 plus the machine number, so machine 3 gets 4715 and starts from 1.
	InitIds(0, 3);
	EXPECT_EQ(Drawn(), CIdPair(4715, 1));
}

TEST_F(IdTest, FindsRegisteredObjectsAndNotRemovedOnes)
{
	auto unit = std::make_unique<CId>();
	unit->NewDynamicId();
	const CIdPair pair = unit->GetPair();
	CId leader(CIdPair(300, 7));

	EXPECT_EQ(FindObjectById(pair), unit.get());
	EXPECT_EQ(FindObjectById(CIdPair(300, 7)), &leader);
	EXPECT_EQ(FindObjectById(CIdPair(300, 8)), nullptr);

	unit.reset();
	EXPECT_EQ(FindObjectById(pair), nullptr);
	EXPECT_TRUE(leader.Unregister());
	EXPECT_EQ(FindObjectById(CIdPair(300, 7)), nullptr);
	// Unregister takes away the entry in the registry, while the object goes on calling itself
	// registered.
	EXPECT_TRUE(leader.IsRegistered());
}

TEST_F(IdTest, TakenPairGetsAFreshDynamicPair)
{
	CCapturedLog log;
	CId first(CIdPair(200, 5));
	EXPECT_TRUE(log.Lines().empty());
	CId second(CIdPair(200, 5));
	// The message gives the number first and the type second.
	EXPECT_EQ(log.On(LOG_VANTOR_ERROR), std::vector<std::string>{"Failed to create id 5 200. Already exists in game.\n"});
	EXPECT_EQ(first.GetPair(), CIdPair(200, 5));
	EXPECT_EQ(second.GetPair(), CIdPair(4713, 1));
	EXPECT_EQ(FindObjectById(CIdPair(200, 5)), &first);
	EXPECT_EQ(FindObjectById(CIdPair(4713, 1)), &second);
}

// Type 50 may be shared where type 200 above may not. The clash is still logged, and the newest
// object hides the older one until it is destroyed.
TEST_F(IdTest, LowTypesShareTheirPairNewestFirst)
{
	CCapturedLog log;
	CId first(CIdPair(50, 5));
	auto second = std::make_unique<CId>(CIdPair(50, 5));
	EXPECT_EQ(log.On(LOG_VANTOR_ERROR).size(), 1u);
	EXPECT_EQ(second->GetPair(), CIdPair(50, 5));
	EXPECT_EQ(FindObjectById(CIdPair(50, 5)), second.get());
	second.reset();
	EXPECT_EQ(FindObjectById(CIdPair(50, 5)), &first);
}

TEST_F(IdTest, NewGameForgetsDynamicIdsAndKeepsStaticOnes)
{
	CId last(CIdPair(4712, 1));
	CId dynamic;
	dynamic.NewDynamicId();
	RegisterSession("game", nullptr);

	// A second start drops the dynamic types, from 4713 up, and keeps 4712, the last static one.
	// The dropped object no longer counts as registered, so it has nothing to take out.
	InitIds(0, 1);
	EXPECT_EQ(FindObjectById(CIdPair(4712, 1)), &last);
	EXPECT_EQ(FindObjectById(dynamic.GetPair()), nullptr);
	EXPECT_FALSE(dynamic.IsRegistered());
	EXPECT_FALSE(dynamic.Unregister());
	EXPECT_EQ(Drawn(), CIdPair(4713, 1));
}

TEST_F(IdTest, ResumesFromTheSavedHighestIdOfThisMachine)
{
	ResumeDynamicIds(CIdPair(4713, 57));
	EXPECT_EQ(Drawn(), CIdPair(4713, 58));
	// Type 4714 belongs to machine 2, so its 90 does not move the counter of machine 1, which goes
	// on from 58 to 59.
	ResumeDynamicIds(CIdPair(4714, 90));
	EXPECT_EQ(Drawn(), CIdPair(4713, 59));

	// A block with no id in use must not wipe the objects already loaded.
	CId loaded;
	loaded.NewDynamicId();
	ResumeDynamicIds(CIdPair(4713, 0));
	EXPECT_EQ(FindObjectById(loaded.GetPair()), &loaded);
}

TEST_F(IdTest, CollectsTheHighestIdOfEachMachine)
{
	CId a(CIdPair(4713, 3));
	CId b(CIdPair(4713, 9));
	CId c(CIdPair(4714, 2));
	CId staticId(CIdPair(300, 50));
	// Entry i stands for type 4712 + i, so type 4713 is found at index 1. Type 300 lies below the
	// range and leaves no trace.
	std::vector<CIdPair> table(4711);
	CollectHighestIds(table.data(), static_cast<int>(table.size()));
	EXPECT_EQ(table[0], CIdPair(4712, 0));
	EXPECT_EQ(table[1], CIdPair(4713, 9));
	EXPECT_EQ(table[2], CIdPair(4714, 2));
	EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const CIdPair& p) { return p.id != 0; }), 2);
}

TEST_F(IdTest, CopyHoldsThePairWithoutRegistering)
{
	CId original(CIdPair(300, 1));
	{
		// The copy dies at the end of this inner block, and its destructor must not take away the
		// entry of the original.
		CId copy(original);
		EXPECT_EQ(copy.GetPair(), CIdPair(300, 1));
		EXPECT_FALSE(copy.IsRegistered());
	}
	EXPECT_EQ(FindObjectById(CIdPair(300, 1)), &original);

	CId other(CIdPair(300, 2));
	// Assignment registers, unlike copying: the old pair of the target is given up, and the target
	// is now found under the shared pair.
	other = original;
	EXPECT_EQ(FindObjectById(CIdPair(300, 2)), nullptr);
	EXPECT_EQ(FindObjectById(CIdPair(300, 1)), &other);
}

TEST_F(IdTest, SessionsByName)
{
	ShutdownIds();
	// No session lies behind these addresses; they are only compared.
	auto* first = reinterpret_cast<CSession*>(0x10);
	auto* second = reinterpret_cast<CSession*>(0x20);
	RegisterSession("host", first);
	RegisterSession("host", second);
	EXPECT_EQ(FindSession("host"), first);
	EXPECT_EQ(FindSession("Host"), nullptr);
	// The name was registered twice, so one removal leaves it in place. Removing it once too often
	// does no harm.
	UnregisterSession("host");
	EXPECT_EQ(FindSession("host"), first);
	UnregisterSession("host");
	UnregisterSession("host");
	EXPECT_EQ(FindSession("host"), nullptr);
}

TEST_F(IdTest, WithoutRegistryObjectsTakeTheirPairUnseen)
{
	ShutdownIds();
	CId orphan(CIdPair(300, 4));
	EXPECT_TRUE(orphan.IsRegistered());
	EXPECT_EQ(orphan.GetPair(), CIdPair(300, 4));
	EXPECT_EQ(FindObjectById(CIdPair(300, 4)), nullptr);
	EXPECT_FALSE(orphan.Unregister());
}

TEST_F(IdTest, WorkerThreadsDrawDistinctIdsSafely)
{
	constexpr int threads = 4;
	constexpr int perThread = 2000;
	std::vector<std::vector<std::unique_ptr<CId>>> made(threads);
	std::vector<std::thread> workers;
	for (int t = 0; t < threads; ++t)
		workers.emplace_back([&made, t] {
			for (int i = 0; i < perThread; ++i)
			{
				auto object = std::make_unique<CId>();
				object->NewDynamicId();
				made[t].push_back(std::move(object));
				// Destroys objects while other threads draw, so that entries are added and removed
				// at the same time. With i = 3 the list holds 3 objects and the one at index 1
				// goes.
				if (i % 3 == 0)
					made[t].erase(made[t].begin() + i / 2 % made[t].size());
			}
		});
	for (auto& worker : workers)
		worker.join();

	std::set<CIdPair> pairs;
	for (const auto& list : made)
	{
		for (const auto& object : list)
		{
			EXPECT_TRUE(pairs.insert(object->GetPair()).second);
			EXPECT_EQ(FindObjectById(object->GetPair()), object.get());
		}
	}
	// Destroyed objects used up their numbers too: 4 x 2000 draws make 8001 the next one.
	EXPECT_EQ(Drawn(), CIdPair(4713, threads * perThread + 1));
}

TEST_F(IdTest, WritesAndReadsItsIdBlockInBothForms)
{
	for (bool binary : {false, true})
	{
		CId written(CIdPair(4713, 5));
		CMemoryWriter memory(binary);
		memory.Writer().WriteTopLevel(written);
		if (!binary)
		{
			EXPECT_EQ(memory.Bytes(), "id=\n{\n\tid=5\n\ttype=4713\n}\n}\n");
		}

		CId read;
		read.Read(*ScriptReaderOver(memory.Bytes(), binary));
		EXPECT_EQ(read.GetPair(), CIdPair(4713, 5)) << "binary " << binary;
		EXPECT_FALSE(read.IsRegistered());
	}
}

TEST_F(IdTest, ReadingANewPairMovesTheEntryOfARegisteredObject)
{
	auto object = std::make_unique<CId>(CIdPair(300, 1));
	object->Read(*ScriptReaderOver("id = { id = 2 type = 300 }", false));
	EXPECT_EQ(object->GetPair(), CIdPair(300, 2));
	EXPECT_EQ(FindObjectById(CIdPair(300, 1)), nullptr);
	EXPECT_EQ(FindObjectById(CIdPair(300, 2)), object.get());

	object.reset();
	// The destructor must use the new pair, or a dead object would still be found.
	EXPECT_EQ(FindObjectById(CIdPair(300, 2)), nullptr);
}
