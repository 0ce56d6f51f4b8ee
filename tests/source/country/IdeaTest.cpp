/*
 * Loads idea groups from script and checks the order of the ideas, their ability bits, AI chances
 * and group triggers. Ideas are reached through the IdeaDatabase singleton, which has to be loaded
 * first and which holds a placeholder ahead of the real entries. Triggers are parsed at load but
 * judged against a country's current state when asked.
 */
#include "CountryTestSupport.h"

#include "core/LogChannels.h"
#include "country/Idea.h"
#include "country/IdeaGroup.h"
#include "effects/ScriptScope.h"

namespace
{
class IdeaTest : public CCountryTest
{
protected:
	// The name must be loaded and match in case: the lookup returns null otherwise, and it is
	// dereferenced here unchecked.
	static const CIdea& Idea(const char* name) { return *IdeaDatabase::GetInstance()->GetIdea(name); }
};
}

TEST_F(IdeaTest, IdeasFollowEachOtherInTheirGroupAndAreNumberedAcrossGroups)
{
	CCapturedLog log;
	LoadIdeas();
	IdeaDatabase* database = IdeaDatabase::GetInstance();
	const CIdea* noIdea = database->GetNoIdea();
	EXPECT_EQ(database->GetIdea("noidea"), noIdea);
	EXPECT_FALSE(noIdea->IsReal());
	// The placeholder precedes itself, so a walk back through preceding ideas ends on it and never
	// on a null pointer. Such a walk has to stop at the placeholder, or it would not end.
	EXPECT_EQ(noIdea->GetPrecedingIdea(), noIdea);
	EXPECT_FALSE(noIdea->GetGroup()->IsReal());

	// The index runs on across groups while the chain restarts: naval_dockyards is number 3, yet
	// its predecessor is the placeholder and not forced_marches.
	struct
	{
		const char* name;
		int index;
		const char* preceding;
		const char* group;
	} cases[] = {{"grand_battery", 1, "noidea", "land_ideas"}, {"forced_marches", 2, "grand_battery", "land_ideas"},
		{"naval_dockyards", 3, "noidea", "naval_ideas"}, {"press_gangs", 4, "naval_dockyards", "naval_ideas"},
		{"line_of_battle", 5, "press_gangs", "naval_ideas"}};
	for (const auto& c : cases)
	{
		const CIdea& idea = Idea(c.name);
		EXPECT_EQ(idea.GetIndex(), c.index) << c.name;
		// An idea's index is also its position in the list, which holds because the placeholder
		// fills slot 0.
		EXPECT_EQ(database->GetIdeas()[static_cast<std::size_t>(c.index)], &idea) << c.name;
		EXPECT_EQ(idea.GetPrecedingIdea()->GetScriptName(), c.preceding) << c.name;
		EXPECT_EQ(idea.GetGroup()->GetName(), c.group) << c.name;
	}
	const CIdeaGroup* naval = database->GetIdeaGroup("naval_ideas");
	ASSERT_NE(naval, nullptr);
	EXPECT_EQ(naval->GetIdeaCount(), 3);
	EXPECT_EQ(database->GetIdeaGroup("Naval_Ideas"), nullptr);
	EXPECT_EQ(database->GetIdea("Grand_Battery"), nullptr);
	EXPECT_EQ(database->GetIdeaGroup("none"), nullptr);
	EXPECT_EQ(database->GetIdeaGroups().size(), 3u);

	const std::vector<std::string> setup = log.On(LOG_SETUP);
	ASSERT_EQ(setup.size(), 3u);
	// The number in brackets is the group's idea count; forced_marches is listed under its script
	// name.
	EXPECT_EQ(setup[1], "Idea Group #1 tag = land_ideas name = Land Ideas (2) ===>Grand Battery forced_marches \n");
}

// A "yes" grants an ability and nothing takes it back; the tooltip lists the abilities in the order of their bits.
TEST_F(IdeaTest, AbilitiesAreGrantedByYesAndListedInBitOrder)
{
	LoadIdeas();
	const CIdea& dockyards = Idea("naval_dockyards");
	EXPECT_EQ(dockyards.GetAbilities(), IDEA_SEA_REPAIR | IDEA_PONTONEERS);
	// Two bits, 2 for sea repair and 32 for pontoneers, which also gives their order in the
	// tooltip.
	EXPECT_EQ(dockyards.GetAbilities(), 34);
	EXPECT_EQ(dockyards.GetTooltip(), "Sea repair\nPontoneers\n");
	EXPECT_EQ(Idea("press_gangs").GetAbilities(), 0);
	// AddAbilities merges into the caller's mask and keeps the bits already there: 4 | 34 = 38.
	int mask = IDEA_FORCE_MARCH;
	dockyards.AddAbilities(mask);
	EXPECT_EQ(mask, 38);
	CScriptScope scope;
	EXPECT_EQ(dockyards.GetAIChance(scope), CFixedPoint(2));
	EXPECT_EQ(Idea("grand_battery").GetAIChance(scope), CFixedPoint(1)) << "without ai_chance";
}

TEST_F(IdeaTest, AGroupIsAllowedWhereItsTriggerHolds)
{
	LoadIdeas();
	LoadCountries("FRA = { graphical_culture = latingfx }\n");
	const CCountryTag france = Country("FRA").GetTag();
	EXPECT_TRUE(IdeaDatabase::GetInstance()->GetIdeaGroup("land_ideas")->IsAllowed(france)) << "no trigger";
	const CIdeaGroup& naval = *IdeaDatabase::GetInstance()->GetIdeaGroup("naval_ideas");
	// The trigger is evaluated on each call, so the same group becomes allowed once the country is
	// at war, without a reload.
	EXPECT_FALSE(naval.IsAllowed(france));
	Country("FRA").SetAtWar(true);
	EXPECT_TRUE(naval.IsAllowed(france));
}

// Triggers and AI chances are read at load: what is wrong in them is reported with the file.
TEST_F(IdeaTest, ConditionsAreReadAtLoadAndReportedWithTheirFile)
{
	CCapturedLog log;
	LoadIdeas("bad_ideas = {\n"
			  "\ttrigger = {\n"
			  "\t\tno_such_condition = yes\n"
			  "\t}\n"
			  "\tbad_idea = { ai_chance = { bogus = 1 } }\n"
			  "}\n");
	// The first fault does not stop the load, so both are reported. The trigger's message carries
	// a line, counted from 1 in the text above; the one for the AI chance names only the file.
	EXPECT_EQ(log.On(LOG_ERROR), (std::vector<std::string>{"Unknown trigger-type no_such_condition in ideas.txt line : 3\n",
									 "unknown command 'bogus' for MTTH in file ideas.txt\n"}));
}
