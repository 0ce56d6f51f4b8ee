/*
 * Tests how the game state hands out unit ids, takes units out of the game and records fallen
 * regiments. A unit goes either through QueueUnitDeletion and a later DeleteQueuedUnits, or at
 * once through RemoveUnit. The fixture sets a recorder as the game state's idler, which lets a
 * test compare the order in which units left the selection. Ids are taken before a deletion and
 * looked up afterwards, because the unit itself can no longer be asked.
 */
#include "PassesTestSupport.h"

#include "CapturedLog.h"
#include "core/LogChannels.h"
#include "military/LandCombat.h"
#include "military/Siege.h"
#include "script/IdRegistry.h"

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Remembers which units left the selection, in order.
class CSelectionRecorder : public CMessageRecorder
{
public:
	void RemoveFromSelection(CTooltipSource* item) override
	{
		// Items that are not units are passed over. The id is kept rather than the pointer, which
		// would be stale when a test compares the list.
		if (const auto* unit = dynamic_cast<const CUnit*>(item))
			removed.push_back(unit->GetPair().id);
	}
	std::vector<std::uint32_t> removed;
};

class UnitDeletionTest : public CPassesTest
{
protected:
	void SetUp() override
	{
		CPassesTest::SetUp();
		m_State->SetIdler(&m_Selection);
	}

	static bool Exists(std::uint32_t id) { return FindObjectById(CIdPair(CUnit::ID_TYPE, id)) != nullptr; }

	CSelectionRecorder m_Selection;
};
}

TEST_F(UnitDeletionTest, ThreadsDrawingUnitIdsAtOnceGetDifferentIds)
{
	// Both lists have their full size before the thread starts, so each thread writes only its own
	// elements and the draws meet only in NewUnitId.
	std::vector<std::uint32_t> first(1000);
	std::vector<std::uint32_t> second(1000);
	std::thread other([&] {
		for (std::uint32_t& id : second)
			id = m_State->NewUnitId().id;
	});
	for (std::uint32_t& id : first)
		id = m_State->NewUnitId().id;
	other.join();
	// A set drops repeats, so 2000 draws leave 2000 entries only if no id came twice; being
	// sorted, it has the lowest id first.
	std::set<std::uint32_t> ids(first.begin(), first.end());
	ids.insert(second.begin(), second.end());
	EXPECT_EQ(ids.size(), 2000u);
	EXPECT_EQ(*ids.begin(), 1u) << "the first unit of a game gets id 1";
}

// The queue holds ids: a unit queued twice goes once, and the second id finds nothing.
TEST_F(UnitDeletionTest, AUnitQueuedTwiceIsDeletedOnce)
{
	CArmy& army = Raise("FRA", 1);
	const std::uint32_t id = army.GetPair().id;
	m_State->QueueUnitDeletion(army);
	m_State->QueueUnitDeletion(army);
	EXPECT_TRUE(Exists(id)) << "nothing happens before the queue drains";
	m_State->DeleteQueuedUnits();
	EXPECT_FALSE(Exists(id));
	EXPECT_TRUE(Country("FRA").GetUnits().IsEmpty());
	EXPECT_TRUE(Province(1).GetUnits().IsEmpty());
	EXPECT_EQ(m_Selection.removed, std::vector<std::uint32_t>{id});
}

// A navy's armies go first, each in its own deletion; none of them is reported as missing from its country.
TEST_F(UnitDeletionTest, ANavyTakesItsArmiesWithItAndCarriedArmiesNeedNoListing)
{
	CNavy& navy = Raise<CNavy>("FRA", 1);
	CArmy& listed = Raise("FRA", 1);
	CArmy& unlisted = Raise("FRA", 1);
	navy.AddArmy(&listed);
	navy.AddArmy(&unlisted);
	// Still aboard but off its country's list: removed directly, such an army would log an error,
	// as the next test shows.
	Country("FRA").RemoveUnit(&unlisted);
	const std::vector<std::uint32_t> ids{navy.GetPair().id, listed.GetPair().id, unlisted.GetPair().id};
	const CCapturedLog log;
	m_State->QueueUnitDeletion(navy);
	m_State->DeleteQueuedUnits();
	for (std::uint32_t id : ids)
		EXPECT_FALSE(Exists(id)) << id;
	// Each army appears twice, once as the navy goes and once for itself; the recorder keeps
	// repeats.
	EXPECT_EQ(m_Selection.removed, (std::vector<std::uint32_t>{ids[1], ids[2], ids[0], ids[1], ids[2]}))
		<< "the navy's armies, the navy, then each army in its own deletion";
	EXPECT_EQ(log.CountOn(LOG_VANTOR_ERROR), 0u);
	EXPECT_TRUE(Country("FRA").GetUnits().IsEmpty());
	EXPECT_TRUE(Province(1).GetUnits().IsEmpty());
}

