/*
 * Checks what a country receives when a game starts, and how provinces pass on through
 * independence or a change of tag. The fixture replaces global defines with fixed values, so the
 * expected numbers can be worked out by hand. The game-start tests first lay down owners,
 * cultures, wars or history decisions, then run SetupAtGameStart, which derives its results from
 * that state. Whatever a test wants counted must therefore be in place before that call.
 */
#include "../gamestate/PassesTestSupport.h"

#include "country/RebelManager.h"
#include "CapturedLog.h"
#include "core/LogChannels.h"
#include "diplomacy/Relation.h"
#include "effects/DecisionDatabase.h"
#include "gamestate/WarHistoryEntry.h"
#include "rules/Flag.h"
#include "script/Keywords.h"

namespace
{
class CountrySetupTest : public CPassesTest
{
protected:
	void SetUp() override
	{
		// The base goes first here and last in TearDown. Each define is saved before it is
		// overwritten, as the old value could not be put back otherwise.
		CPassesTest::SetUp();
		m_WarMonthly = NMilitary::WAR_EXHAUSTION_SETUP_CHANGEPERMONTH_WAR;
		NMilitary::WAR_EXHAUSTION_SETUP_CHANGEPERMONTH_WAR = CFixedPoint::FromRaw(100);
		m_Limits = {NDiplomacy::RELATION_MIN, NDiplomacy::RELATION_MAX, NDiplomacy::TRUST_MIN, NDiplomacy::TRUST_MAX};
		NDiplomacy::RELATION_MIN = CFixedPoint(-200);
		NDiplomacy::RELATION_MAX = CFixedPoint(200);
		NDiplomacy::TRUST_MIN = -100;
		NDiplomacy::TRUST_MAX = 100;
		auto types = ReaderOver("INDEPENDANCE = { log = yes }\n", "messagetypes.txt");
		CMessageHandler::GetInstance()->ReadMessageTypes(*types);
	}

	void TearDown() override
	{
		// The defines are globals that outlive the fixture, so a value left behind would change
		// the results of later tests in the same process.
		NMilitary::WAR_EXHAUSTION_SETUP_CHANGEPERMONTH_WAR = m_WarMonthly;
		NDiplomacy::RELATION_MIN = m_Limits.relationMin;
		NDiplomacy::RELATION_MAX = m_Limits.relationMax;
		NDiplomacy::TRUST_MIN = m_Limits.trustMin;
		NDiplomacy::TRUST_MAX = m_Limits.trustMax;
		CDecisionDatabase::DestroyInstance();
		CPassesTest::TearDown();
	}

	// A war of the two that broke out on the date.
	CWar& WarSince(const char* attacker, const char* defender, const char* date)
	{
		// Relations are kept per direction, so both countries need the pointer to the same war as
		// well as their own flag. The history entry carries the date of the outbreak.
		CWar& war = StartWar({attacker}, {defender}, date);
		war.AddHistoryEntry(new CWarHistoryEntry(&war, KEYWORD_ADD_ATTACKER), CDate::FromString(date));
		Country(attacker).GetRelation(Tag(defender).GetIndex())->SetWar(&war);
		Country(defender).GetRelation(Tag(attacker).GetIndex())->SetWar(&war);
		Country(attacker).SetAtWar(true);
		Country(defender).SetAtWar(true);
		return war;
	}

	// The view the first country has of the other; swapping the arguments gives a different object
	// with its own value.
	CRelation& RelationOf(const char* country, const char* other)
	{
		return *Country(country).GetRelation(Tag(other).GetIndex());
	}

	CFixedPoint m_WarMonthly;
	// The limits as they were before the test. SetUp fills them from a braced list, so the order
	// of these members must match it; two swapped members of one type would still compile.
	struct
	{
		CFixedPoint relationMin;
		CFixedPoint relationMax;
		int trustMin = 0;
		int trustMax = 0;
	} m_Limits;
};
}

// Eighteen months of war at 0.100 a month give 1.800 war exhaustion.
TEST_F(CountrySetupTest, WarExhaustionGrowsWithTheMonthsAtWar)
{
	// From 1700.1.1 to 1701.7.1 is 12 + 6 = 18 months, and 18 times raw 100 is raw 1800.
	SetDate("1701.7.1");
	WarSince("FRA", "GBR", "1700.1.1");
	Country("FRA").UpdateModifiers();
	Country("FRA").SetupAtGameStart();
	EXPECT_EQ(Country("FRA").GetWarExhaustion(), CFixedPoint::FromRaw(1800));
}

// No tax starts with 50.000; otherwise two months of the provinces' tax, when that is more.
TEST_F(CountrySetupTest, TheTreasuryStartsWithTwoMonthsOfTax)
{
	Country("VEN").SetupAtGameStart();
	EXPECT_EQ(Country("VEN").GetTreasury(), CFixedPoint(50));
	Own("FRA", 1);
	Province(1).SetBaseTax(CFixedPoint(40), false);
	const CFixedPoint tax = Country("FRA").GetProvinceTaxIncome();
	Country("FRA").SetupAtGameStart();
	// A monthly tax of 25 or less leaves the 50 standing, while 30 would give 60.
	EXPECT_EQ(Country("FRA").GetTreasury(), std::max(CFixedPoint(50), tax * CFixedPoint(2)));
	EXPECT_EQ(Country("FRA").GetLastElection(), m_State->GetDate());
}

