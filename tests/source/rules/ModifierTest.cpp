/*
 * Checks CModifier as a set of values and as a sum of parts. Read parses a block into a modifier
 * and WithValue makes a part with one value; parts are then added, subtracted, scaled and copied.
 * Besides its values, a sum keeps pointers to the parts added to it, so a part must stay alive
 * while it is listed. The list can be locked for a walk, which puts off removals until the unlock.
 * The empty flag and the icon follow rules of their own, checked separately.
 */
#include "RulesTestSupport.h"
#include "TestValues.h"

#include "core/LogChannels.h"
#include "rules/Modifier.h"

#include <vector>

namespace
{
// The statements are the inside of a block and must end with its closing brace.
CModifier Read(const std::string& statements, const std::string& fileName = "test.txt")
{
	CModifier modifier;
	auto reader = ReaderOver(statements, fileName);
	modifier.Read(*reader);
	return modifier;
}

// SetValue leaves the empty flag on, so an empty modifier is added to turn it off. That temporary
// is not listed as a contributor, so no pointer to it remains.
CModifier WithValue(int key, int raw)
{
	CModifier modifier;
	modifier.SetValue(key, Raw(raw));
	modifier.Add(CModifier());
	return modifier;
}
}

TEST_F(CModifierTest, ScaleTruncatesTowardZero)
{
	// Raw values are thousandths, so the result is value x factor / 1000: 1500 x 500 gives 750,
	// and 1 x 999 gives 0.999, cut to 0. For -1 x 500 the result is -0.5, which rounding down
	// would turn into -1 and not 0.
	const struct
	{
		int value;
		int factor;
		int scaled;
	} cases[] = {{1500, 500, 750}, {-1, 500, 0}, {-1500, 500, -750}, {1, 999, 0}, {333, 3000, 999}, {-333, 3000, -999}};
	for (const auto& c : cases)
	{
		CModifier modifier;
		modifier.SetValue(MODIFIER_TAX_INCOME, Raw(c.value));
		// A second key far from the first shows that the factor is applied across the values.
		modifier.SetValue(MODIFIER_LAST_DEFENSE, Raw(c.value));
		modifier.Scale(Raw(c.factor));
		EXPECT_EQ(modifier.GetValue(MODIFIER_TAX_INCOME).GetRaw(), c.scaled) << c.value << " x " << c.factor;
		EXPECT_EQ(modifier.GetValue(MODIFIER_LAST_DEFENSE).GetRaw(), c.scaled);
		EXPECT_TRUE(modifier.IsEmpty()) << "scaling leaves the empty flag";
	}
}

TEST_F(CModifierTest, AddingAnEmptyModifierOnlyMarksTheSumNotEmpty)
{
	CModifier sum;
	CModifier fresh;
	sum.Add(fresh);
	EXPECT_FALSE(sum.IsEmpty());
	EXPECT_TRUE(sum.GetContributors().IsEmpty());
	for (int key = 0; key < NUM_MODIFIER_KEYS; ++key)
		EXPECT_EQ(sum.GetValue(key), CFixedPoint());

	// Unlike the fresh modifier above, this part has its empty flag off and is listed when added.
	const CModifier part = WithValue(MODIFIER_LAND_MORALE, 500);
	sum.Add(part);
	sum.Add(part);
	EXPECT_EQ(sum.GetValue(MODIFIER_LAND_MORALE).GetRaw(), 1000);
	EXPECT_EQ(sum.GetContributors().GetCount(), 2) << "a modifier added twice is listed twice";
}

TEST_F(CModifierTest, SubtractTakesValuesAndOneContributorEntry)
{
	const CModifier part = WithValue(MODIFIER_TAX_INCOME, 2000);
	const CModifier stranger = WithValue(MODIFIER_TAX_INCOME, 500);
	CModifier sum;
	sum.Add(part);
	sum.Add(part);
	// The values are taken off even though this part was never added: 2000 + 2000 - 500 = 3500.
	// Callers must therefore subtract only what they added.
	sum.Subtract(stranger);
	EXPECT_EQ(sum.GetValue(MODIFIER_TAX_INCOME).GetRaw(), 3500);
	EXPECT_EQ(sum.GetContributors().GetCount(), 2) << "a modifier never added removes no entry";
	sum.Subtract(part);
	EXPECT_EQ(sum.GetValue(MODIFIER_TAX_INCOME).GetRaw(), 1500);
	EXPECT_EQ(sum.GetContributors().GetCount(), 1);
}

