#include "EconomyTestSupport.h"

#include "core/LogChannels.h"
#include "core/SynchedRandom.h"
#include "diplomacy/War.h"
#include "map/Continent.h"
#include "military/Army.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "rules/BrigadeDatabase.h"
#include "rules/RebelType.h"
#include "script/IdRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
class CountryPassesTest : public CEconomyTest
{
protected:
	void TearDown() override
	{
		CEconomyTest::TearDown();
		CBrigadeDatabase::DestroyInstance();
	}

	// Reads the statements into the country as its file would give them.
	static void ReadCountry(const char* tag, const std::string& text)
	{
		auto reader = ReaderOver(text + "\n}", "countries.txt");
		Country(tag).Read(*reader);
	}

	CWar& StartWar(const char* attacker, const char* defender)
	{
		CWar& war = *m_State->AddWar(std::make_unique<CWar>(Tag(attacker), Tag(defender)));
		war.AddAttacker(Tag(attacker));
		war.AddDefender(Tag(defender));
		return war;
	}

	// An army of the country in the province, with regiments of the strengths (in men).
	CArmy& Raise(const char* country, int province, std::initializer_list<double> strengths = {})
	{
		CArmy* army = new CArmy();
		army->Create(m_State->NewUnitId());
		Country(country).AddUnit(army);
		army->SetLocation(&Province(province), false);
		std::vector<CSubUnit*> regiments;
		for (double strength : strengths)
		{
			regiments.push_back(new CSubUnit());
			regiments.back()->SetTemplate(&m_Brigade);
			regiments.back()->SetStrength(Fixed(strength));
		}
		army->AddSubUnits(regiments);
		return *army;
	}

	CBrigade m_Brigade{"FRA"};
};
}

// Losses weigh on war exhaustion only above a thousand men, and then the count starts again.
TEST_F(CountryPassesTest, LossesAboveAThousandMenRaiseWarExhaustion)
{
	const CFixedPoint thousandLoss = NMilitary::WAR_EXHAUSTION_THOUSANDLOSS;
	const struct
	{
		int casualties;
		double exhaustion;
		int left;
	} cases[] = {{1000, 0, 1000}, {1001, 0.05, 0}, {4000, 0.2, 0}};
	NMilitary::WAR_EXHAUSTION_THOUSANDLOSS = Fixed(0.05);
	Own("FRA", 1);
	for (const auto& c : cases)
	{
		CCountry& france = Country("FRA");
		france.UpdateModifiers();
		france.AddWarExhaustion(-france.GetWarExhaustion());
		france.AddTricklebackManpower(c.casualties - france.GetAccumulatedCasualties());
		france.DailyUpdate();
		EXPECT_EQ(france.GetWarExhaustion(), Fixed(c.exhaustion)) << c.casualties;
		EXPECT_EQ(france.GetAccumulatedCasualties(), c.left) << c.casualties;
	}
	// A country that may bear no war exhaustion bears none, whatever it loses.
	auto modifiers = ReaderOver("exhausted_generals = { max_war_exhaustion = -20 }\n", "event_modifiers.txt");
	CModifierDatabase::GetInstance()->ReadFile(*modifiers);
	CCountry& france = Country("FRA");
	france.AddCountryModifier("exhausted_generals", -1);
	france.AddTricklebackManpower(5000);
	france.DailyUpdate();
	EXPECT_EQ(france.GetWarExhaustion(), CFixedPoint());
	NMilitary::WAR_EXHAUSTION_THOUSANDLOSS = thousandLoss;
}

