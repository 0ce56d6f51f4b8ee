// The computer player's memory of a country: its wishes and limits, the "ai" block, and its evaluation.
#include "../../support/ScriptTestWorld.h"
#include "../country/CountryTestSupport.h"
#include "../../support/RaisedUnits.h"

#include "ai/CountryAI.h"
#include "core/LogChannels.h"
#include "country/GovernmentDatabase.h"
#include "country/Monarch.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "map/Area.h"
#include "military/Army.h"
#include "rules/CultureDatabase.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <memory>
#include <string>

// Fills CCountryAI memories by hand, from text in the save's format, or by running evaluation
// steps on a small scripted world, then checks the scores and flags that come out. The scores are
// drawn from the world, so borders, owners, cores, relations and rulers have to be in place before
// an evaluation step is called. Where a loop reuses FRA's memory, Clear usually separates the
// rounds so that no score carries over. Tests that build areas also destroy them at their end,
// because the TearDown here drops just the culture database before handing over to the base.
class CCountryAITest : public CScriptTestWorld
{
protected:
	// The culture database is a singleton that would outlive the fixture, so it is dropped after
	// every test, including those that never loaded a culture.
	void TearDown() override
	{
		CultureDatabase::DestroyInstance();
		CScriptTestWorld::TearDown();
	}

	// A memory read from a block as the save writes it.
	static std::unique_ptr<CCountryAI> Read(const std::string& text, const CCountryTag& country)
	{
		auto ai = std::make_unique<CCountryAI>(country);
		// The lists of recent requests are sized to the number of countries before the block is
		// read. That size is the bound against which an index in a recent_ entry is checked; the
		// round-trip test relies on it when index 99 is refused.
		ai->InitRecentRequests(CountryDatabase::GetInstance()->GetCount());
		auto reader = ReaderOver(text, "save.eu");
		ai->Read(*reader);
		return ai;
	}

	static void SetRuler(int country, int adm, int mil, int dip)
	{
		auto monarch = std::make_unique<CMonarch>(Tag(country));
		monarch->SetName("Ruler");
		// SetSkills takes diplomacy first and administration last, the reverse of this helper's
		// adm, mil, dip. Passing the arguments straight through would swap the two without any
		// compile error, since all are ints.
		monarch->SetSkills(dip, mil, adm);
		Country(country)->SetMonarchValue(std::move(monarch), false);
	}

	// The supply areas of the countries' land as the game builds them.
	static void BuildAreas()
	{
		CGameState::GetInstance()->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		BuildAllAreas();
	}

	static void LoadCultures()
	{
		// Frankish and valdorian share the western group while ostish stands alone in eastern, so
		// BorderValdoria's two countries differ in culture but not in culture group.
		auto cultures = ReaderOver("western = { frankish valdorian }\neastern = { ostish }\n", "cultures.txt");
		CultureDatabase::GetInstance()->Load(*cultures);
	}

	// Frankmark of the Frankish culture threatened by Valdoria of the Valdorian, which also owns province 8 and borders
	// Lowfield twice and not the capital.
	void BorderValdoria()
	{
		// The cultures have to be loaded before the lookups below, which fetch them by name from
		// the database.
		LoadCultures();
		Country(FRA)->SetPrimaryCulture(CultureDatabase::GetInstance()->GetCulture("frankish"));
		Country(VAL)->SetPrimaryCulture(CultureDatabase::GetInstance()->GetCulture("valdorian"));
		Own(VAL, 8);
		// These borders are entered on province 2's side alone; nothing is added to 4 or 8. Both
		// lead to Valdoria's land, which makes two borders with the same country.
		Province(2)->GetTemplate()->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, 4));
		Province(2)->GetTemplate()->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, 8));
	}
};