TEST_F(CModifierTest, SubtractDuringAWalkOnlyMarksTheEntry)
{
	const CModifier first = WithValue(MODIFIER_TAX_INCOME, 1000);
	const CModifier second = WithValue(MODIFIER_TAX_INCOME, 2000);
	CModifier sum;
	sum.Add(first);
	sum.Add(second);
	CModifierContributors& contributors = sum.GetContributors();
	// Until Unlock, a removal only marks its entry, so the loop below can subtract from the sum it
	// is walking.
	contributors.Lock();
	int visited = 0;
	for (const CModifier* contributor : contributors)
	{
		// Contributors are recognised by address, not by value.
		if (contributor == &first)
			sum.Subtract(first);
		++visited;
	}
	EXPECT_EQ(visited, 2) << "the walk goes on past the marked entry";
	// The marked entry still counts while the list is locked, so GetCount is not the number of
	// active parts during a walk.
	EXPECT_EQ(contributors.GetCount(), 2);
	contributors.Unlock();
	EXPECT_EQ(contributors.GetCount(), 1);
	EXPECT_EQ(*contributors.begin(), &second);
	EXPECT_EQ(sum.GetValue(MODIFIER_TAX_INCOME).GetRaw(), 2000);
}

// During a walk a modifier subtracted twice loses one entry at the unlock, a part added is walked too, and a copy
// taken meanwhile is unlocked with every entry.
TEST_F(CModifierTest, AWalkSeesAddedPartsAndMarksOneEntryPerSubtraction)
{
	const CModifier first = WithValue(MODIFIER_TAX_INCOME, 1000);
	const CModifier second = WithValue(MODIFIER_TAX_INCOME, 2000);
	CModifier sum;
	sum.Add(first);
	sum.Add(first);
	CModifierContributors& contributors = sum.GetContributors();
	contributors.Lock();
	std::vector<const CModifier*> visited;
	for (const CModifier* contributor : contributors)
	{
		if (visited.empty())
		{
			sum.Subtract(first);
			sum.Subtract(first);
			// A range-for takes its end once, before this part is added, yet the walk must reach
			// it. Iterators that were plain pointers into the list would stop too early.
			sum.Add(second);
		}
		visited.push_back(contributor);
	}
	EXPECT_EQ(visited, (std::vector<const CModifier*>{&first, &first, &second}));
	const CModifier copy(sum);
	EXPECT_FALSE(copy.GetContributors().IsLocked());
	EXPECT_EQ(copy.GetContributors().GetCount(), 3);
	contributors.Unlock();
	EXPECT_EQ(contributors.ToVector(), (std::vector<const CModifier*>{&first, &second})) << "both subtractions found the first entry";
	// Values follow each call while the entries do not: 1000 + 1000 - 1000 - 1000 + 2000 = 2000,
	// although first is still listed once.
	EXPECT_EQ(sum.GetValue(MODIFIER_TAX_INCOME).GetRaw(), 2000);
}

TEST_F(CModifierTest, ClearCopyAndCopyValues)
{
	const CModifier part = WithValue(MODIFIER_TAX_INCOME, 1000);
	// An icon does not count as content, so it is the Add below that turns the empty flag off.
	CModifier sum = Read("icon = 4 }");
	sum.Add(part);

	CModifier copy(sum);
	EXPECT_EQ(copy.GetIcon(), 4);
	EXPECT_EQ(copy.GetValue(MODIFIER_TAX_INCOME).GetRaw(), 1000);
	EXPECT_EQ(copy.GetContributors().GetCount(), 1);
	EXPECT_FALSE(copy.IsEmpty());

	// Drops the values and the contributors but keeps the icon.
	sum.Clear();
	EXPECT_EQ(sum.GetValue(MODIFIER_TAX_INCOME), CFixedPoint());
	EXPECT_TRUE(sum.GetContributors().IsEmpty());
	EXPECT_FALSE(sum.IsEmpty()) << "a cleared sum stays not empty";
	EXPECT_EQ(sum.GetIcon(), 4);

	CModifier target;
	target.Add(part);
	// The empty flag is copied along with the values, so the target becomes empty while it still
	// lists a contributor.
	target.CopyValues(CModifier());
	EXPECT_TRUE(target.IsEmpty());
	EXPECT_EQ(target.GetValue(MODIFIER_TAX_INCOME), CFixedPoint());
	EXPECT_EQ(target.GetContributors().GetCount(), 1) << "contributors are not copied";
}