// Every second year each country fires its pulse on a day of the year of its own, drawing one number for its scope.
TEST_F(CountryPassesTest, ThePulseFiresEverySecondYearOnTheCountrysDay)
{
	Own("FRA", 1);
	Own("VEN", 2);
	const struct
	{
		const char* tag;
		const char* date;
		unsigned draws;
	} cases[] = {
		{"FRA", "1700.8.30", 1},  // (1700 + 1) mod 365 = 241: the 242nd day
		{"FRA", "1700.8.29", 0},
		{"FRA", "1701.8.30", 0},
		{"VEN", "1702.9.3", 2},  // (1702 + 3) mod 365 = 245; the republic's first election draws its own scope
	};
	for (const auto& c : cases)
	{
		SetDate(c.date);
		const std::uint32_t before = GetSynchedRandomDrawCount();
		Country(c.tag).DailyUpdate();
		EXPECT_EQ(GetSynchedRandomDrawCount() - before, c.draws) << c.tag << " " << c.date;
	}
	Country("FRA").RemoveOwnedProvince(1);
	SetDate("1700.8.30");
	const std::uint32_t before = GetSynchedRandomDrawCount();
	Country("FRA").DailyUpdate();
	EXPECT_EQ(GetSynchedRandomDrawCount(), before) << "a country without provinces has no pulse";
}

// The capital goes to the best owned province when another country took it; a capital never set is logged first.
TEST_F(CountryPassesTest, ALostCapitalGivesWayToTheBestProvinceLeft)
{
	ReadProvince(1, "owner = FRA base_tax = 3");
	ReadProvince(2, "owner = FRA base_tax = 5");
	ReadProvince(3, "owner = FRA base_tax = 2 core = FRA");
	CCountry& france = Country("FRA");
	france.SetCapital(3);
	EXPECT_FALSE(france.CheckCapital());
	ReadProvince(3, "owner = GBR");
	EXPECT_TRUE(france.CheckCapital());
	EXPECT_EQ(france.GetCapital(), 2);
	const CCapturedLog log;
	france.SetCapital(0);
	france.DailyUpdate();
	EXPECT_EQ(france.GetCapital(), 2);
	EXPECT_EQ(log.On(LOG_GAME), std::vector<std::string>{"FRA has NO capital defined.\n"});
	ReadProvince(4, "owner = REB");
	EXPECT_FALSE(Country("REB").CheckCapital());
}

// The war state follows the relations: the enemies, the at-war flag, and the truce moved to today.
TEST_F(CountryPassesTest, TheWarStateFollowsTheRelations)
{
	const int truceMonths = NDiplomacy::TRUCE_MONTHS;
	NDiplomacy::TRUCE_MONTHS = 60;
	CCountry& france = Country("FRA");
	france.UpdateWarState();
	EXPECT_FALSE(france.IsAtWar());
	EXPECT_EQ(france.GetRelation(Tag("GBR").GetIndex())->GetLastWar(), CDate::InitNull()) << "no war, no date";
	StartWar("FRA", "GBR");
	EXPECT_TRUE(france.IsAtWar());
	EXPECT_EQ(france.GetEnemies(), std::vector<CCountryTag>{Tag("GBR")});
	EXPECT_EQ(Country("GBR").GetEnemies(), std::vector<CCountryTag>{Tag("FRA")});
	SetDate("1701.3.1");
	france.DailyUpdate();
	const CRelation& relation = *france.GetRelation(Tag("GBR").GetIndex());
	EXPECT_EQ(relation.GetLastWar(), CDate::FromString("1701.3.1"));
	EXPECT_EQ(relation.GetTruceEnd(), CDate::FromString("1706.3.1")) << "the define's five years of truce";
	EXPECT_FALSE(relation.HasTruce()) << "no truce while the war goes on";
	NDiplomacy::TRUCE_MONTHS = truceMonths;
}