TEST_F(CCountryAITest, SortedListsAddRemoveAndKeepTheirLimits)
{
	CCountryAI ai(Tag(FRA));
	ai.AddThreat(Tag(GBR), 50);
	ai.AddThreat(Tag(VAL), 50);
	ai.AddThreat(Tag(OST), 80);
	// The order is now OST 80, GBR 50, VAL 50: the larger value goes to the front, and VAL stays
	// behind GBR because it was added later.
	EXPECT_EQ(ai.GetThreatCountries()[0].country, Tag(OST));
	EXPECT_EQ(ai.GetThreatCountries()[2].country, Tag(VAL)) << "a new entry goes after the equal ones";
	// Adding to a country already listed changes its entry: 50 - 60 gives -10, and an entry that
	// falls below zero is removed rather than kept, so three entries become two.
	ai.AddThreat(Tag(GBR), -60);
	EXPECT_EQ(ai.GetThreat(Tag(GBR)), 0);
	EXPECT_EQ(ai.GetThreatCountries().size(), 2u);
	ai.AddThreat(Tag(NAR), -10);
	EXPECT_EQ(ai.GetThreat(Tag(NAR)), 0);
	ai.AddThreat(Tag(FRA), 10);
	EXPECT_EQ(ai.GetThreat(Tag(FRA)), 0) << "the memory's own country";

	ai.AddRival(Tag(GBR), 40);
	ai.AddRival(Tag(VAL), 30);
	ai.AddRival(Tag(OST), 20);
	ai.AddRival(Tag(NAR), 20);
	// Four rivals are kept. Before this call the order is GBR 40, VAL 30, OST 20, NAR 20; REB's 30
	// goes in after VAL, which pushes NAR to fifth place and out of the list, while OST with the
	// same 20 stays.
	ai.AddRival(Tag(REB), 30);
	ASSERT_EQ(ai.GetRivals().size(), 4u);
	EXPECT_EQ(ai.GetRival(Tag(NAR)), 0) << "the smallest, placed last, is dropped";
	EXPECT_EQ(ai.GetRival(Tag(REB)), 30);

	ai.AddConquerWish(1, 50);
	EXPECT_EQ(ai.GetConquerWish(1), 0) << "FRA's own province";
	ai.AddConquerWish(4, 50);
	EXPECT_EQ(ai.GetConquerWish(4), 50);
}

// A memory never evaluated, new or read from a block (which carries no date), was last evaluated on the null date.
TEST_F(CCountryAITest, ANewMemoryWasLastEvaluatedOnTheNullDate)
{
	const CCountryAI fresh(Tag(FRA));
	// The date is written out here, while the next check uses InitNull, so the two together also
	// pin the null date to 1.1.1.
	EXPECT_EQ(fresh.GetLastEvaluation(), CDate::FromString("1.1.1"));
	EXPECT_EQ(Read("initialized = yes\n", Tag(FRA))->GetLastEvaluation(), CDate::InitNull());
}

TEST_F(CCountryAITest, TheBlockRoundTripsAndLeavesZeroesOut)
{
	const std::string text = "initialized = yes\n"
							 "consolidate = no\n"
							 "static = no\n"
							 "personality = diplomacy\n"
							 "army = 12\n"
							 "conquer_prov = { id = 4 value = 90 }\n"
							 "conquer_prov = { id = 5 value = 30 }\n"
							 "building_prov = { key = \"fort\" id = 0 value = 7 }\n"
							 "threat = { id = \"GBR\" value = 120 }\n"
							 "antagonize = { id = \"VAL\" value = 60 }\n"
							 "befriend = { id = \"OST\" value = 400 }\n"
							 "rival = { id = \"GBR\" value = 25 }\n"
							 "vassal = { id = \"NAR\" value = 1 }\n"
							 "war_target = { id = \"VAL\" value = 100 }\n"
							 "military_access = { id = \"OST\" value = 150 }\n"
							 "infantry = 3\n"
							 "big_ship = 2\n"
							 "recent_milaccess = { 3 4 5 }\n";
	auto ai = Read(text + "recent_promote = { 99 1 1 }\n", Tag(FRA));
	// This compares two written forms, so it proves that writing and reading agree with each other
	// but not that the first read understood the text. The getters further down check that.
	EXPECT_EQ(WrittenMembers(*ai), WrittenMembers(*Read(WrittenMembers(*ai), Tag(FRA))));
	const std::string written = WrittenMembers(*ai);
	EXPECT_EQ(written.find("treasury"), std::string::npos);
	EXPECT_EQ(written.find("navy"), std::string::npos);
	EXPECT_NE(written.find("recent_milaccess"), std::string::npos);
	EXPECT_EQ(written.find("recent_promote"), std::string::npos) << "index 99 lies outside the countries";
	EXPECT_EQ(ai->GetPersonality(), CCountryAI::PERSONALITY_DIPLOMACY);
	EXPECT_EQ(ai->GetBefriend(Tag(OST)), 400);
	// The first number of a recent entry is the country's index and the other two are its values:
	// { 3 4 5 } puts the pair 4, 5 at index 3.
	EXPECT_EQ(ai->GetRecentRequests(CCountryAI::RECENT_ACCESS)[3], (std::pair<int, int>{4, 5}));
	const std::vector<std::string> errors = m_Log.On(LOG_ERROR);
	// One error in all: the entry for index 99 was never written out again, so reading the written
	// text back adds no second one.
	ASSERT_EQ(errors.size(), 1u);
	EXPECT_NE(errors[0].find("save.eu # 19"), std::string::npos) << errors[0];

	CCountryAI fresh(Tag(FRA));
	EXPECT_EQ(Read(WrittenMembers(fresh), Tag(FRA))->GetPersonality(), CCountryAI::PERSONALITY_BALANCED);
}

