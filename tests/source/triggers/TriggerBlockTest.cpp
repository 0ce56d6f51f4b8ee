/*
 * Checks the logic blocks and the simplest leaf conditions: what they evaluate to, what they
 * count, which wishes they pass on, what they own and what reading bad text leaves behind. Most
 * tests read a text with ReadCondition, whose outer block is an AND, and ask the result in a
 * scope. Where the calls to the children matter, the tree is built by hand from probes that note
 * each call in an SProbeRecord. The error log is read last, after the reading and evaluating it
 * has to account for.
 */
#include "TriggerTestSupport.h"

#include "ai/CountryAI.h"
#include "core/LogChannels.h"
#include "triggers/HadFlagTrigger.h"
#include "triggers/NotTrigger.h"
#include "triggers/OrTrigger.h"
#include "triggers/StringTrigger.h"

namespace
{
using TriggerBlockTest = CScriptTestWorld;

// A string trigger and a had-flag trigger that hold when they were given a value.
class CNamedProbe : public CStringTrigger
{
public:
	// GetTooltip is left to CStringTrigger, because its default text is checked below.
	bool Evaluate(CScriptScope&) const override { return !GetName().empty(); }
};

class CHadFlagProbe : public CHadFlagTrigger
{
public:
	bool Evaluate(CScriptScope&) const override { return GetDays() > 0; }
	std::string GetTooltip(CScriptScope&, bool, int) const override { return std::string(); }
};

// Counts direct children only: a nested block is one child, whatever it holds.
int CountChildren(const CTrigger& trigger)
{
	return trigger.GetNumChildren();
}
}

// The statements of a text are joined by the outer AND, so the empty text holds and "always = yes
// always = no" fails. NOT means that no child holds: one that holds is enough to fail it, and an
// empty one holds. An empty OR fails for want of a child that holds.
TEST_F(TriggerBlockTest, BlocksEvaluateAsTheirLogicSays)
{
	struct
	{
		const char* text;
		bool holds;
	} cases[] = {
		{"", true},
		{"and = { }", true},
		{"or = { }", false},
		{"not = { }", true},
		{"always = yes", true},
		{"always = no", false},
		{"always = maybe", false},
		{"always = yes always = no", false},
		{"and = { always = yes always = yes }", true},
		{"or = { always = no always = yes }", true},
		{"or = { always = no always = no }", false},
		{"not = { always = no always = no }", true},
		{"not = { always = no always = yes }", false},
		{"not = { or = { always = no and = { always = yes always = yes } } }", false},
		{"or = { not = { always = yes } and = { not = { always = no } } }", true},
	};
	CScriptScope scope;
	for (const auto& c : cases)
		EXPECT_EQ(ReadCondition(c.text)->Evaluate(scope), c.holds) << c.text;
	// Even "always = maybe" stays silent: it counts as no without an error.
	EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());
}

TEST_F(TriggerBlockTest, BlocksStopAtTheDecidingChild)
{
	struct
	{
		CTrigger* block;
		// The answer of the first probe; a count of 1 below means that this answer settled the
		// block.
		bool first;
		int evaluations;
	} cases[] = {
		{new CAndTrigger, false, 1},
		{new CAndTrigger, true, 2},
		{new COrTrigger, true, 1},
		{new COrTrigger, false, 2},
		{new CNotTrigger, true, 1},
		{new CNotTrigger, false, 2},
	};
	CScriptScope scope;
	for (const auto& c : cases)
	{
		std::unique_ptr<CTrigger> block(c.block);
		SProbeRecord record;
		block->AddChild(new CProbeTrigger(c.first, record));
		// The second probe fails in every row, so an early stop can only come from the first. A
		// NOT stops at a child that holds, just as an OR does.
		block->AddChild(new CProbeTrigger(false, record));
		block->Evaluate(scope);
		EXPECT_EQ(record.evaluations, c.evaluations);
	}
}