// Annexation: provinces to the annexer or to an occupier with a core, cores far away or of other cultures dropped, the
// units and the wars gone, and the annexed country marked.
TEST_F(CountryPassesTest, AnnexationHandsOverProvincesAndEndsTheCountry)
{
	const CContinent west("west");
	const CContinent east("east");
	ReadProvince(1, "owner = VEN culture = frankish core = VEN");
	ReadProvince(2, "owner = VEN controller = GBR culture = frankish core = VEN core = GBR");
	ReadProvince(3, "owner = VEN controller = REB culture = frankish core = VEN");
	ReadProvince(4, "owner = FRA culture = brennish core = VEN");
	ReadProvince(5, "owner = GBR culture = frankish core = VEN");
	for (int id = 1; id <= 4; ++id)
		Province(id).SetContinent(&west);
	Province(5).SetContinent(&east);
	CCountry& venmark = Country("VEN");
	venmark.SetPrimaryCulture(Culture("frankish"));
	venmark.SetCapital(1);
	venmark.AddCountryModifier("royal_wedding", 100);
	const std::uint32_t army = Raise("VEN", 1, {1000}).GetPair().id;
	CWar& war = StartWar("GBR", "VEN");
	Country("FRA").Annex(Tag("VEN"));
	EXPECT_EQ(Province(1).GetOwner().GetText(), "FRA");
	EXPECT_EQ(Province(2).GetOwner().GetText(), "GBR") << "the occupier holds a core";
	EXPECT_EQ(Province(3).GetOwner().GetText(), "FRA") << "rebels never own";
	EXPECT_TRUE(Province(1).IsCoreOf(Tag("VEN"))) << "the capital's core stays";
	EXPECT_TRUE(Province(2).IsCoreOf(Tag("VEN")));
	EXPECT_FALSE(Province(4).IsCoreOf(Tag("VEN"))) << "another culture group";
	EXPECT_FALSE(Province(5).IsCoreOf(Tag("VEN"))) << "another continent";
	EXPECT_EQ(venmark.GetNumOwnedProvinces(), 0);
	EXPECT_TRUE(venmark.GetTimedModifiers().empty());
	EXPECT_TRUE(venmark.GetUnits().IsEmpty());
	EXPECT_EQ(FindObjectById(CIdPair(CUnit::ID_TYPE, army)), nullptr);
	EXPECT_TRUE(war.GetDefenders().empty());
	EXPECT_FALSE(Country("GBR").IsAtWar());
	EXPECT_EQ(venmark.GetOutcome(), CCountry::OUTCOME_ANNEXED);
	EXPECT_EQ(venmark.GetAnnexedBy().GetText(), "FRA");
	const int owned = Country("FRA").GetNumOwnedProvinces();
	Country("FRA").Annex(Tag("FRA"));
	EXPECT_EQ(Country("FRA").GetNumOwnedProvinces(), owned) << "a country does not annex itself";
}

// Annexing a country that occupies others' provinces gives them back to their owners.
TEST_F(CountryPassesTest, TheAnnexedCountrysOccupationsGoBack)
{
	ReadProvince(1, "owner = VEN");
	ReadProvince(2, "owner = GBR controller = VEN");
	Country("FRA").Annex(Tag("VEN"));
	EXPECT_EQ(Province(2).GetController().GetText(), "GBR");
	EXPECT_EQ(Province(1).GetController().GetText(), "FRA");
}

// Who holds whose objectives: a country with none of its own sees those whose objectives it owns.
TEST_F(CountryPassesTest, TheHoldersOfObjectivesAreListedByCountry)
{
	ReadCountry("FRA", "land_dominance = 1 land_dominance = 2 naval_dominance = 3");
	ReadCountry("GBR", "land_dominance = 4 naval_dominance = 5");
	ReadProvince(1, "owner = FRA");
	ReadProvince(2, "owner = VEN");
	ReadProvince(3, "owner = GBR");
	ReadProvince(4, "owner = VEN");
	ReadProvince(5, "owner = FRA");
	const auto holders = [](const char* tag) {
		std::vector<std::tuple<std::string, int, int>> records;
		for (const CCountry::SObjectiveHolders& record : Country(tag).GetDominanceObjectiveHolders())
			records.emplace_back(record.country.GetText(), record.ofOurs, record.ofTheirs);
		return records;
	};
	using Records = std::vector<std::tuple<std::string, int, int>>;
	EXPECT_EQ(holders("FRA"), (Records{{"GBR", 1, 1}, {"VEN", 1, 0}}));
	EXPECT_EQ(holders("VEN"), (Records{{"FRA", 0, 1}, {"GBR", 0, 1}}));
}