TEST_F(CCountryAITest, AStaticMemoryKeepsOnlyTheHardStrategy)
{
	CCountryAI& hard = Country(FRA)->GetAIHardStrategy();
	hard.AddThreat(Tag(GBR), 77);
	hard.AddConquerWish(4, 40);
	CCountryAI& ai = Country(FRA)->GetCountryAI();
	ai.SetStatic(true);
	// The rival goes into the memory itself and not into the hard strategy. It must therefore be
	// gone at the end, while the threat of 77 and the wish of 40 come back from the hard strategy.
	ai.AddRival(Tag(VAL), 10);
	ai.Clear();
	ai.ChoosePersonality();
	ai.Evaluate();
	EXPECT_EQ(ai.GetThreat(Tag(GBR)), 77);
	EXPECT_EQ(ai.GetConquerWish(4), 40);
	EXPECT_TRUE(ai.GetRivals().empty());
	EXPECT_TRUE(ai.GetAntagonizeCountries().empty());
	EXPECT_EQ(ai.GetPersonality(), CCountryAI::PERSONALITY_BALANCED);
}

// A tie alone does not make a ruler balanced: with 0, 2, 2 both leading shares reach four tenths
// and military wins, with 2, 3, 3 neither does. The balanced case comes last and the memory is not
// cleared between cases, so it also shows that an earlier personality is replaced.
TEST_F(CCountryAITest, PersonalityFollowsTheLargestShareFromFourTenths)
{
	struct
	{
		int adm, mil, dip;
		int personality;
	} cases[] = {
		{2, 4, 3, CCountryAI::PERSONALITY_MILITARY},   // 8 of 20: exactly 0.4
		{0, 2, 2, CCountryAI::PERSONALITY_MILITARY},   // both reach 0.4: military first
		{1, 3, 6, CCountryAI::PERSONALITY_DIPLOMACY},
		{4, 1, 1, CCountryAI::PERSONALITY_CAPITAL},
		{2, 3, 3, CCountryAI::PERSONALITY_BALANCED},
	};
	// Neither neighbour is disliked, and no province of Frankmark borders another country's.
	Country(FRA)->GetRelation(GBR)->SetValue(CFixedPoint());
	Country(FRA)->GetRelation(VAL)->SetValue(CFixedPoint());
	for (const auto& c : cases)
	{
		SetRuler(FRA, c.adm, c.mil, c.dip);
		CCountryAI& ai = Country(FRA)->GetCountryAI();
		ai.ChoosePersonality();
		EXPECT_EQ(ai.GetPersonality(), c.personality) << c.adm << c.mil << c.dip;
	}
}

TEST_F(CCountryAITest, ThreatsWeighBordersCultureAndDistance)
{
	BorderValdoria();
	// Ostmark lies apart and is smaller.
	Country(OST)->SetPrimaryCulture(CultureDatabase::GetInstance()->GetCulture("frankish"));
	CCountryAI& ai = Country(FRA)->GetCountryAI();
	ai.EvaluateThreats();
	// This total is the baseline for the test of strengths before the month, which sets up the
	// same border and expects exactly 175 when a changed strength is not read.
	EXPECT_EQ(ai.GetThreat(Tag(VAL)), 175);
	EXPECT_EQ(ai.GetThreat(Tag(OST)), 0);
}

