#include "MovementWorld.h"

#include "rules/RebelFaction.h"
#include "rules/RebelType.h"

#include <vector>

namespace
{
class RebelHuntTest : public CMovementWorld
{
protected:
	void SetUp() override
	{
		CMovementWorld::SetUp();
		m_Type.SetArea(CRebelType::AREA_ALL);
	}

	// A hunter of FRA of that many regiments, put on the hunt where it stands and then moved to the province.
	CArmy& Hunter(int regiments, int home, int province)
	{
		CArmy& army = *RaiseArmy(FRA, home, std::vector<const char*>(static_cast<std::size_t>(regiments), "line"));
		army.SetRebel(true);
		army.SetLocation(Province(province), false);
		return army;
	}

	// A movement that holds the province, with no army.
	CRebelFaction& Holding(int province)
	{
		CRebelFaction& faction = *CGameState::GetInstance()->CreateRebelFaction(*Province(province), m_Type, 0);
		faction.OnSiegeWon(province);
		Province(province)->SetController(Tag(REB), CDate::InitNull(), false);
		return faction;
	}

	static std::vector<int> PathOf(const CUnit& unit)
	{
		std::vector<int> path;
		for (int id : unit.GetPath())
			path.push_back(id);
		return path;
	}

	CRebelType m_Type{"rabble"};
};
}

// A province the rebels hold without troops draws the hunter, unless it is besieged; with nothing to hunt it goes
// home; switched off it does nothing more.
TEST_F(RebelHuntTest, HuntersMarchOnRebelHeldLandOrGoHome)
{
	CArmy& hunter = Hunter(2, 2, 1);
	hunter.DailyRebelHunt();
	EXPECT_EQ(PathOf(hunter), std::vector<int>{2}) << "nothing to hunt: home";
	hunter.StopMovement();
	Holding(2);
	hunter.SetLocation(Province(1), false);
	hunter.DailyRebelHunt();
	EXPECT_EQ(PathOf(hunter), std::vector<int>{2}) << "the rebel-held province";
	hunter.StopMovement();
	hunter.SetRebel(false);
	hunter.DailyUpdate();
	EXPECT_TRUE(PathOf(hunter).empty()) << "off the hunt";
}

// A hunter below a third of its full morale stays put, not even going home.
TEST_F(RebelHuntTest, ADemoralisedHunterStays)
{
	CArmy& hunter = Hunter(2, 2, 1);
	const CFixedPoint full = Country(FRA)->GetLandMorale();
	for (CSubUnit* regiment : hunter.GetSubUnits())
		regiment->SetMorale(full * CFixedPoint::FromRaw(329));
	hunter.DailyRebelHunt();
	EXPECT_TRUE(PathOf(hunter).empty());
	for (CSubUnit* regiment : hunter.GetSubUnits())
		regiment->SetMorale(full * CFixedPoint::FromRaw(340));
	hunter.DailyRebelHunt();
	EXPECT_EQ(PathOf(hunter), std::vector<int>{2});
}

// Rebels far stronger than the hunter, by regiments and men, are left alone.
TEST_F(RebelHuntTest, MuchStrongerRebelsAreLeftAlone)
{
	CRebelFaction& faction = Holding(2);
	CArmy* rebels = RaiseArmy(REB, 2, {"line", "line", "line", "line", "line", "line", "line", "line"});
	faction.AddArmy(rebels->GetPair());
	CArmy& hunter = Hunter(1, 1, 1);
	hunter.DailyRebelHunt();
	EXPECT_TRUE(PathOf(hunter).empty()) << "eight regiments are far too many for one";
	CArmy& stronger = Hunter(6, 1, 1);
	stronger.DailyRebelHunt();
	EXPECT_EQ(PathOf(stronger), std::vector<int>{2}) << "six against eight will do";
}

// The hunter flees from hostile regiments next door once they number half its own; one fewer, it stays.
TEST_F(RebelHuntTest, AHunterFleesFromHalfItsNumber)
{
	DeclareWar(FRA, VAL);
	for (int hostile : {2, 1})
	{
		CArmy* enemy = RaiseArmy(VAL, 4, std::vector<const char*>(static_cast<std::size_t>(hostile), "line"));
		CArmy& hunter = Hunter(4, 2, 2);
		hunter.DailyRebelHunt();
		EXPECT_EQ(PathOf(hunter), hostile == 2 ? std::vector<int>{1} : std::vector<int>{}) << hostile;
		Delete(&hunter);
		Delete(enemy);
	}
}
