#include "ScriptTestWorld.h"

#include "core/LogChannels.h"
#include "rules/TriggeredModifierDatabase.h"

#include <string>
#include <vector>

namespace
{
class TriggeredModifierTest : public CScriptTestWorld
{
protected:
	void SetUp() override
	{
		CScriptTestWorld::SetUp();
		BuildModifierKeys();
	}
	void TearDown() override
	{
		CTriggeredModifierDatabase::DestroyInstance();
		DestroyModifierKeys();
		CScriptTestWorld::TearDown();
	}

	static CTriggeredModifierDatabase& Read(const std::string& text)
	{
		auto reader = ReaderOver(text, "triggered_modifiers.txt");
		CTriggeredModifierDatabase::GetInstance()->ReadFile(*reader);
		return *CTriggeredModifierDatabase::GetInstance();
	}
};
}

// A definition concerns a country while its potential conditions hold and is in force when its trigger holds as
// well; its other keys are the modifier's.
TEST_F(TriggeredModifierTest, HoldsWhileItsPotentialAndItsTriggerHold)
{
	const CTriggeredModifier& weariness =
		*Read("war = { potential = { war = yes } trigger = { war_exhaustion = 5 } global_revolt_risk = 1 }\n").GetModifier("war");
	EXPECT_EQ(weariness.GetValue(MODIFIER_GLOBAL_REVOLT_RISK), CFixedPoint(1));
	EXPECT_EQ(weariness.GetExplanation(), "desc_war");
	struct
	{
		bool atWar;
		int exhaustion;
		bool potential;
		bool active;
	} cases[] = {{false, 10, false, false}, {true, 4, true, false}, {true, 5, true, true}};
	for (const auto& c : cases)
	{
		Country(FRA)->SetAtWar(c.atWar);
		auto reader = ReaderOver("war_exhaustion = " + std::to_string(c.exhaustion) + "\n");
		Country(FRA)->Read(*reader);
		EXPECT_EQ(weariness.IsPotential(Tag(FRA)), c.potential) << c.atWar << " " << c.exhaustion;
		EXPECT_EQ(weariness.IsActive(Tag(FRA)), c.active) << c.atWar << " " << c.exhaustion;
	}
}

// Both of two definitions of one name are listed in file order, the later is found by name; each is logged
// on the setup channel, numbered from 0; a modifier key the reader does not know is reported.
TEST_F(TriggeredModifierTest, ListsEveryDefinitionAndFindsTheLater)
{
	CTriggeredModifierDatabase& database = Read("glory = { prestige = 1 }\nglory = { prestige = 2 }\nshame = { shame = 3 }\n");
	ASSERT_EQ(database.GetModifiers().size(), 3u);
	EXPECT_EQ(database.GetModifier("glory"), database.GetModifiers()[1]);
	EXPECT_EQ(database.GetModifier("pride"), nullptr);
	EXPECT_TRUE(database.GetModifiers()[2]->IsPotential(Tag(GBR)));
	EXPECT_EQ(m_Log.On(LOG_SETUP), (std::vector<std::string>{"TriggeredModifier #0 tag = glory name = glory\n",
									   "TriggeredModifier #1 tag = glory name = glory\n",
									   "TriggeredModifier #2 tag = shame name = shame\n"}));
	EXPECT_EQ(m_Log.CountOn(LOG_ERROR), 1u);
}

// A condition that reads a computer player's memory, however deep in the blocks, keeps the monthly evaluations of
// that memory in country order.
TEST_F(TriggeredModifierTest, KnowsWhetherAConditionReadsComputerMemory)
{
	const struct
	{
		const char* conditions;
		bool reads;
	} cases[] = {
		{"potential = { war = yes } trigger = { war_exhaustion = 5 }", false},
		{"potential = { war = yes } trigger = { NOT = { OR = { war = no is_rival = FRA } } }", true},
		{"potential = { is_threat = GBR }", true},
		{"trigger = { rival_countries = { war = yes } }", true},
		{"trigger = { threat_countries = { war = yes } }", true},
	};
	for (const auto& c : cases)
	{
		const CTriggeredModifierDatabase& database = Read(std::string("named = { ") + c.conditions + " global_revolt_risk = 1 }\n");
		EXPECT_EQ(database.GetModifier("named")->ReadsComputerMemory(), c.reads) << c.conditions;
		EXPECT_EQ(database.AnyReadsComputerMemory(), c.reads) << c.conditions;
	}
}