TEST_F(CCountryAITest, AnEvaluationAfterTheMonthTakesTheStrengthOfLaterCountriesFromBeforeIt)
{
	BorderValdoria();
	// One strength for each position in the country list, with zero for an empty slot. Skipping
	// the empty slots would shift the later entries, and the index c.changed below would hit the
	// wrong country.
	CCountryAI::StrengthsBeforeMonth before;
	for (const CCountry* country : CountryDatabase::GetInstance()->GetCountries())
		before.push_back(country != nullptr ? country->GetMilitaryStrength() : CFixedPoint());
	const CFixedPoint stronger = CFixedPoint(1000);
	// Valdoria's turn of the month comes after Frankmark's; Frankmark's own strength is always its own.
	struct
	{
		int changed;
		bool read;
	} cases[] = {{VAL, true}, {FRA, false}};
	for (const auto& c : cases)
	{
		// A fresh copy for each case keeps the 1000 added for Valdoria out of Frankmark's round,
		// so a threat above 175 can come from one entry only.
		CCountryAI::StrengthsBeforeMonth seen = before;
		seen[static_cast<std::size_t>(c.changed)] += stronger;
		CCountryAI& ai = Country(FRA)->GetCountryAI();
		ai.Clear();
		ai.EvaluateThreats(&seen);
		if (c.read)
			EXPECT_GT(ai.GetThreat(Tag(VAL)), 175) << c.changed;
		else
			EXPECT_EQ(ai.GetThreat(Tag(VAL)), 175) << c.changed;
	}
}

// A memory set up in the daily pass weighs the claim that pass rebuilds for a country after it in the list, on one
// worker thread as on eight.
TEST_F(CCountryAITest, AMemorySetUpInTheDailyPassWeighsTheClaimsRebuiltThatDay)
{
	BorderValdoria();
	BuildAreas();
	CGameState* state = CGameState::GetInstance();
	state->SetGameRunning(true);
	state->SetDate(CDate::FromString("1700.1.1"));
	CCountryAI& ai = Country(FRA)->GetCountryAI();
	CRelation& claims = *Country(VAL)->GetRelation(FRA);
	// Valdoria's claim on Lowfield in place before the day.
	Country(VAL)->UpdateCachedData();
	ASSERT_TRUE(claims.HasCoreOn());
	ai.Clear();
	state->DailyUpdate();
	ASSERT_TRUE(ai.IsInitialized());
	// The reference value is taken with the claim already standing before the day began, so it
	// does not depend on whether the claim or the memory is handled first.
	const int withClaim = ai.GetThreat(Tag(VAL));
	for (int threads : {1, 8})
	{
		// The limit holds for as long as this object lives, so each pass of the loop runs under
		// its own thread count and the previous one is restored afterwards.
		const tbb::global_control control(tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(threads));
		// The claim is wiped and Valdoria's cached data marked dirty, so the daily pass has to
		// rebuild it. A memory evaluated from the wiped claims would miss the core and could end
		// with a different threat than withClaim.
		claims.SetClaims(false, false, false, false);
		Country(VAL)->SetCachedDataDirty();
		ai.Clear();
		state->DailyUpdate();
		EXPECT_TRUE(claims.HasCoreOn()) << threads;
		EXPECT_EQ(ai.GetThreat(Tag(VAL)), withClaim) << threads;
	}
	state->SetGameRunning(false);
	DestroyAllAreas();
}

TEST_F(CCountryAITest, HistoricalFriendsAreBefriendedBelowOneHundredAntagonism)
{
	Country(FRA)->AddHistoricalFriend(Tag(OST));
	// Frankmark holds the most men: Ostmark is no great power beside it.
	Province(1)->SetManpower(CFixedPoint(5), false);
	for (int antagonism : {99, 100})
	{
		CCountryAI& ai = Country(FRA)->GetCountryAI();
		ai.Clear();
		// The antagonism is entered after Clear, which would otherwise wipe it. At 99 the friend
		// gets the full 400, at 100 nothing: the limit is a cut-off and not a gradual decline.
		ai.AddAntagonize(Tag(OST), antagonism);
		ai.EvaluateFriends();
		EXPECT_EQ(ai.GetBefriend(Tag(OST)), antagonism < 100 ? 400 : 0) << antagonism;
	}
}

