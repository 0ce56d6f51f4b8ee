// The life cycle of the computer player's agents and plans, the plan names, and the AI event table.
#include "../../support/ScriptTestWorld.h"

#include "ai/AIAgent.h"
#include "ai/AIController.h"
#include "ai/AIEventTable.h"
#include "ai/AIPlan.h"
#include "ai/AISubAgent.h"
#include "core/SynchedRandom.h"
#include "diplomacy/War.h"
#include "military/Navy.h"
#include "military/UnitList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Who heard which event, in order.
std::vector<std::string> g_Heard;

// The root of a test tree: keeps what finishes, takes armies while active, and frees what finished.
class CTestKing : public CAIAgent
{
public:
	using CAIAgent::CAIAgent;
	// Frees the objects that ended during the test. Each pointer must be in the list once, which
	// AddFinishedObject sees to.
	~CTestKing() override
	{
		for (CAIAgent* object : finished)
			delete object;
	}
	// The base signature is const but returns a mutable agent, hence the cast.
	CAIAgent* GetKing() const override { return const_cast<CTestKing*>(this); }
	bool IsKing() const override { return true; }
	std::string GetName() const override { return "King"; }
	void AddFinishedObject(CAIAgent* object) override
	{
		// Leaves out the King himself, who would otherwise delete himself in his own destructor,
		// and repeated reports, which would cause a double delete.
		if (object != this && std::find(finished.begin(), finished.end(), object) == finished.end())
			finished.push_back(object);
	}
	CUnitList* GetArmies() override { return &armies; }
	bool AddArmy(CUnit* army) override
	{
		// The tests rely on this to list the army and to make this object its agent.
		TakeUnit(army);
		return true;
	}
	void RemoveArmy(CUnit* army) override { armies.RemoveValue(army); }

	// Owned: the destructor deletes these, so a test must not delete an object that is listed
	// here.
	std::vector<CAIAgent*> finished;
	CUnitList armies;
};

// An agent that counts its thoughts and records the events it hears.
class CTestAgent : public CAISubAgent
{
public:
	CTestAgent(CAIAgent* owner, std::string name) : CAISubAgent(owner), m_Label(std::move(name)) {}
	void Think() override { ++thoughts; }
	CUnitList* GetArmies() override { return &armies; }
	bool AddArmy(CUnit* army) override
	{
		TakeUnit(army);
		return true;
	}
	void RemoveArmy(CUnit* army) override
	{
		// Counts the calls, not the armies taken out, so a second release of the same army would
		// show up.
		++removed;
		armies.RemoveValue(army);
	}
	void OnArmyMoved(CUnit*) override { g_Heard.push_back(m_Label); }
	void OnArmyRemoved(CUnit*) override { g_Heard.push_back(m_Label + " removed"); }
	void OnWarJoined(const CCountryTag& country, const CCountryTag& opponent) override
	{
		// Writes the joining country first and the opponent second, as in "agent GBR-FRA".
		g_Heard.push_back(m_Label + " " + country.GetText() + "-" + opponent.GetText());
	}
	void OnProvinceOwnerChanged(const CCountryTag& previous, CProvince* province) override
	{
		g_Heard.push_back(m_Label + " " + previous.GetText() + " " + std::to_string(province->GetId()));
	}

	int thoughts = 0;
	int removed = 0;
	CUnitList armies;

private:
	std::string m_Label;
};

// Takes its type as an argument, so the name table and the plan rules can be tested without the
// behaviour of a real plan.
class CTestPlan : public CAIPlan
{
public:
	CTestPlan(CAIAgent* owner, int type, std::string name = "plan") : CAIPlan(owner), m_Type(type), m_Label(std::move(name)) {}
	int GetType() const override { return m_Type; }
	void OnArmyMoved(CUnit*) override { g_Heard.push_back(m_Label); }

private:
	int m_Type;
	std::string m_Label;
};

// An object that leaves a row when it hears from it, taking another along when it is told to.
class CLeavingAgent : public CTestAgent
{
public:
	using CTestAgent::CTestAgent;
	void OnArmyMoved(CUnit* unit) override
	{
		// Records the event before leaving, so the log shows that this object was still called.
		CTestAgent::OnArmyMoved(unit);
		// Changes the row from inside the callback, while the table is still going through it.
		Unsubscribe(CAIEventTable::ROW_ARMY_MOVED);
		if (other != nullptr)
			other->Unsubscribe(CAIEventTable::ROW_ARMY_MOVED);
	}
	// Not owned. Null means that this object leaves alone.
	CAIObject* other = nullptr;
};
}

