/*
 * Checks how the trait database numbers, links and finds the traits it reads from nested blocks:
 * an outer block, groups inside it and traits inside those. Load reads into the shared instance,
 * and the fixture destroys that instance after each test, so no traits pass from one test to the
 * next.
 */
#include "RulesTestSupport.h"

#include "core/LogChannels.h"

#include "rules/TraitDatabase.h"

namespace
{
class TraitDatabaseTest : public CModifierTest
{
protected:
	void TearDown() override
	{
		CTraitDatabase::DestroyInstance();
		CModifierTest::TearDown();
	}

	CTraitDatabase& Load(const std::string& text)
	{
		// A second call reads into the same object, so a reference from an earlier call sees the
		// new traits.
		CTraitDatabase* database = CTraitDatabase::GetInstance();
		auto reader = ReaderOver(text, "traits.txt");
		database->ReadFile(*reader);
		return *database;
	}
};
}

TEST_F(TraitDatabaseTest, GroupsLevelsAndIndicesFollowTheFile)
{
	// Has to exist before Load, because the database logs its traits while reading.
	CCapturedLog log;
	// Groups count from 1 across the outer blocks, levels from 0 within a group, and indices from
	// 1 across the file, as the null trait holds 0. So c1 has group 3, level 0 and index 4.
	CTraitDatabase& traits = Load("land = { a = { a1 = { land_morale = 0.1 } a2 = { } } b = { b1 = { } } }\n"
								  "naval = { c = { c1 = { } } }\n");
	const CTrait* a1 = traits.GetTrait("a1");
	const CTrait* a2 = traits.GetTrait("a2");
	const CTrait* b1 = traits.GetTrait("b1");
	const CTrait* c1 = traits.GetTrait("c1");
	struct { const CTrait* trait; int group, level, index; } cases[] = {
		{a1, 1, 0, 1}, {a2, 1, 1, 2}, {b1, 2, 0, 3}, {c1, 3, 0, 4},
	};
	for (auto c : cases)
	{
		EXPECT_EQ(c.trait->GetGroup(), c.group) << c.trait->GetScriptName();
		EXPECT_EQ(c.trait->GetLevel(), c.level) << c.trait->GetScriptName();
		EXPECT_EQ(c.trait->GetIndex(), c.index) << c.trait->GetScriptName();
		EXPECT_TRUE(c.trait->IsReal());
	}
	EXPECT_EQ(a1->GetValue(MODIFIER_LAND_MORALE).GetRaw(), 100);
	EXPECT_EQ(traits.GetNextTrait(*a1), a2);
	// The chain stops at the end of the group, although b1 comes next in the file.
	EXPECT_EQ(traits.GetNextTrait(*a2), CTraitDatabase::GetNullTrait());
	EXPECT_EQ(traits.GetFirstTraitOfGroup(*a2), a1);
	EXPECT_EQ(traits.GetTraitList(false), (std::vector<const CTrait*>{a1, a2, b1}));
	EXPECT_EQ(traits.GetTraitList(true), (std::vector<const CTrait*>{c1}));

	const std::vector<std::string> setup = log.On(LOG_SETUP);
	// Four traits and the null trait.
	ASSERT_EQ(setup.size(), 5u);
	EXPECT_EQ(setup[0], "Trait #0 tag = null name = null group = null\n");
	EXPECT_EQ(setup[4], "Trait #4 tag = c1 name = c1 group = c\n");
}

TEST_F(TraitDatabaseTest, UnknownNamesGiveTheNullTrait)
{
	CTraitDatabase& traits = Load("generals = { g = { g1 = { } } }");
	const CTrait* missing = traits.GetTrait("not_a_trait");
	EXPECT_EQ(missing, CTraitDatabase::GetNullTrait());
	EXPECT_FALSE(missing->IsReal());
	EXPECT_EQ(missing->GetScriptName(), "null");
	// Traits of an outer block other than naval are listed under false; the null trait is left
	// out.
	EXPECT_EQ(traits.GetTraitList(false).size(), 1u);
	EXPECT_TRUE(traits.GetTraitList(true).empty());
	// The null trait follows itself, so a walk along the chain must stop on IsReal, not on a null
	// pointer.
	EXPECT_EQ(traits.GetNextTrait(*missing), missing);
}

TEST_F(TraitDatabaseTest, DuplicateNamesAndStrayValuesLoseNothing)
{
	CTraitDatabase& traits = Load("land = { stray = 5 a = { x = { land_morale = 1 } x = { land_morale = 2 } } }\n"
								  "naval = 3\n");
	// The null trait and both traits named x; the lookup by name finds the later one.
	EXPECT_EQ(traits.GetAllTraits().size(), 3u);
	EXPECT_EQ(traits.GetTrait("x")->GetIndex(), 2);
	// reading again replaces the traits
	Load("land = { a = { y = { } } }");
	EXPECT_EQ(traits.GetAllTraits().size(), 2u);
	EXPECT_EQ(traits.GetTrait("x"), CTraitDatabase::GetNullTrait());
}