TEST_F(CCountryAITest, WarTargetsScaleToTheLargest)
{
	Core(FRA, 4);
	Core(FRA, 5);
	Core(FRA, 8);
	Own(OST, 8);
	CCountryAI& ai = Country(FRA)->GetCountryAI();
	// Of the three cores, Ostmark holds 5 and 8 and Valdoria holds 4. Two against one scales to
	// 100 and 50.
	ai.EvaluateWarTargets();
	EXPECT_EQ(ai.GetWarTargetWish(Tag(OST)), 100);
	EXPECT_EQ(ai.GetWarTargetWish(Tag(VAL)), 50);
}

TEST_F(CCountryAITest, DominanceAddsTwoThousandOrTenThousandToTheDominantCountry)
{
	Core(FRA, 4);
	CGameState* state = CGameState::GetInstance();
	// The land dominant country is GBR, while the naval one is FRA itself, so the bonus shows up
	// on GBR. FRA's land dominance is set in both rounds and its naval dominance in the second,
	// which lifts the bonus from 2000 to 10000.
	state->SetLandDominantTag(Tag(GBR));
	state->SetNavalDominantTag(Tag(FRA));
	for (bool naval : {false, true})
	{
		Country(FRA)->SetLandDominance(true, CFixedPoint(1));
		Country(FRA)->SetNavalDominance(naval, CFixedPoint(naval ? 1 : 0));
		CCountryAI& ai = Country(FRA)->GetCountryAI();
		ai.EvaluateWarTargets();
		EXPECT_EQ(ai.GetWarTargetWish(Tag(GBR)), 100) << naval;
		// Scaled to the largest, Valdoria's 100 gives 100 x 100 / 2000 = 5 and then 100 x 100 /
		// 10000 = 1. There is no Clear between the rounds, so the second evaluation has to replace
		// the first one's wishes instead of adding to them.
		EXPECT_EQ(ai.GetWarTargetWish(Tag(VAL)), naval ? 1 : 5) << "100 against " << (naval ? 10000 : 2000);
	}
}

TEST_F(CCountryAITest, ConsolidationWeighsTheManpowerPoolButNeverAtWar)
{
	BuildAreas();
	ASSERT_NE(Province(1)->GetArea(), nullptr);
	struct
	{
		bool atWar;
		int manpower;
		bool consolidate;
	} cases[] = {{false, 0, true}, {false, 1, false}, {true, 0, false}};
	// The first case turns consolidation on, so the two that follow also prove that
	// UpdateConsolidate switches the flag off again, once for a single point of manpower and once
	// for war.
	for (const auto& c : cases)
	{
		Country(FRA)->SetAtWar(c.atWar);
		Country(FRA)->SetManpower(CFixedPoint(c.manpower));
		CCountryAI& ai = Country(FRA)->GetCountryAI();
		ai.UpdateConsolidate();
		EXPECT_EQ(ai.IsConsolidating(), c.consolidate) << c.atWar << " " << c.manpower;
	}
	DestroyAllAreas();
}

TEST_F(CCountryAITest, AccessIsWishedThroughTheNeighboursLandNextToTheCapital)
{
	Province(1)->GetTemplate()->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, 4));
	Province(4)->GetTemplate()->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, 1));
	// Valdoria's capital is a city of base tax 5: worth (5 + 1) x 2.
	Province(4)->SetCity(true, false);
	Province(4)->SetBaseTax(CFixedPoint(5), false);
	BuildAreas();
	EXPECT_EQ(Province(4)->GetArea()->GetValue(), 12);
	CCountryAI& ai = Country(FRA)->GetCountryAI();
	ai.EvaluateMilitaryAccess();
	EXPECT_EQ(ai.GetMilitaryAccessWish(Tag(VAL)), 150 + 12 + 200) << "a neighbour, its area's value, the capital a port";
	Country(FRA)->GetRelation(VAL)->SetMilitaryAccess(true);
	// Without this the 362 from the first evaluation could still be in the list, and the check for
	// 0 would not tell whether access had been taken into account.
	ai.Clear();
	ai.EvaluateMilitaryAccess();
	EXPECT_EQ(ai.GetMilitaryAccessWish(Tag(VAL)), 0) << "FRA may already enter";
	DestroyAllAreas();
}

