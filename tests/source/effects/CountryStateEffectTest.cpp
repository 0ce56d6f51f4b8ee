#include "StateEffectTestSupport.h"

#include "country/Government.h"
#include "rules/CultureGroup.h"

namespace
{
using CountryStateEffectTest = CStateEffectWorld;

// The second idea of a group not yet started adds the group at level 0 and adopts nothing; the first is
// adopted; the last adopted one is given up again, an earlier one is not.
TEST_F(CountryStateEffectTest, IdeasFollowTheirGroupsOrder)
{
	EXPECT_EQ(Describe("add_idea = banking"), "Adopt \xA7YBanking\xA7W\n");
	Run("add_idea = banking");
	EXPECT_EQ(GroupLevel(FRA, "trade_ideas"), 0);
	Run("add_idea = shipping");
	Run("add_idea = banking");
	EXPECT_EQ(GroupLevel(FRA, "trade_ideas"), 2);
	EXPECT_EQ(Describe("add_idea = banking"), "");
	Run("remove_idea = shipping");
	EXPECT_EQ(GroupLevel(FRA, "trade_ideas"), 2);
	EXPECT_EQ(Describe("remove_idea = banking"), "Abandon \xA7YBanking\xA7W\n");
	Run("remove_idea = banking");
	EXPECT_EQ(GroupLevel(FRA, "trade_ideas"), 1);
	EXPECT_EQ(Describe("remove_idea = banking"), "");
	EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());
}

// Names that name nothing are logged once, when read, with file and line, and the effects do nothing.
TEST_F(CountryStateEffectTest, UnknownObjectsAreLoggedWhenRead)
{
	auto effects = ReadEffects("add_idea = alchemy\nremove_idea = alchemy\ngovernment = tyranny\nchange_tag = ZZZ\n"
							   "primary_culture = martian\nadd_accepted_culture = this\nremove_accepted_culture = capital\n"
							   "culture_group_union = martians\nculture_group_union = this\ncapital = 99\n");
	const std::vector<std::string> errors = m_Log.On(LOG_ERROR);
	ASSERT_EQ(errors.size(), 10u);
	EXPECT_EQ(errors[0], "Unknown idea 'alchemy'; the effect does nothing, in test.txt line : 1\n");
	EXPECT_EQ(errors[2], "Bad tag in government effect: tyranny in test.txt line : 3\n");
	EXPECT_EQ(errors[3], "Bad tag in change tag effect ZZZ in test.txt line : 4\n");
	EXPECT_EQ(errors[9], "Province 99 is not on the map; the effect does nothing, in test.txt line : 10\n");
	const CCulture* primary = Country(FRA)->GetPrimaryCulture();
	const CCultureGroup* group = Country(FRA)->GetCultureGroupUnion();
	const int capital = Country(FRA)->GetCapital();
	EXPECT_EQ(effects->Describe(m_Scope, 0, "", 0), "");
	effects->Execute(m_Scope, 0);
	EXPECT_EQ(Country(FRA)->GetPrimaryCulture(), primary);
	EXPECT_EQ(Country(FRA)->GetCultureGroupUnion(), group);
	EXPECT_EQ(Country(FRA)->GetCapital(), capital);
	EXPECT_TRUE(Country(FRA)->GetIdeaGroups().empty());
}

TEST_F(CountryStateEffectTest, GovernmentChangesAndRebelsHaveNone)
{
	EXPECT_EQ(Describe("government = monarchy"), "Government becomes \xA7YMonarchy\xA7W\n");
	Run("government = monarchy");
	EXPECT_EQ(Country(FRA)->GetGovernment(), GovernmentDatabase::GetInstance()->GetGovernment("monarchy"));
	EXPECT_EQ(Describe("government = monarchy"), "");
	// "REB" reads without a message; outside a rising, and while risings carry no government, nothing changes.
	m_Scope.SetRebelFaction(CIdPair(41, 7));
	EXPECT_EQ(Describe("government = REB"), "");
	Run("government = REB");
	EXPECT_EQ(Country(FRA)->GetGovernment(), GovernmentDatabase::GetInstance()->GetGovernment("monarchy"));
	EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());
}

// After change_tag the rest of the block acts on the new tag.
TEST_F(CountryStateEffectTest, ChangeTagThenTreasuryPaysTheNewTag)
{
	EXPECT_EQ(Describe("change_tag = NAR"), "Becomes \xA7YNAR\xA7W\n");
	CScriptScope scope = m_Scope;
	ReadEffects("change_tag = NAR\ntreasury = 100\n")->Execute(scope, 0);
	EXPECT_EQ(scope.GetCountry(), Tag(NAR));
	EXPECT_EQ(Tag(NAR).GetCountry()->GetTreasury(), CFixedPoint(100));
	EXPECT_EQ(Province(1)->GetOwner(), Tag(NAR));
}

TEST_F(CountryStateEffectTest, CapitalMovesWithItsLine)
{
	EXPECT_EQ(Describe("capital = 1"), "");
	EXPECT_EQ(Describe("capital = 2"), "Capital moves to \xA7YLowfield\xA7W\n");
	Run("capital = 2");
	EXPECT_EQ(Country(FRA)->GetCapital(), 2);
}

// Accepting twice keeps one entry; one removal takes it away. The primary culture follows THIS or the capital.
TEST_F(CountryStateEffectTest, CulturesOfTheCountry)
{
	EXPECT_EQ(Describe("add_accepted_culture = valdorian"), "Accept \xA7Yvaldorian\xA7W\n");
	Run("add_accepted_culture = valdorian\nadd_accepted_culture = valdorian");
	EXPECT_TRUE(Country(FRA)->IsAcceptedCulture(Culture("valdorian")));
	EXPECT_EQ(Describe("add_accepted_culture = valdorian"), "");
	EXPECT_EQ(Describe("remove_accepted_culture = valdorian"), "No longer accept \xA7Yvaldorian\xA7W\n");
	Run("remove_accepted_culture = valdorian");
	EXPECT_FALSE(Country(FRA)->IsAcceptedCulture(Culture("valdorian")));
	EXPECT_EQ(Describe("remove_accepted_culture = valdorian"), "");

	EXPECT_EQ(Describe("primary_culture = this"), "");
	EXPECT_EQ(Describe("primary_culture = brennish"), "Culture becomes \xA7Ybrennish\xA7W\n");
	Province(1)->SetCulture(Culture("valdorian"), false);
	Run("primary_culture = capital");
	EXPECT_EQ(Country(FRA)->GetPrimaryCulture(), Culture("valdorian"));
	// The capital of a country without one gives no culture: nothing is stored.
	Country(FRA)->SetCapital(8);
	Run("primary_culture = capital");
	EXPECT_EQ(Country(FRA)->GetPrimaryCulture(), Culture("valdorian"));
}

TEST_F(CountryStateEffectTest, CultureGroupUnionAndItsEnd)
{
	EXPECT_EQ(Describe("culture_group_union = western"), "Unite the western\n");
	Run("culture_group_union = western");
	EXPECT_EQ(Country(FRA)->GetCultureGroupUnion()->GetName(), "western");
	EXPECT_EQ(Describe("culture_group_union = western"), "");
	EXPECT_EQ(Describe("culture_group_union = noculturegroup"), "No longer unite the western\n");
	Run("culture_group_union = noculturegroup");
	EXPECT_EQ(Country(FRA)->GetCultureGroupUnion(), CultureDatabase::GetDefaultGroup());
	EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());
}
}