class CAIObjectTest : public CScriptTestWorld
{
protected:
	void SetUp() override
	{
		CScriptTestWorld::SetUp();
		// The log is a global shared by the tests, so what an earlier one heard has to go.
		g_Heard.clear();
		m_King = std::make_unique<CTestKing>(Tag(FRA));
		m_King->Activate();
	}

	void TearDown() override
	{
		// The King goes before the world does, and his destructor deletes the finished objects
		// while the world still stands.
		m_King.reset();
		CScriptTestWorld::TearDown();
	}

	// A new child of the King, attached and active.
	template <class T, class... Args>
	T* Attach(CAIAgent* parent, Args&&... args)
	{
		// The King is passed as owner whichever parent is given, so deeper descendants also end up
		// in his finished list.
		T* child = new T(m_King.get(), std::forward<Args>(args)...);
		parent->AddChild(child);
		child->SetParent(parent);
		child->Activate();
		return child;
	}

	bool Finished(const CAIAgent* object) const
	{
		// Compares addresses only and never looks into the object.
		return std::find(m_King->finished.begin(), m_King->finished.end(), object) != m_King->finished.end();
	}

	std::unique_ptr<CTestKing> m_King;
};

TEST_F(CAIObjectTest, CountdownThinksWhenItReachesExactlyZero)
{
	// Only the step down onto zero triggers a think: 3 gives none after two ticks and one after
	// three, 1 gives one however long the ticks go on, and a start at 0 or -2 gives none.
	struct
	{
		int countdown;
		int ticks;
		int thoughts;
	} cases[] = {{1, 1, 1}, {1, 5, 1}, {0, 5, 0}, {3, 2, 0}, {3, 3, 1}, {-2, 5, 0}};
	for (const auto& c : cases)
	{
		CTestAgent* agent = Attach<CTestAgent>(m_King.get(), "agent");
		agent->SetCountdown(c.countdown);
		// Only the King is ticked, so the count also shows that a tick is passed on to his
		// children.
		for (int tick = 0; tick < c.ticks; ++tick)
			m_King->Tick();
		EXPECT_EQ(agent->thoughts, c.thoughts) << c.countdown << " over " << c.ticks;
		// Stopped and released, so that the next case starts without this agent among the King's
		// children.
		agent->Stop();
		m_King->ReleaseChild(agent);
	}
}

TEST_F(CAIObjectTest, EndingReportsToTheParentOrFinishes)
{
	// The one combination that does not reach the finished list is success without a parent.
	// Failure gets there with or without one.
	struct
	{
		bool succeed;
		bool withParent;
		bool finished;
	} cases[] = {{false, false, true}, {true, false, false}, {false, true, true}, {true, true, true}};
	for (const auto& c : cases)
	{
		auto* agent = new CTestAgent(m_King.get(), "agent");
		if (c.withParent)
		{
			m_King->AddChild(agent);
			agent->SetParent(m_King.get());
		}
		agent->Activate();
		if (c.succeed)
			agent->Succeed();
		else
			agent->Fail();
		EXPECT_FALSE(agent->IsActive());
		EXPECT_EQ(Finished(agent), c.finished) << c.succeed << c.withParent;
		EXPECT_TRUE(m_King->GetChildren().empty());
		// An agent that is not in the finished list has no one else to free it. Deleting a listed
		// one here would free it twice, as the King does so later.
		if (!c.finished)
			delete agent;
	}
}

TEST_F(CAIObjectTest, StopFailsActiveChildrenAndReleasesTheRest)
{
	CTestAgent* parent = Attach<CTestAgent>(m_King.get(), "parent");
	CTestAgent* active = Attach<CTestAgent>(parent, "active");
	CTestAgent* idle = Attach<CTestAgent>(parent, "idle");
	// Made inactive beforehand, so that the parent's stop meets one child of each kind.
	idle->Stop();
	parent->Stop();
	EXPECT_TRUE(parent->GetChildren().empty());
	EXPECT_TRUE(active->HasFailed());
	// The idle child is released without being marked as failed, yet it still ends up in the
	// finished list like the active one.
	EXPECT_FALSE(idle->HasFailed());
	EXPECT_TRUE(Finished(active));
	EXPECT_TRUE(Finished(idle));
}