TEST_F(CCountryAITest, ARivalFarAboveInPowerCountsOnlyBetweenMerchants)
{
	auto governments = ReaderOver(kGovernments, "governments.txt");
	GovernmentDatabase::GetInstance()->Load(*governments);
	// Frankmark keeps its capital; the Brennish Crown holds six provinces against its one.
	for (int province : {2, 4, 5, 8})
		Own(GBR, province);
	Country(REB)->RemoveOwnedProvince(6);
	Own(GBR, 6);
	Country(FRA)->GetRelation(GBR)->SetValue(CFixedPoint());
	for (bool merchants : {false, true})
	{
		const CGovernment* government = GovernmentDatabase::GetInstance()->GetGovernment(
			merchants ? "merchant_republic" : "absolute_monarchy");
		Country(FRA)->SetGovernment(government);
		Country(GBR)->SetGovernment(government);
		CCountryAI& ai = Country(FRA)->GetCountryAI();
		ai.Clear();
		ai.EvaluateAntagonism();
		// A neighbour: 100, both merchants: + 300, + 25; the power ratio of 3.5 divides by 3.
		EXPECT_EQ(ai.GetRival(Tag(GBR)), merchants ? (100 + 300 + 25) / 3 : 0) << merchants;
	}
	GovernmentDatabase::DestroyInstance();
}

TEST_F(CCountryAITest, AScriptedStrategyJoinsTheHardStrategyAndTheMemoryIsEvaluatedAgain)
{
	BuildAreas();
	CCountryAI strategy(Tag(FRA));
	strategy.AddThreat(Tag(GBR), 30);
	strategy.AddConquerWish(4, 20);
	strategy.SetPersonality(CCountryAI::PERSONALITY_DIPLOMACY);
	Country(FRA)->AddAIStrategy(strategy);
	// Adding the same strategy twice shows that the hard strategy sums: the threat goes from 30 to
	// 60 and the wish for province 4 from 20 to 40. The personality is taken over as it is.
	Country(FRA)->AddAIStrategy(strategy);
	const CCountryAI& hard = Country(FRA)->GetAIHardStrategy();
	EXPECT_EQ(hard.GetThreat(Tag(GBR)), 60);
	EXPECT_EQ(hard.GetPersonality(), CCountryAI::PERSONALITY_DIPLOMACY);
	const CCountryAI& ai = Country(FRA)->GetCountryAI();
	EXPECT_TRUE(ai.IsInitialized());
	// At least 60 and not exactly 60, because the country's own evaluation may add threat on top
	// of what the hard strategy brings.
	EXPECT_GE(ai.GetThreat(Tag(GBR)), 60);
	EXPECT_GE(ai.GetConquerWish(4), 40);
	DestroyAllAreas();
}

TEST_F(CCountryAITest, TheFirstNeighbourToAntagoniseSkipsTheFarAndThePeaceful)
{
	CCountryAI& ai = Country(FRA)->GetCountryAI();
	ai.AddAntagonize(Tag(OST), 50);
	ai.AddAntagonize(Tag(VAL), 40);
	// OST has the higher value and is looked at first, but it is no neighbour, so VAL with 40 is
	// the answer. With true as the argument VAL is passed over too, as no war has been declared,
	// and the tag returned is invalid.
	EXPECT_EQ(ai.FirstAntagonizeNeighbour(false), Tag(VAL));
	EXPECT_FALSE(ai.FirstAntagonizeNeighbour(true).IsValid());
	EXPECT_EQ(ai.GetHalfArmyCount(), 1);
}