// Two kingdoms of one culture at war start at 25 - 200 + 50 + 10 = -125 + 10; a value already set stays, and only
// trust and distrust move.
TEST_F(CountrySetupTest, StartingRelationsFollowWarCultureAndGovernment)
{
	Own("FRA", 1);
	Own("GBR", 2);
	Own("VEN", 3);
	Country("FRA").SetPrimaryCulture(Culture("frankish"));
	Country("GBR").SetPrimaryCulture(Culture("frankish"));
	Country("VEN").SetPrimaryCulture(Culture("valdorian"));
	WarSince("FRA", "GBR", "1700.1.1");
	RelationOf("FRA", "VEN").SetValue(CFixedPoint(-50));
	Country("FRA").SetupAtGameStart();
	// The steps are 25, -175, -125 and -115. The result lies inside the limits of -200 and 200, so
	// clamping cannot hide a wrong term.
	EXPECT_EQ(RelationOf("FRA", "GBR").GetValue(), CFixedPoint(-115));
	EXPECT_EQ(RelationOf("FRA", "GBR").GetDistrust(), 5);
	EXPECT_EQ(RelationOf("FRA", "GBR").GetTrust(), 1);
	EXPECT_EQ(RelationOf("FRA", "VEN").GetValue(), CFixedPoint(-50)) << "set before";
	// A relation never set holds -1000, below the lowest value clamping allows, so anything under
	// -200 shows that this direction is still untouched.
	EXPECT_LT(RelationOf("GBR", "FRA").GetValue(), CFixedPoint(-200)) << "the other direction waits for its turn";
}

// The decisions history says were taken run in the country's scope, in the recorded order; an unknown one is
// logged and the rest still run.
TEST_F(CountrySetupTest, HistoryDecisionsRunAndAnUnknownOneIsLogged)
{
	auto reader = ReaderOver("country_decisions = {\n"
							 "\tcrown = { effect = { set_country_flag = crowned } }\n"
							 "\tcharter = { effect = { set_variable = { which = charters value = 1 } } }\n}\n",
		"decisions/test.txt");
	CDecisionDatabase::GetInstance()->ReadFile(*reader);
	Own("FRA", 1);
	Country("FRA").AddHistoryDecision("crown");
	// The unknown decision stands between two known ones, so the variable set by the last one
	// proves that the run went on after the error.
	Country("FRA").AddHistoryDecision("lost_charter");
	Country("FRA").AddHistoryDecision("charter");
	// The capture has to exist before the setup runs, or the error would be missed.
	CCapturedLog log;
	Country("FRA").SetupAtGameStart();
	EXPECT_TRUE(Country("FRA").GetFlags().HasFlag("crowned"));
	EXPECT_EQ(Country("FRA").GetVariables().GetVariable("charters"), CFixedPoint(1));
	EXPECT_EQ(log.On(LOG_ERROR), std::vector<std::string>{"FRA has unknown decision 'lost_charter'\n"});
	EXPECT_FALSE(Country("GBR").GetFlags().HasFlag("crowned"));
}

// Independence: the provinces change hands, the new country gets cores and a truce with each former owner once.
TEST_F(CountrySetupTest, IndependenceHandsOverTheProvincesWithTruces)
{
	Own("FRA", 1);
	Own("GBR", 2);
	// FRA loses two provinces, one on each side of GBR's in the list, so it comes up twice as a
	// former owner.
	Own("FRA", 3);
	SetDate("1700.6.1");
	CRebelManager::GetInstance()->GrantIndependence(Tag("VEN"), {1, 2, 3});
	for (int id : {1, 2, 3})
	{
		EXPECT_EQ(Province(id).GetOwner().GetText(), std::string("VEN")) << id;
		EXPECT_TRUE(Province(id).IsCoreOf(Tag("VEN"))) << id;
	}
	// The truce shows as a last war dated one day before the grant, here 1700.5.31 for a grant on
	// 1700.6.1.
	const CDate dayBefore = CDate::FromString("1700.5.31");
	EXPECT_EQ(RelationOf("VEN", "FRA").GetLastWar(), dayBefore);
	EXPECT_EQ(RelationOf("FRA", "VEN").GetLastWar(), dayBefore);
	EXPECT_EQ(RelationOf("VEN", "GBR").GetLastWar(), dayBefore);
	EXPECT_EQ(m_Recorder.Types().back(), "INDEPENDANCE");
	EXPECT_EQ(LastParameter("OPRESSOR"), "Frankmark");
}

// A country that takes another tag takes its units, provinces and cores along.
TEST_F(CountrySetupTest, ChangingTheTagMovesEverythingAlong)
{
	Own("VEN", 1);
	Own("VEN", 2, "GBR");
	Province(1).AddCore(Tag("VEN"), false);
	// The core is entered in the province and in the country separately, so both records agree
	// before the tag changes.
	Country("VEN").AddCoreProvince(1);
	CArmy& army = Raise("VEN", 1);
	Country("VEN").ChangeTag(Tag("GBR"));
	// This reads through the reference taken before the change, so the same army object must pass
	// to the new tag rather than be replaced by a copy.
	EXPECT_EQ(army.GetCountry().GetText(), std::string("GBR"));
	EXPECT_EQ(Province(1).GetOwner().GetText(), std::string("GBR"));
	EXPECT_EQ(Province(1).GetController().GetText(), std::string("GBR"));
	EXPECT_TRUE(Province(1).IsCoreOf(Tag("GBR")));
}