TEST_F(CAIObjectTest, APlanFailsWithItsChildWhileActive)
{
	CTestPlan* plan = Attach<CTestPlan>(m_King.get(), CAIPlan::PLAN_DEFEND);
	CTestPlan* step = Attach<CTestPlan>(plan, CAIPlan::PLAN_BUILDARMY);
	// The root is the topmost plan, not the King above it.
	EXPECT_EQ(step->GetRoot(), plan);
	// Only the step is failed directly; the plan's failure has to come up from its child.
	step->Fail();
	EXPECT_TRUE(plan->HasFailed());
	EXPECT_TRUE(Finished(plan));
	EXPECT_TRUE(Finished(step));
	EXPECT_TRUE(m_King->GetChildren().empty());
}

TEST_F(CAIObjectTest, FinishHandsUnitsBackOnlyToAnActiveKing)
{
	// Two armies: taking each one out of the failed agent's list must not lose or skip the next.
	CArmy armies[2];
	for (CArmy& army : armies)
		army.SetCountry(Tag(FRA));
	// The active case must come first: the second round stops the King and nothing activates him
	// again.
	for (bool kingActive : {true, false})
	{
		if (!kingActive)
			m_King->Stop();
		CTestAgent* agent = Attach<CTestAgent>(m_King.get(), "agent");
		for (CArmy& army : armies)
		{
			agent->AddArmy(&army);
			ASSERT_EQ(army.GetAgent(), agent);
		}
		// Failing is what triggers the hand-over, so nothing between here and the checks moves the
		// armies.
		agent->Fail();
		EXPECT_TRUE(Finished(agent)) << kingActive;
		EXPECT_EQ(m_King->armies.GetCount(), kingActive ? 2 : 0) << kingActive;
		// With an inactive King the armies keep pointing at the failed agent, which still exists
		// because the finished list holds it.
		const CAIAgent* expected = kingActive ? static_cast<CAIAgent*>(m_King.get()) : agent;
		for (CArmy& army : armies)
		{
			EXPECT_EQ(army.GetAgent(), expected) << kingActive;
			// Both rounds use the same two armies, and they are destroyed before the King, so
			// neither link may stay behind.
			army.SetAgent(nullptr);
			m_King->armies.RemoveValue(&army);
		}
	}
}

TEST_F(CAIObjectTest, PlanNamesComeFromTheTable)
{
	// Types outside the table on either side, -1 and 76, give the undefined name, while 75 still
	// has its own.
	struct
	{
		int type;
		const char* name;
	} cases[] = {{0, "_CAI_PLAN_GATHERARMIES_"}, {7, "_CAI_PLAN_BUILDARMY_"}, {12, "_CAI_PLAN_DEFEND_"},
		{24, "_CAI_PLAN_BUILD_MANUFACTORY_"}, {74, "_CAI_TRADE_RIVAL_"}, {75, "_CAI_PLAN_BIG_ARMY_"},
		{76, "_CAI_PLAN_UNDEFINED_"}, {-1, "_CAI_PLAN_UNDEFINED_"}};
	for (const auto& c : cases)
	{
		CTestPlan plan(m_King.get(), c.type);
		EXPECT_EQ(plan.GetName(), c.name) << c.type;
	}
	EXPECT_EQ(m_King->GetName(), "King");
	// GetName does not return the test label "x"; that is used only in the event log.
	EXPECT_EQ(CTestAgent(m_King.get(), "x").GetName(), "Agent");
}

TEST_F(CAIObjectTest, PlanOutranksByItsRootsPriority)
{
	CTestPlan* first = Attach<CTestPlan>(m_King.get(), 12);
	CTestPlan* second = Attach<CTestPlan>(m_King.get(), 7);
	CTestPlan* child = Attach<CTestPlan>(first, 7);
	first->SetPriority(2.0f);
	second->ResetPriority();
	// The child has no priority set here. It wins through its root, whose priority is 2.
	EXPECT_EQ(child->OutranksPlan(*second), 1);
	EXPECT_EQ(second->OutranksPlan(*child), 0);
	// Equal priorities do not outrank, so a plan never outranks itself.
	EXPECT_EQ(first->OutranksPlan(*first), 0);
}