TEST_F(CCountryAITest, TheCachedDataPassEvaluatesAMemoryTwentyYearsOldAgain)
{
	BuildAreas();
	CGameState* state = CGameState::GetInstance();
	state->SetGameRunning(true);
	CCountryAI& ai = Country(FRA)->GetCountryAI();
	state->SetDate(CDate::FromString("1700.1.1"));
	Country(FRA)->UpdateCachedData();
	EXPECT_FALSE(ai.IsInitialized()) << "a memory never evaluated waits for its own turn";
	ai.Initialize();
	// The rows build on each other and must stay in this order. One day short of twenty years
	// leaves the date alone, exactly twenty years moves it to 1720, and 1739 is then counted from
	// 1720, so it is too early again.
	const struct
	{
		const char* date;
		const char* evaluated;
	} cases[] = {{"1719.12.31", "1700.1.1"}, {"1720.1.1", "1720.1.1"}, {"1739.6.1", "1720.1.1"}};
	for (const auto& c : cases)
	{
		state->SetDate(CDate::FromString(c.date));
		Country(FRA)->UpdateCachedData();
		EXPECT_EQ(ai.GetLastEvaluation(), CDate::FromString(c.evaluated)) << c.date;
	}
	state->SetGameRunning(false);
	DestroyAllAreas();
}

TEST_F(CCountryAITest, AnArmyIsWantedBelowThreeQuartersBelowTheHeartlandHeldOrBelowFiveQuartersWithAnEnemyNextDoor)
{
	Province(1)->SetCity(true, false);
	Province(2)->SetCity(true, false);
	// This border joins Lowfield, in the capital's area, to GBR's province 3. It exists from the
	// start but has no effect on the result until the war with GBR below.
	Province(2)->GetTemplate()->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, 3));
	Province(3)->GetTemplate()->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, 2));
	BuildAreas();
	RaiseUnit<CArmy>(*Country(FRA), *Province(1), {"line", "line", "line"}, "Army");
	CCountryAI& ai = Country(FRA)->GetCountryAI();
	ai.AddArmyWish(4);
	// Three quarters of the wish for 4 is exactly 3, and the army has 3 regiments. The limit is
	// strict, so an army standing right on it is enough.
	EXPECT_FALSE(ai.NeedsArmy()) << "three of four at peace";
	CWar far(Tag(FRA), Tag(OST));
	far.AddAttacker(Tag(FRA));
	far.AddDefender(Tag(OST));
	Country(FRA)->SetAtWar(true);
	EXPECT_FALSE(ai.NeedsArmy()) << "an enemy far away, the heartland whole";
	// The capital (worth 2 of 3) falls: two thirds lost and the capital's tenth.
	Province(1)->SetController(Tag(OST), CDate::InitNull(), false);
	// Two thirds and a tenth make about 0.77, just above the 0.75 of its wish that the army has.
	EXPECT_TRUE(ai.NeedsArmy());
	// The capital is handed back so that the last check has a single cause, the enemy next door:
	// five quarters of 4 is 5, and 3 regiments fall short of it.
	Province(1)->SetController(Tag(FRA), CDate::InitNull(), false);
	EXPECT_FALSE(CCountryAI::IsEnemyNextToCapitalArea(*Country(FRA)));
	CWar near(Tag(FRA), Tag(GBR));
	near.AddAttacker(Tag(FRA));
	near.AddDefender(Tag(GBR));
	EXPECT_TRUE(CCountryAI::IsEnemyNextToCapitalArea(*Country(FRA)));
	EXPECT_TRUE(ai.NeedsArmy()) << "three of five quarters of four";
	DestroyAllAreas();
	CBrigadeDatabase::DestroyInstance();
}

TEST_F(CCountryAITest, APeaceEvaluatesTheMemoryAgain)
{
	BuildAreas();
	CGameState* state = CGameState::GetInstance();
	// The date is set before either peace so that the evaluation's date can be told apart from the
	// null date of a memory never evaluated.
	state->SetDate(CDate::FromString("1703.5.1"));
	Country(FRA)->OnPeace();
	EXPECT_FALSE(Country(FRA)->GetCountryAI().IsInitialized()) << "not outside a running game";
	state->SetGameRunning(true);
	Country(FRA)->OnPeace();
	EXPECT_EQ(Country(FRA)->GetCountryAI().GetLastEvaluation(), CDate::FromString("1703.5.1"));
	state->SetGameRunning(false);
	DestroyAllAreas();
}