// A month books the provinces' tax and the tribute, the manpower, prestige, war exhaustion and the upkeep, and
// estimates the next month's income from what came in.
TEST_F(CountryPassesTest, TheMonthBooksTaxTributeAndUpkeep)
{
	const CFixedPoint penalty = NDiplomacy::VASSAL_TAX_PENALTY;
	NDiplomacy::VASSAL_TAX_PENALTY = Fixed(0.1);
	ReadProvince(1, "owner = FRA base_tax = 10");
	ReadProvince(2, "owner = GBR base_tax = 20");
	Country("GBR").SetOverlordTag(Tag("FRA"));
	Country("FRA").AddCountryModifier("royal_wedding", -1);
	Raise("FRA", 1, {1000, 500});
	CCountry& france = Country("FRA");
	france.UpdateModifiers();
	const CFixedPoint tax = france.GetProvinceTaxIncome();
	const CFixedPoint tribute = Country("GBR").GetProvinceTaxIncome() * Fixed(0.1);
	const CFixedPoint upkeep = france.GetLandMaintenance();
	EXPECT_GT(upkeep, CFixedPoint());
	EXPECT_EQ(france.GetNavalMaintenance(), CFixedPoint());
	const CFixedPoint treasury = france.GetTreasury();
	const CFixedPoint manpower = france.GetManpower();
	SetDate("1700.2.1");
	france.MonthlyUpdate(true);
	EXPECT_EQ(france.GetLedger().GetLastMonthIncome()[INCOME_PROVINCE_TAX], tax);
	EXPECT_EQ(france.GetLedger().GetLastMonthIncome()[INCOME_VASSALS], tribute);
	EXPECT_EQ(france.GetLedger().GetLastMonthExpense()[EXPENSE_LAND_MAINTENANCE], upkeep);
	EXPECT_EQ(france.GetTreasury(), treasury + tax + tribute - upkeep);
	EXPECT_EQ(france.GetEstimatedMonthlyIncome(), tax + tribute);
	EXPECT_EQ(france.GetEstimatedMonthlyExpenses(), upkeep);
	EXPECT_EQ(france.GetManpower(), manpower + france.GetMonthlyManpowerGain());
	EXPECT_EQ(france.GetPrecisePrestige(), Fixed(100)) << "a hundred times the prestige modifier";
	Country("GBR").MonthlyUpdate(true);
	EXPECT_EQ(Country("GBR").GetLedger().GetLastMonthExpense()[EXPENSE_VASSALS], tribute);
	Country("VEN").MonthlyUpdate(true);
	EXPECT_EQ(Country("VEN").GetEstimatedMonthlyIncome(), CFixedPoint::FromRaw(1)) << "never below 0.001";
	NDiplomacy::VASSAL_TAX_PENALTY = penalty;
}

// The month's recruits fill the manpower pool up to its maximum and no further; a pool above a maximum that shrank
// comes down to it.
TEST_F(CountryPassesTest, TheMonthsManpowerStopsAtTheMaximum)
{
	ReadProvince(1, "owner = FRA base_tax = 10 manpower = 3");
	CCountry& france = Country("FRA");
	france.MonthlyUpdate(false);
	const CFixedPoint maximum = france.GetMaxManpower();
	const CFixedPoint gain = france.GetMonthlyManpowerGain();
	ASSERT_GT(gain, CFixedPoint());
	struct
	{
		CFixedPoint before;
		CFixedPoint after;
	} cases[] = {{CFixedPoint(), gain}, {maximum - gain, maximum}, {maximum - gain / CFixedPoint(2), maximum},
		{maximum, maximum}, {maximum * CFixedPoint(3), maximum}};
	for (const auto& c : cases)
	{
		france.SetManpower(c.before);
		france.MonthlyUpdate(true);
		EXPECT_EQ(france.GetManpower(), c.after) << c.before.ToFloat();
	}
}

