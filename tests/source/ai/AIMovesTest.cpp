// The agents' orders to units, posted to the session of a single-play game, and the naval force ratio.
#include "../military/MovementWorld.h"

#include "ai/AIAgent.h"
#include "military/Navy.h"
#include "military/UnitList.h"

#include <gtest/gtest.h>

namespace
{
// Gives the base agent a real army list to return, so a test can put an army under it and check
// whether an order changes that list.
class CMovingAgent : public CAIAgent
{
public:
	using CAIAgent::CAIAgent;
	CUnitList* GetArmies() override { return &armies; }
	CUnitList armies;
};
}

class CAIMovesTest : public CMovementWorld
{
};

TEST_F(CAIMovesTest, MoveUnitOrdersTheMarchAndHaltsWhenNothingIsLeftOfThePath)
{
	CMovingAgent agent(Tag(FRA));
	CArmy* army = RaiseArmy(FRA, 2);
	// The last argument is how many steps to leave off the end of the path. The army already
	// stands in 2, so there is no path to walk and no command is posted.
	EXPECT_EQ(agent.MoveUnit(army, Province(2), 0), CAIAgent::MOVE_ARRIVED);
	RunCommands();
	EXPECT_FALSE(army->IsMoving()) << "nothing was posted";

	// The path to 8 passes through 5 as its last step before the goal, so leaving off one step
	// makes 5 the destination.
	EXPECT_EQ(agent.MoveUnit(army, Province(8), 1), CAIAgent::MOVE_ORDERED);
	RunCommands();
	EXPECT_EQ(army->GetDestination(), Province(5)) << "one step short of the goal";

	// Listing the army and setting its agent by hand lets the checks below show that a halt
	// changes neither.
	agent.armies.PushBack(army);
	army->SetAgent(&agent);
	EXPECT_EQ(agent.MoveUnit(army, Province(8), 10), CAIAgent::MOVE_ARRIVED);
	RunCommands();
	EXPECT_FALSE(army->IsMoving()) << "dropping more steps than the path has halts the unit";
	EXPECT_EQ(army->GetAgent(), &agent);
	EXPECT_EQ(agent.armies.GetCount(), 1);
	// The agent is a local of this test, so the army must not keep pointing at it.
	army->SetAgent(nullptr);

	EXPECT_EQ(agent.MoveUnit(army, Province(3), 0), CAIAgent::MOVE_NO_PATH);
	// An army raised without regiments is reported as immovable, which is a different answer from
	// having no path.
	CArmy* empty = Raise<CArmy>(FRA, 1, {}, "Empty");
	EXPECT_EQ(agent.MoveUnit(empty, Province(2), 0), CAIAgent::MOVE_IMMOVABLE);
}

TEST_F(CAIMovesTest, NavalForceRatioIsAThousandWithoutEnemies)
{
	CMovingAgent agent(Tag(FRA));
	CNavy* navy = RaiseNavy(FRA, {"frigates"});
	EXPECT_EQ(agent.GetNavalForceRatio(*Province(SEA), nullptr), CAIAgent::NO_NAVAL_THREAT);
	// Passing one of our own navies must not change the answer while there is no enemy.
	EXPECT_EQ(agent.GetNavalForceRatio(*Province(SEA), navy), CAIAgent::NO_NAVAL_THREAT);
	// Only the war turns the other navy into a threat; the ratio then falls strictly between zero
	// and the no-threat value.
	DeclareWar(FRA, VAL);
	RaiseNavy(VAL, {"frigates"});
	const float ratio = agent.GetNavalForceRatio(*Province(SEA), nullptr);
	EXPECT_GT(ratio, 0.0f);
	EXPECT_LT(ratio, CAIAgent::NO_NAVAL_THREAT);
	EXPECT_GT(agent.GetNavalStrength(Province(SEA)->GetUnits(), false, true, false), 0.0f);
}

TEST_F(CAIMovesTest, MergeUnitsAtOrdersTheUnitsStandingTogetherIntoTheFirst)
{
	CMovingAgent agent(Tag(FRA));
	CArmy* first = RaiseArmy(FRA, 2);
	CArmy* second = RaiseArmy(FRA, 2, {"line", "line"});
	CArmy* elsewhere = RaiseArmy(FRA, 5);
	CUnitList candidates;
	// A null candidate list means there is nothing to merge, and the call answers false.
	EXPECT_FALSE(agent.MergeUnitsAt(first, nullptr, false));
	candidates.PushBack(elsewhere);
	EXPECT_FALSE(agent.MergeUnitsAt(first, &candidates, false)) << "nobody stands with it";
	EXPECT_EQ(candidates.GetCount(), 1);
	candidates.PushBack(second);
	EXPECT_TRUE(agent.MergeUnitsAt(first, &candidates, false));
	// The candidate leaves the list when the order is given, before the command has run, so a
	// later call in the same pass cannot order it again.
	EXPECT_EQ(candidates.GetCount(), 1) << "the merged one left the candidates";
	EXPECT_EQ(*candidates.begin(), elsewhere);
	RunCommands();
	// One regiment of its own and two from the second army make three; the army in 5 keeps its
	// single one.
	EXPECT_EQ(first->GetNumSubUnits(), 3);
	EXPECT_EQ(elsewhere->GetNumSubUnits(), 1);
}

TEST_F(CAIMovesTest, MergeUnitsAtLeavesOutUnitsThatAreFallingBack)
{
	CMovingAgent agent(Tag(FRA));
	CArmy* first = RaiseArmy(FRA, 2);
	CArmy* retreating = RaiseArmy(FRA, 2);
	CArmy* staying = RaiseArmy(FRA, 2, {"line"});
	retreating->SetRetreating(true);
	CUnitList candidates;
	candidates.PushBack(retreating);
	EXPECT_FALSE(agent.MergeUnitsAt(first, &candidates, false)) << "the merge command would refuse it";
	// A retreating army is refused as the receiving one too, not just as a candidate.
	EXPECT_FALSE(agent.MergeUnitsAt(retreating, &candidates, false));
	candidates.PushBack(staying);
	// With one fit and one unfit candidate the merge goes ahead with the fit one alone: 1 + 1 = 2
	// regiments.
	EXPECT_TRUE(agent.MergeUnitsAt(first, &candidates, false));
	EXPECT_EQ(candidates.GetCount(), 1) << "the retreating army stays a candidate";
	RunCommands();
	EXPECT_EQ(first->GetNumSubUnits(), 2);
	EXPECT_EQ(retreating->GetNumSubUnits(), 1);
	retreating->SetRetreating(false);
}