TEST_F(CAIObjectTest, ControllerNumbersObjectsAndDrawsItsOwnNumbers)
{
	CAIController controller(Tag(FRA));
	// Has to be in place before the agents are made, because they take their numbers from it.
	Country(FRA)->SetAIController(&controller);
	const int32_t seedBefore = GetSynchedRandomSeed();
	const uint32_t drawsBefore = GetSynchedRandomDrawCount();
	CTestAgent* first = Attach<CTestAgent>(m_King.get(), "first");
	CTestAgent* second = Attach<CTestAgent>(m_King.get(), "second");
	EXPECT_EQ(first->GetId(), 1);
	EXPECT_EQ(second->GetId(), 2);
	for (int draw = 0; draw < 10; ++draw)
	{
		// The second argument is a width and not an upper bound: 5 and 3 give values from 5 to 7.
		const int value = first->AIRandomBetween(5, 3);
		EXPECT_GE(value, 5);
		EXPECT_LT(value, 8);
	}
	// The computer's draws must leave the synchronised generator as it was, in both count and
	// seed.
	EXPECT_EQ(GetSynchedRandomDrawCount(), drawsBefore);
	EXPECT_EQ(GetSynchedRandomSeed(), seedBefore);
	// The controller is a local, so the country has to let go of it before it is destroyed.
	Country(FRA)->SetAIController(nullptr);
}

// The event table

TEST_F(CAIObjectTest, TheUnitsAgentHearsFirstThenPlansThenAgents)
{
	CArmy army;
	army.SetCountry(Tag(FRA));
	CTestAgent* own = Attach<CTestAgent>(m_King.get(), "own");
	CTestAgent* agent = Attach<CTestAgent>(m_King.get(), "agent");
	CTestPlan* plan = Attach<CTestPlan>(m_King.get(), 12, "plan");
	army.SetAgent(own);
	// The agent subscribes before the plan on purpose: the plan is still heard first, so the order
	// comes from the plan flag and not from the time of subscribing. The army's own agent hears
	// without subscribing at all.
	agent->Subscribe(CAIEventTable::ROW_ARMY_MOVED, agent->IsPlan());
	plan->Subscribe(CAIEventTable::ROW_ARMY_MOVED, plan->IsPlan());
	AINotifyUnitMoved(&army);
	EXPECT_EQ(g_Heard, (std::vector<std::string>{"own", "plan", "agent"}));
	// The event table is a single shared instance, so a subscription left here would reach into
	// later tests.
	agent->Unsubscribe(CAIEventTable::ROW_ARMY_MOVED);
	plan->Unsubscribe(CAIEventTable::ROW_ARMY_MOVED);
	army.SetAgent(nullptr);
}

TEST_F(CAIObjectTest, ASubscriberLeavingDuringNotificationDoesNotShiftTheOthers)
{
	CArmy army;
	// In the first round the object removes only itself; in the second it also removes the next
	// subscriber, which has not been called yet.
	for (bool takesNextAlong : {false, true})
	{
		g_Heard.clear();
		CLeavingAgent* leaving = Attach<CLeavingAgent>(m_King.get(), "leaving");
		CTestAgent* second = Attach<CTestAgent>(m_King.get(), "second");
		CTestAgent* third = Attach<CTestAgent>(m_King.get(), "third");
		for (CAIObject* object : std::initializer_list<CAIObject*>{leaving, second, third})
			object->Subscribe(CAIEventTable::ROW_ARMY_MOVED, false);
		if (takesNextAlong)
			leaving->other = second;
		// The army has no agent, so only the row's subscribers can appear in the log.
		AINotifyUnitMoved(&army);
		// A removed subscriber must not be called any more, and the third must not be skipped when
		// the places before it empty.
		const std::vector<std::string> expected = takesNextAlong ? std::vector<std::string>{"leaving", "third"}
																 : std::vector<std::string>{"leaving", "second", "third"};
		EXPECT_EQ(g_Heard, expected) << takesNextAlong;
		// In the second round this one has already left, so the call also checks that leaving
		// twice does no harm to the count.
		second->Unsubscribe(CAIEventTable::ROW_ARMY_MOVED);
		third->Unsubscribe(CAIEventTable::ROW_ARMY_MOVED);
		EXPECT_EQ(CAIEventTable::GetInstance().GetCount(CAIEventTable::ROW_ARMY_MOVED), 0);
	}
}