// AND adds up the counts of its children, OR is a single condition however many children it has,
// and NOT turns the fulfilled part round. In the double NOT the inner block has 1 of 2 fulfilled,
// and the outer one makes that 2 - 1 = 1 of 2.
TEST_F(TriggerBlockTest, CountsTellHowManyConditionsHold)
{
	struct
	{
		const char* text;
		int fulfilled;
		int total;
	} cases[] = {
		// a holds, b fails, and of "not": c fails, d holds.
		{"always = yes always = no not = { always = no always = yes }", 2, 4},
		{"or = { always = no always = no always = yes }", 1, 1},
		{"or = { always = no always = no }", 0, 1},
		{"or = { }", 0, 1},
		{"not = { not = { always = yes always = no } }", 1, 2},
		{"and = { always = yes and = { always = yes } }", 2, 2},
	};
	CScriptScope scope;
	for (const auto& c : cases)
	{
		int fulfilled = 0;
		int total = 0;
		ReadCondition(c.text)->CountFulfilled(scope, fulfilled, total);
		EXPECT_EQ(fulfilled, c.fulfilled) << c.text;
		EXPECT_EQ(total, c.total) << c.text;
	}
}

TEST_F(TriggerBlockTest, WishesShareTheWeightOfOrAndTurnUnderNot)
{
	CCountryAI ai;
	CScriptScope scope;
	struct
	{
		int weight;
		// The weight each of the three children gets: 10 / 3 is cut to 3, and a share that would
		// come to 0 is raised to 1, as for the weights 2 and 0.
		int shared;
	} orCases[] = {{10, 3}, {2, 1}, {0, 1}};
	for (const auto& c : orCases)
	{
		SProbeRecord record;
		COrTrigger block;
		for (int child = 0; child < 3; ++child)
			block.AddChild(new CProbeTrigger(false, record));
		block.AddAIWishes(ai, scope, false, c.weight);
		ASSERT_EQ(record.wishes.size(), 3u);
		for (const auto& wish : record.wishes)
			EXPECT_EQ(wish.weight, c.shared) << c.weight;
	}

	// The tree is AND { NOT { probe, NOT { probe } }, OR { } }, so the first probe lies under one
	// NOT and the second under two.
	SProbeRecord record;
	CAndTrigger block;
	auto* once = new CNotTrigger;
	auto* twice = new CNotTrigger;
	once->AddChild(new CProbeTrigger(true, record));
	once->AddChild(twice);
	twice->AddChild(new CProbeTrigger(true, record));
	block.AddChild(once);
	// An empty OR has no children to share the weight among, and passing through it must not
	// divide by zero.
	block.AddChild(new COrTrigger);
	block.AddAIWishes(ai, scope, false, 7);
	ASSERT_EQ(record.wishes.size(), 2u);
	EXPECT_TRUE(record.wishes[0].negated);
	// Two NOTs cancel out. The weight arrives as the full 7, since only OR splits it.
	EXPECT_FALSE(record.wishes[1].negated);
	EXPECT_EQ(record.wishes[1].weight, 7);
	EXPECT_EQ(record.evaluations, 0);
}

TEST_F(TriggerBlockTest, ABlockDeletesItsWholeSubtreeOnce)
{
	// Lives outside the inner braces, so it can still be read after the block and its probes are
	// gone.
	SProbeRecord record;
	{
		CAndTrigger block;
		auto* inner = new COrTrigger;
		inner->AddChild(new CProbeTrigger(true, record));
		inner->AddChild(new CNotTrigger);
		block.AddChild(inner);
		block.AddChild(new CProbeTrigger(false, record));
	}
	// The two probes sit at different depths; a lost subtree would give less than 2, a second
	// deletion more.
	EXPECT_EQ(record.deleted, 2);
}

TEST_F(TriggerBlockTest, UnknownKeysAreLoggedAndSkippedWhole)
{
	auto block = ReadCondition("and = {\n bogus = { always = no }\n always = yes\n}\nnumbers = 3 always = no");
	// The nested AND and the last "always" remain. Had the body of "bogus" leaked out, the AND
	// would hold two children instead of one.
	ASSERT_EQ(CountChildren(*block), 2);
	EXPECT_EQ(CountChildren(*block->GetChildren().GetHead()->m_Value), 1);
	CScriptScope scope;
	EXPECT_FALSE(block->Evaluate(scope));
	const auto errors = m_Log.On(LOG_ERROR);
	ASSERT_EQ(errors.size(), 2u);
	// Only the start of the message is compared, with the line on which the unknown key stands.
	EXPECT_EQ(errors[0].rfind("Unknown trigger-type bogus in test.txt line : 2", 0), 0u) << errors[0];
	EXPECT_EQ(errors[1].rfind("Unknown trigger-type numbers in test.txt line : 5", 0), 0u) << errors[1];
}

