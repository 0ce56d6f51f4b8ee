/*
 * Checks how yes/no rules are listed in a table, read from script and turned into coloured text.
 * The table is global, while each rule set holds its own flags, icon and sources. A flag passes
 * through its rule's inversion to become a Yes or No, in green or red. The fixture installs the
 * texts before each test and resets the globals afterwards.
 */
#include "RulesTestSupport.h"

#include "core/LogChannels.h"

#include "rules/RuleSet.h"

namespace
{
// The appended index shows which rule was asked for, and the trailing space and line break give
// the tooltip something to trim.
class CFixedSource : public CRuleSource
{
public:
	explicit CFixedSource(std::string text) : m_Text(std::move(text)) {}
	std::string GetRuleDescription(int index) const override { return m_Text + std::to_string(index) + " \n"; }

private:
	std::string m_Text;
};

class RuleSetTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The labels are worded as permissions but the rules as prohibitions, so a set CAN_NOT
		// rule has to answer "No".
		CTextDatabase::Create("NONE;No rule;\nCAN_NOT_BUILD_BUILDINGS;May build;\nCAN_NOT_DECLARE_WAR;May declare war;\n"
							  "YES;Yes;\nNO;No;\n",
			1);
	}
	void TearDown() override
	{
		// Also runs after a test that has emptied the table itself, so clearing twice must work.
		ClearRules();
		SetTextDatabase(nullptr);
	}
};
}

TEST_F(RuleSetTest, TableHoldsTheFourRulesOnce)
{
	InitRules();
	// A second call must not add the rules again.
	InitRules();
	const std::vector<CRule*>& table = GetRuleTable();
	ASSERT_EQ(table.size(), 4u);
	EXPECT_EQ(table[2]->GetName(), "CAN_NOT_DECLARE_WAR");
	EXPECT_TRUE(table[0]->IsGoodWhenSet());
	EXPECT_TRUE(table[3]->IsInverted());
	ClearRules();
	EXPECT_TRUE(GetRuleTable().empty());
}

TEST_F(RuleSetTest, LinesColourTheShownAnswer)
{
	CRuleSet rules;
	EXPECT_EQ(rules.GetRulesText(), "");
	EXPECT_EQ(rules.GetRuleText(RULE_NONE), std::string("No rule: ") + COLOUR_RED + "No" + COLOUR_WHITE);
	EXPECT_EQ(rules.GetRuleText(RULE_CAN_NOT_DECLARE_WAR), std::string("May declare war: ") + COLOUR_GREEN + "Yes" + COLOUR_WHITE);

	rules.Set(RULE_CAN_NOT_BUILD_BUILDINGS, true);
	EXPECT_EQ(rules.GetRulesText(), std::string("May build: ") + COLOUR_RED + "No" + COLOUR_WHITE);
	// Set last but listed first: lines follow the rule order, and unset rules are left out.
	rules.Set(RULE_NONE, true);
	EXPECT_EQ(rules.GetRulesText(), std::string("No rule: ") + COLOUR_GREEN + "Yes" + COLOUR_WHITE + "\nMay build: " + COLOUR_RED + "No" + COLOUR_WHITE);

	// NUM_RULES is the first index past the end. Getters answer with empty text or false, and Set
	// must tolerate such an index too.
	for (int index : {-1, static_cast<int>(NUM_RULES), 11})
	{
		EXPECT_EQ(rules.GetRuleText(index), "") << index;
		EXPECT_EQ(rules.GetRuleName(index), "") << index;
		EXPECT_EQ(rules.GetRuleTooltip(index), "") << index;
		EXPECT_FALSE(rules.IsSet(index));
		rules.Set(index, true);
	}
}

TEST_F(RuleSetTest, ReadsRuleKeywordsAndLogsUnknownRules)
{
	CCapturedLog log;
	CRuleSet rules;
	// The misspelt keyword lacks an underscore. The unknown block is skipped whole: it logs one
	// error, and its inner "a" none.
	auto reader = ReaderOver("icon = 3 can_not_declare_war = yes cannot_declare_war = yes block = { a = b } }", "rules.txt");
	rules.Read(*reader);
	EXPECT_EQ(rules.GetIcon(), 3);
	EXPECT_TRUE(rules.IsSet(RULE_CAN_NOT_DECLARE_WAR));
	EXPECT_FALSE(rules.IsSet(RULE_CAN_NOT_BUILD_BUILDINGS));
	const std::vector<std::string> errors = log.On(LOG_ERROR);
	ASSERT_EQ(errors.size(), 2u);
	EXPECT_EQ(errors[0], "unknown rule 'cannot_declare_war' in file rules.txt\n");
	EXPECT_EQ(errors[1], "unknown rule 'block' in file rules.txt\n");
}

TEST_F(RuleSetTest, TooltipListsTheSourcesAndClearForgetsThem)
{
	CRuleSet rules;
	rules.Set(RULE_CAN_NOT_DECLARE_WAR, true);
	// Without sources the tooltip falls back on the rule's own line.
	EXPECT_EQ(rules.GetRuleTooltip(RULE_CAN_NOT_DECLARE_WAR), std::string("May declare war: ") + COLOUR_RED + "No" + COLOUR_WHITE);
	CFixedSource truce("  truce "), regency("regency ");
	rules.AddSource(&truce);
	rules.AddSource(&regency);
	// Sources replace that line, in the order added, with the spaces and breaks around each text
	// trimmed.
	EXPECT_EQ(rules.GetRuleTooltip(RULE_CAN_NOT_DECLARE_WAR), "truce 2\nregency 2");
	rules.Clear();
	EXPECT_FALSE(rules.IsSet(RULE_CAN_NOT_DECLARE_WAR));
	EXPECT_EQ(rules.GetRuleTooltip(RULE_CAN_NOT_DECLARE_WAR), "");
}