TEST_F(UnitDeletionTest, AUnitMissingFromItsCountrysListIsReportedAndStillDeleted)
{
	CArmy& army = Raise("FRA", 2);
	army.AddSubUnits({Regiment("FRA", 1000), Regiment("FRA", 500)});
	Country("FRA").RemoveUnit(&army);
	const std::uint32_t id = army.GetPair().id;
	const CCapturedLog log;
	m_State->RemoveUnit(&army);
	EXPECT_FALSE(Exists(id));
	// The last figure counts regiments, not men: 1000 and 500 men make 2.
	EXPECT_EQ(log.On(LOG_VANTOR_ERROR),
		(std::vector<std::string>{"pUnit->GetCountry().GetCountry().GetUnits().Contains(pUnit) != true\n",
			"pUnit->GetCountry(): Frankmark (1) \n", "pUnit->IsArmy(): 1   pUnit->GetLocation(): 2\n",
			"pUnit->GetNumSubUnits(): 2\n"}));
}

// The battle and every siege let the unit go before it is deleted.
TEST_F(UnitDeletionTest, ADeletedUnitLeavesItsBattleAndTheSieges)
{
	CArmy& army = Raise("FRA", 1);
	CArmy& enemy = Raise("GBR", 1);
	CLandCombat battle;
	CSiege siege;
	battle.CreateSides();
	siege.CreateSides();
	battle.AddAttackingUnit(&army);
	battle.AddDefendingUnit(&enemy);
	siege.AddAttackingUnit(&army);
	Province(1).SetBattle(&battle);
	// The siege is set on province 3 while the army was raised in province 1, so looking only at
	// the unit's own province would miss it.
	Province(3).SetSiege(&siege);
	m_State->RemoveUnit(&army);
	EXPECT_EQ(battle.GetAttackerUnits().GetCount(), 0);
	EXPECT_EQ(battle.GetDefenderUnits().GetCount(), 1);
	EXPECT_EQ(siege.GetAttackerUnits().GetCount(), 0);
	// Battle and siege are locals, so the provinces must drop their pointers before the function
	// returns.
	Province(1).ClearBattle();
	Province(3).SetSiege(nullptr);
}

// A regiment of the default template leaves no record; any other is kept under its country with reason and date.
TEST_F(UnitDeletionTest, FallenRegimentsAreKeptUnderTheirCountry)
{
	SetDate("1701.6.3");
	CSubUnit* kept = Regiment("GBR", 0);
	CSubUnit* placeholder = new CSubUnit();
	placeholder->SetCountry(Tag("GBR"));
	m_State->AddFallenSubUnit(kept, CSubUnit::DEATH_COMBAT);
	m_State->AddFallenSubUnit(placeholder, CSubUnit::DEATH_ATTRITION);
	const auto& fallen = m_State->GetFallenSubUnits();
	// One list per country, indexed by the tag's index; the size is asserted first because the
	// next lines index into it.
	ASSERT_EQ(fallen.size(), static_cast<std::size_t>(m_State->GetNumCountries()));
	ASSERT_EQ(fallen[static_cast<std::size_t>(Tag("GBR").GetIndex())].size(), 1u);
	// The record is the same object, not a copy, so it is read through kept before Reset empties
	// the list.
	EXPECT_EQ(fallen[static_cast<std::size_t>(Tag("GBR").GetIndex())].front().get(), kept);
	EXPECT_EQ(kept->GetDeathReason(), CSubUnit::DEATH_COMBAT);
	EXPECT_EQ(kept->GetDeathDate(), CDate::FromString("1701.6.3"));
	m_State->Reset();
	EXPECT_TRUE(m_State->GetFallenSubUnits()[static_cast<std::size_t>(Tag("GBR").GetIndex())].empty());
}