// The first monthly pass of a new game books nothing; the rebels end every month without prestige or exhaustion.
TEST_F(CountryPassesTest, TheFirstMonthBooksNothingAndTheRebelsKeepNothing)
{
	ReadProvince(1, "owner = FRA base_tax = 10");
	CCountry& france = Country("FRA");
	france.MonthlyUpdate(false);
	EXPECT_EQ(france.GetTreasury(), CFixedPoint());
	EXPECT_GT(france.GetMaxManpower(), CFixedPoint(1)) << "what follows from the provinces is worked out";
	CCountry& rebels = Country("REB");
	rebels.SetPrecisePrestige(Fixed(500));
	rebels.AddWarExhaustion(Fixed(3));
	rebels.MonthlyUpdate(true);
	EXPECT_EQ(rebels.GetPrecisePrestige(), CFixedPoint());
	EXPECT_EQ(rebels.GetWarExhaustion(), CFixedPoint());
}

// Each January war costs trust; in even years thirty years of peace lower distrust and neighbours gain trust.
TEST_F(CountryPassesTest, TrustMovesEachJanuary)
{
	const int trustMin = NDiplomacy::TRUST_MIN;
	const int trustMax = NDiplomacy::TRUST_MAX;
	NDiplomacy::TRUST_MIN = -100;
	NDiplomacy::TRUST_MAX = 100;
	CCountry& france = Country("FRA");
	france.AddNeighbour(Tag("VEN"));
	StartWar("FRA", "GBR");
	const auto trust = [&france](const char* tag) { return france.GetRelation(Tag(tag).GetIndex())->GetTrust(); };
	const auto distrust = [&france](const char* tag) { return france.GetRelation(Tag(tag).GetIndex())->GetDistrust(); };
	const struct
	{
		const char* date;
		int gbrTrust, venTrust, venDistrust;
	} cases[] = {
		{"1701.1.1", -1, 0, 0},
		{"1701.2.1", -1, 0, 0},
		{"1702.1.1", -2, 1, -1},
		{"1704.1.1", -3, 2, -2},
	};
	for (const auto& c : cases)
	{
		SetDate(c.date);
		france.MonthlyUpdate(true);
		EXPECT_EQ(trust("GBR"), c.gbrTrust) << c.date;
		EXPECT_EQ(trust("VEN"), c.venTrust) << c.date;
		EXPECT_EQ(distrust("VEN"), c.venDistrust) << c.date;
	}
	NDiplomacy::TRUST_MIN = trustMin;
	NDiplomacy::TRUST_MAX = trustMax;
}

// A fog grant ends on its end date: the day's pass removes it, and it no longer counts from that day.
TEST_F(CountryPassesTest, FogGrantsEndOnTheirEndDateInTheDailyPass)
{
	CCountry& france = Country("FRA");
	SetDate("1700.1.1");
	france.LiftFogOfWar(Tag("GBR"), 2);
	france.LiftFogOfWar(Tag("VEN"), 1);
	SetDate("1700.1.31");
	france.DailyUpdate();
	EXPECT_EQ(france.GetFogRemovals().size(), 2u);
	EXPECT_TRUE(france.IsFogRemoved(Tag("VEN").GetIndex()));
	SetDate("1700.2.1");
	EXPECT_FALSE(france.IsFogRemoved(Tag("VEN").GetIndex())) << "not before its end";
	france.DailyUpdate();
	ASSERT_EQ(france.GetFogRemovals().size(), 1u);
	EXPECT_EQ(france.GetFogRemovals().front().m_Tag, "GBR");
	EXPECT_TRUE(france.IsFogRemoved(Tag("GBR").GetIndex()));
}