TEST_F(TriggerBlockTest, AValueWhereABlockBelongsMakesNothing)
{
	// The enclosing block goes on reading after the misplaced value or block.
	auto block = ReadCondition("not = yes\nalways = { always = no }\nalways = yes");
	// Only the last statement becomes a child. The "always = no" inside the misplaced block must
	// not slip in, or the evaluation below would fail.
	ASSERT_EQ(CountChildren(*block), 1);
	CScriptScope scope;
	EXPECT_TRUE(block->Evaluate(scope));
	// The reader reports both when the block ends.
	const std::string reported = m_Log.On(LOG_VANTOR_ERROR).back();
	EXPECT_NE(reported.find("Malformed token: yes, near line: 1"), std::string::npos) << reported;
	EXPECT_NE(reported.find("Malformed token: {, near line: 2"), std::string::npos) << reported;
}

// Fractions are cut off, and words that are no number read as 0, which matches a scope without a
// province. An unknown tag reads as no country and so matches a scope that has none.
TEST_F(TriggerBlockTest, ValuesReadAsTheirKindSays)
{
	struct
	{
		const char* text;
		int province;
		bool holds;
	} cases[] = {
		{"province_id = 3", 3, true},
		{"province_id = 3.7", 3, true},
		{"province_id = -2", -2, true},
		{"province_id = abc", 0, true},
		{"province_id = this", 0, true},
		{"province_id = from", 0, true},
		{"province_id = 3", 0, false},
		{"tag = GBR", 0, false},
		{"tag = GBRX", 0, false},
		{"tag = ZZZ", 0, true},
		{"always = Yes", 0, true},
		{"always = no", 0, false},
		{"always = 1", 0, false},
	};
	for (const auto& c : cases)
	{
		CScriptScope scope;
		scope.SetProvinceId(c.province);
		EXPECT_EQ(ReadCondition(c.text)->Evaluate(scope), c.holds) << c.text;
	}
	// Only a scope on GBR shows that a tag is read by its first three letters.
	CScriptScope britain;
	britain.SetCountry(Tag(GBR));
	EXPECT_TRUE(ReadCondition("tag = GBRX")->Evaluate(britain));
	EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());
}

TEST_F(TriggerBlockTest, ThisAndFromOnlyMarkTheValue)
{
	auto block = ReadCondition("province_id = this tag = from");
	// Children keep the order of the text, so the head is province_id and the tail is tag.
	const CTrigger* province = block->GetChildren().GetHead()->m_Value;
	const CTrigger* tag = block->GetChildren().GetTail()->m_Value;
	EXPECT_TRUE(province->IsThis());
	EXPECT_FALSE(province->IsFrom());
	EXPECT_TRUE(tag->IsFrom());
	EXPECT_FALSE(tag->IsThis());
}

TEST_F(TriggerBlockTest, NameAndFlagBasesReadTheirValues)
{
	CNamedProbe named;
	named.ReadValue(CToken(TOKEN_STRING, "my_flag"));
	EXPECT_EQ(named.GetName(), "my_flag");
	CScriptScope scope;
	EXPECT_EQ(named.GetTooltip(scope, false, 0), "No ToolTip defined for String Trigger\n");

	// An unknown key inside the block goes whole; the block's own brace ends it.
	auto reader = ReaderOver("flag = war_declared\nbogus = { days = 9 }\ndays = 30\n} days = 5");
	CHadFlagProbe hadFlag;
	hadFlag.Read(*reader);
	EXPECT_EQ(hadFlag.GetFlag(), "war_declared");
	// Neither the 9 inside the skipped block nor the 5 behind the closing brace may end up here.
	EXPECT_EQ(hadFlag.GetDays(), 30);
	// The next statement is still unread, which shows that Read stopped right behind its own
	// brace.
	EXPECT_TRUE(reader->ReadStatement());
	EXPECT_EQ(reader->GetKey().text, "days");
}