TEST_F(CModifierTest, ReaderSetsIconKeysAndTheEmptyFlag)
{
	const CModifier iconOnly = Read("icon = 7 }");
	EXPECT_EQ(iconOnly.GetIcon(), 7);
	EXPECT_TRUE(iconOnly.IsEmpty());

	const CModifier zero = Read("tax_income = 0 }");
	EXPECT_FALSE(zero.IsEmpty()) << "a key set to 0 still fills the modifier";

	// A repeated key adds up and does not replace: 500 + 250 = 750.
	const CModifier twice = Read("land_morale = 0.5 land_morale = 0.25 }");
	EXPECT_EQ(twice.GetValue(MODIFIER_LAND_MORALE).GetRaw(), 750);

	// "attack" and "defense" each fill a whole range of keys. infantry_attack adds to key 58 on
	// top of that, so 58 holds 100 + 50 = 150 and the other attack keys 100.
	const CModifier attack = Read("attack = 0.1 infantry_attack = 0.05 defense = -0.2 }");
	for (int key = MODIFIER_FIRST_ATTACK; key <= MODIFIER_LAST_ATTACK; ++key)
		EXPECT_EQ(attack.GetValue(key).GetRaw(), key == 58 ? 150 : 100) << key;
	for (int key = MODIFIER_FIRST_DEFENSE; key <= MODIFIER_LAST_DEFENSE; ++key)
		EXPECT_EQ(attack.GetValue(key).GetRaw(), -200) << key;
	// Neither this key nor 78, the one after the last defense key, belongs to a group, so both
	// stay zero.
	EXPECT_EQ(attack.GetValue(MODIFIER_EXPERIENCE_GAIN), CFixedPoint());
	EXPECT_EQ(attack.GetValue(78), CFixedPoint());
}

TEST_F(CModifierTest, UnknownKeyIsLoggedWithFileAndLineAndReadingGoesOn)
{
	CCapturedLog log;
	const CModifier modifier = Read("tax_income = 1\nfavour = 3\nland_morale = 0.5\n}\n", "common/test_modifiers.txt");
	EXPECT_EQ(modifier.GetValue(MODIFIER_TAX_INCOME).GetRaw(), 1000);
	EXPECT_EQ(modifier.GetValue(MODIFIER_LAND_MORALE).GetRaw(), 500);
	const std::vector<std::string> errors = log.On(LOG_ERROR);
	ASSERT_EQ(errors.size(), 1u);
	EXPECT_EQ(errors[0], "unknown modifier 'favour' in file common/test_modifiers.txt : 2\n");
}

TEST_F(CModifierTest, UnknownKeyWithABlockIsSkippedWholeAndTheBlockAfterReadsNormally)
{
	CCapturedLog log;
	// The skip has to count nested braces: stopping at the first closing one would end this
	// modifier before its own land_morale. Had the inner line been read, the value would be 9500
	// and not 500.
	auto reader = ReaderOver("first = {\n"
							 "\ttax_income = 1\n"
							 "\tpotential = {\n"
							 "\t\tland_morale = 9\n"
							 "\t\tnested = { war = yes }\n"
							 "\t}\n"
							 "\tland_morale = 0.5\n"
							 "}\n"
							 "second = {\n"
							 "\ttax_income = 2\n"
							 "}\n",
		"common/block.txt");
	CModifier first;
	CModifier second;
	ASSERT_TRUE(reader->ReadStatement());
	first.Read(*reader);
	// Succeeds only if the first Read stopped right after its own closing brace.
	ASSERT_TRUE(reader->ReadStatement());
	EXPECT_EQ(reader->GetKey().text, "second");
	second.Read(*reader);

	EXPECT_EQ(first.GetValue(MODIFIER_TAX_INCOME).GetRaw(), 1000);
	EXPECT_EQ(first.GetValue(MODIFIER_LAND_MORALE).GetRaw(), 500) << "nothing of the skipped block is read";
	EXPECT_EQ(second.GetValue(MODIFIER_TAX_INCOME).GetRaw(), 2000);
	const std::vector<std::string> errors = log.On(LOG_ERROR);
	ASSERT_EQ(errors.size(), 1u);
	// The line given is the one where the unknown key stands, not the one where its block ends.
	EXPECT_EQ(errors[0], "unknown modifier 'potential' in file common/block.txt : 3\n");
}

TEST_F(CModifierTest, ModifiersWriteAnEmptyBlock)
{
	CMemoryWriter out;
	// The modifier does hold a value, so its absence from the output shows that values are not
	// saved and cannot be read back from there.
	const CModifier modifier = WithValue(MODIFIER_TAX_INCOME, 1000);
	out.Writer().WriteNamedObject("sum", modifier);
	EXPECT_EQ(out.Bytes().find("tax_income"), std::string::npos);
	EXPECT_NE(out.Bytes().find('{'), std::string::npos);
}