TEST_F(CAIObjectTest, ADeletedArmysListeningAgentHearsOnceAndLetsGoOnce)
{
	CGameState* state = CGameState::GetInstance();
	auto* army = new CArmy();
	army->SetCountry(Tag(FRA));
	Country(FRA)->AddUnit(army);
	army->SetLocation(Province(1), false);
	CTestAgent* agent = Attach<CTestAgent>(m_King.get(), "agent");
	agent->AddArmy(army);
	// The agent now has two reasons to hear of the removal, as the army's agent and as a
	// subscriber, but must be told once.
	agent->Subscribe(CAIEventTable::ROW_ARMY_REMOVED, false);
	// The army is not touched after this call; the checks look only at the agent.
	state->RemoveUnit(army);
	EXPECT_EQ(agent->removed, 1);
	EXPECT_EQ(g_Heard, (std::vector<std::string>{"agent removed"}));
	EXPECT_TRUE(agent->armies.IsEmpty());
	agent->Unsubscribe(CAIEventTable::ROW_ARMY_REMOVED);
}

TEST_F(CAIObjectTest, ANewArmyWithoutAgentGoesToTheActiveKing)
{
	CAIController controller(Tag(FRA));
	auto king = std::make_unique<CTestKing>(Tag(FRA));
	// Ownership moves to the controller below, so this plain pointer is kept for activating and
	// checking the King.
	CTestKing* kingPointer = king.get();
	controller.SetKing(std::move(king));
	Country(FRA)->SetAIController(&controller);
	// Inactive comes first because the King stays active once he has been activated.
	for (bool active : {false, true})
	{
		CArmy army;
		army.SetCountry(Tag(FRA));
		if (active)
			kingPointer->Activate();
		AINotifyArmyCreated(&army);
		EXPECT_EQ(army.GetAgent(), active ? kingPointer : nullptr) << active;
		// The army ends with this round, so it must leave the King's list before then.
		kingPointer->armies.RemoveValue(&army);
		army.SetAgent(nullptr);
	}
	Country(FRA)->SetAIController(nullptr);
}

TEST_F(CAIObjectTest, ProvinceOwnerChangesReachTheTableOnlyFromRealCountries)
{
	CTestAgent* agent = Attach<CTestAgent>(m_King.get(), "agent");
	agent->Subscribe(CAIEventTable::ROW_PROVINCE_OWNER_CHANGED, false);
	// The province had no country as owner before, so this first change is not announced. The next
	// one has FRA as the previous owner and is.
	Province(8)->ChangeOwner(Tag(FRA), CDate::InitNull(), false);
	EXPECT_TRUE(g_Heard.empty());
	Province(8)->ChangeOwner(Tag(VAL), CDate::InitNull(), false);
	EXPECT_EQ(g_Heard, (std::vector<std::string>{"agent FRA 8"}));
	agent->Unsubscribe(CAIEventTable::ROW_PROVINCE_OWNER_CHANGED);
}

TEST_F(CAIObjectTest, JoiningAWarSideTellsEachOpponent)
{
	CTestAgent* agent = Attach<CTestAgent>(m_King.get(), "agent");
	agent->Subscribe(CAIEventTable::ROW_WAR_JOINED, false);
	CWar war(Tag(FRA), Tag(GBR));
	// The other side is still empty, so this joining tells nobody. Each defender added afterwards
	// is paired with FRA, and the two defenders are not paired with each other.
	war.AddAttacker(Tag(FRA));
	war.AddDefender(Tag(GBR));
	war.AddDefender(Tag(VAL));
	EXPECT_EQ(g_Heard, (std::vector<std::string>{"agent GBR-FRA", "agent VAL-FRA"}));
	agent->Unsubscribe(CAIEventTable::ROW_WAR_JOINED);
}

TEST_F(CAIObjectTest, AClaimByAnotherCountrysObjectCountsAsNone)
{
	CTestAgent* agent = Attach<CTestAgent>(m_King.get(), "agent");
	Province(2)->SetAIClaim(agent);
	EXPECT_EQ(Province(2)->GetAIClaim(), agent);
	// Nothing resets the claim here. It stops counting because the agent belongs to FRA and the
	// province now to VAL.
	Province(2)->ChangeOwner(Tag(VAL), CDate::InitNull(), false);
	EXPECT_EQ(Province(2)->GetAIClaim(), nullptr);
}
