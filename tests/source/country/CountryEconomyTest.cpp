/*
 * Checks a country's economy against figures worked out by hand: prestige, treasury, manpower, war
 * exhaustion, loans, brigade and building costs, morale, and tax. A test typically hands out
 * provinces, sets province values, brings the country's modifiers up to date and then asks for the
 * derived value. The modifiers come before the questions because costs, limits and income are
 * scaled by them. Unit types live in a shared database, while the three brigades belong to the
 * fixture.
 */
#include "EconomyTestSupport.h"

#include "rules/Building.h"

#include <algorithm>
#include <utility>

namespace
{
class CountryEconomyTest : public CEconomyTest
{
protected:
	void SetUp() override
	{
		CEconomyTest::SetUp();
		auto units = ReaderOver("infantry_brigade = { type = infantry build_cost = 15 build_cost_manpower = 0.8 "
								"build_time = 90 maintenance = 1.5 }\n"
								"frigate = { type = light_ship build_cost = 100 build_time = 200 }\n"
								"levy = { type = militia build_cost = 0.1 build_time = 0.5 }\n",
			"units.txt");
		// The unit types are read first, since the brigades below name them.
		CSubUnitDatabase::GetInstance()->ReadFile(*units);
		ReadBrigade(m_Infantry, "type = infantry_brigade count = 2500");
		ReadBrigade(m_Frigates, "type = frigate count = 3");
		ReadBrigade(m_Levy, "type = levy count = 1000");
	}

	static void ReadBrigade(CBrigade& brigade, const std::string& text)
	{
		// Read expects the inside of a block up to its closing brace, so the brace is added here.
		auto reader = ReaderOver(text + "\n}", "brigades/FRA.txt");
		brigade.Read(*reader);
	}

	CBrigade m_Infantry{"FRA"};
	CBrigade m_Frigates{"FRA"};
	CBrigade m_Levy{"FRA"};
};
}

TEST_F(CountryEconomyTest, PrestigeKeepsItsTwoValuesInStepAndTheTreasuryReportsItsChange)
{
	CCountry& france = Country("FRA");
	// The precise value is 100 times the plain one, and either way of changing prestige must move
	// both: -0.5 takes 1234.5 down by 50 to 1184.5, which reads as 11.845.
	france.AddPrestige(CFixedPoint(1));
	EXPECT_EQ(france.GetPrecisePrestige(), CFixedPoint(100));
	EXPECT_EQ(france.GetPrestige(), CFixedPoint(1));
	france.SetPrecisePrestige(Fixed(1234.5));
	EXPECT_EQ(france.GetPrestige(), Fixed(12.345));
	france.AddPrestige(Fixed(-0.5));
	EXPECT_EQ(france.GetPrecisePrestige(), Fixed(1184.5));
	EXPECT_EQ(france.GetPrestige(), Fixed(11.845));

	EXPECT_EQ(france.SetTreasury(CFixedPoint(10)), CFixedPoint(10));
	EXPECT_EQ(france.SetTreasury(CFixedPoint(4)), CFixedPoint(-6));
	EXPECT_EQ(france.GetTreasury(), CFixedPoint(4));
}

// Loans received, buildings and other passing items stay out of the balance.
TEST_F(CountryEconomyTest, TheMonthlyBalanceCountsLastMonthsRunningIncomeAndCosts)
{
	CCountry& france = Country("FRA");
	// The balance is 10 of tax and 2 of harbour fees less 3 of interest, so 9; the 100 and the 50
	// are left out. It stays 0 until MonthlyUpdate closes the month.
	france.AddIncome(INCOME_PROVINCE_TAX, CFixedPoint(10));
	france.AddIncome(INCOME_AGREEMENTS, CFixedPoint(100));
	france.AddIncome(INCOME_HARBOUR_FEES, CFixedPoint(2));
	france.AddExpense(EXPENSE_INTEREST, CFixedPoint(3));
	france.AddExpense(EXPENSE_BUILDINGS, CFixedPoint(50));
	EXPECT_EQ(france.GetMonthlyBalance(), CFixedPoint());
	france.GetLedger().MonthlyUpdate();
	EXPECT_EQ(france.GetMonthlyBalance(), CFixedPoint(9));
}

TEST_F(CountryEconomyTest, OnlySettingManpowerKeepsItAboveZero)
{
	CCountry& france = Country("FRA");
	france.UpdateModifiers();
	france.SetManpower(CFixedPoint(-5));
	EXPECT_EQ(france.GetManpower(), CFixedPoint());
	// From 0, adding -2 and spending 3 gives -5; spending also counts in the total spent, adding
	// does not.
	france.AddManpower(CFixedPoint(-2));
	france.SpendManpower(CFixedPoint(3));
	EXPECT_EQ(france.GetManpower(), CFixedPoint(-5));
	EXPECT_EQ(france.GetManpowerSpent(), CFixedPoint(3));
	// A tenth of the fallen come back.
	france.AddTricklebackManpower(1500);
	// -5 plus a tenth of 1500 is 145, while the casualties count the full 1500.
	EXPECT_EQ(france.GetManpower(), CFixedPoint(145));
	EXPECT_EQ(france.GetAccumulatedCasualties(), 1500);
}

TEST_F(CountryEconomyTest, WarExhaustionStaysBetweenZeroAndItsMaximum)
{
	CCountry& france = Country("FRA");
	france.UpdateModifiers();
	// The rows build on one another: 5, then 35 cut to 20, then -5 raised to 0, then 3. Their
	// order matters.
	struct
	{
		int delta;
		int expected;
	} cases[] = {{5, 5}, {30, 20}, {-25, 0}, {3, 3}};
	for (const auto& c : cases)
	{
		france.AddWarExhaustion(CFixedPoint(c.delta));
		EXPECT_EQ(france.GetWarExhaustion(), CFixedPoint(c.expected)) << c.delta;
	}
	// A maximum below 0 wins over the floor.
	france.AddCountryModifier("defeatism", -1);
	france.AddWarExhaustion(CFixedPoint(3));
	EXPECT_EQ(france.GetWarExhaustion(), CFixedPoint(-5));
}

TEST_F(CountryEconomyTest, TheLoanLimitFollowsIncomeAndInterest)
{
	// The amount is loan size times income, but at least 1, and the limit is at least 3. The
	// higher limits fit 100 divided by the interest, plus one: 100 / 4 + 1 = 26 and 100 / 1 + 1 =
	// 101.
	struct
	{
		double income;
		int loanSize;
		bool cheapCredit;
		int amount;
		int interest;
		int maxLoans;
	} cases[] = {
		{0.001, 1, false, 1, 4, 3},
		{100, 12, false, 1200, 4, 26},
		{0, 6, false, 1, 4, 3},
		{-50, 6, false, 1, 4, 3},
		// Interest never falls below 1 %.
		{100, 12, true, 1200, 1, 101},
	};
	for (const auto& c : cases)
	{
		CCountry& france = Country("FRA");
		// Each row starts from a reset country, so cheap credit or an earlier estimate can't carry
		// over.
		france.Reset();
		if (c.cheapCredit)
			france.AddCountryModifier("cheap_credit", -1);
		else
			france.UpdateModifiers();
		france.SetEstimatedMonthlyIncome(Fixed(c.income));
		france.SetLoanSize(c.loanSize);
		EXPECT_EQ(france.GetLoanAmount(), c.amount) << c.income;
		EXPECT_EQ(france.GetLoanInterest(), CFixedPoint(c.interest)) << c.income;
		EXPECT_EQ(france.GetMaxLoans(), c.maxLoans) << c.income;
	}
}

// In a new game's first month no month has closed and the estimate is 0: a loan is sized from this month's tax and
// tribute, not lent as a single unit, and the bank lends no more than the least number of loans on it; once a month
// has closed its estimate counts.
TEST_F(CountryEconomyTest, BeforeAnyMonthHasClosedALoanIsSizedFromThisMonthsTaxAndTribute)
{
	Own("FRA", 1);
	Own("GBR", 2);
	ReadProvince(1, "base_tax = 5");
	ReadProvince(2, "base_tax = 4");
	Country("GBR").SetOverlordTag(Tag("FRA"));
	CCountry& france = Country("FRA");
	france.UpdateModifiers();
	france.SetLoanSize(12);
	// This setting is shared by all tests, so the old value is kept and put back at the end. With
	// 0.5, GBR's tax of 4 brings a tribute of 2.
	const CFixedPoint penalty = std::exchange(NDiplomacy::VASSAL_TAX_PENALTY, Fixed(0.5));
	const CFixedPoint tribute = CFixedPoint(2);
	// An estimate of exactly 0 stands for no closed month and gives 5 + 2 = 7. Even 0.001 counts
	// as an estimate, and its loan of 0.012 is raised to 1.
	struct
	{
		double estimate;
		CFixedPoint income;
	} cases[] = {
		{0, CFixedPoint(5) + tribute},
		{0.001, Fixed(0.001)},
		{30, CFixedPoint(30)},
	};
	for (const auto& c : cases)
	{
		france.SetEstimatedMonthlyIncome(Fixed(c.estimate));
		EXPECT_EQ(france.GetLoanIncome(), c.income) << c.estimate;
		EXPECT_EQ(france.GetLoanAmount(), std::max(1, (CFixedPoint(12) * c.income).GetWhole())) << c.estimate;
	}
	france.SetEstimatedMonthlyIncome(CFixedPoint());
	EXPECT_EQ(france.GetLoanAmount(), 84) << "seven of tax and tribute for a loan size of 12";
	EXPECT_EQ(france.GetMaxLoans(), CCountry::MIN_MAX_LOANS) << "no more than the least number of loans on an income only projected";
	// The same income of 7, now as an estimate, lifts the limit from the least number to 26.
	france.SetEstimatedMonthlyIncome(CFixedPoint(7));
	EXPECT_EQ(france.GetMaxLoans(), 26) << "the limit measured against a closed month's estimate";
	// The checks above are expectations, which let the test go on after a failure, so this line is
	// still reached.
	NDiplomacy::VASSAL_TAX_PENALTY = penalty;
}

TEST_F(CountryEconomyTest, OnlyBankLoansCountAgainstTheLimit)
{
	CCountry& france = Country("FRA");
	// Loans from "---" and "XXX" count as bank loans, the one from GBR does not. Three bank loans
	// reach the least limit of 3. Removing by index 0 takes the two "---" loans and leaves the
	// "XXX" one, whose index is -1.
	for (int i = 0; i < 2; ++i)
		france.AddLoan(Loan("---", 100));
	france.AddLoan(Loan("GBR", 100));
	EXPECT_EQ(france.GetNumActiveLoans(), 2);
	EXPECT_TRUE(france.CanTakeLoan());
	france.AddLoan(Loan("XXX", 100));
	EXPECT_EQ(france.GetNumActiveLoans(), 3);
	EXPECT_FALSE(france.CanTakeLoan());
	france.RemoveLoansFrom(Tag("GBR").GetIndex());
	EXPECT_EQ(france.GetLoans().size(), 3u);
	france.RemoveLoansFrom(0);
	EXPECT_EQ(france.GetLoans().size(), 1u);
}

TEST_F(CountryEconomyTest, BrigadesCostByTheirSizeAndModifiersAndNeverLessThanOne)
{
	CCountry& france = Country("FRA");
	Own("FRA", 1);
	// The last argument of the cost calls switches the modifiers on. Country and province shares
	// are added, not multiplied: 18.75 x 1.3 = 24.375, and with the province's 0.2 it is 18.75 x
	// 1.5 = 28.125. The ships keep their 100, as regiment modifiers don't touch them. The levy
	// would cost 0.05 and is raised to 1.
	france.AddCountryModifier("recruiting_drive", -1);
	SetProvinceValue(1, MODIFIER_LOCAL_REGIMENT_COST, 0.2);
	SetProvinceValue(1, MODIFIER_REGIMENT_RECRUIT_SPEED, -0.1);

	// Two and a half thousand men at 15 over the land divider 2.
	EXPECT_EQ(france.GetBrigadeCost(m_Infantry, nullptr, false), Fixed(18.75));
	EXPECT_EQ(france.GetBrigadeCost(m_Infantry, nullptr, true), Fixed(24.375));
	EXPECT_EQ(france.GetBrigadeCost(m_Infantry, &Province(1), true), Fixed(28.125));
	// Three ships at 100 over the naval divider 3.
	EXPECT_EQ(france.GetBrigadeCost(m_Frigates, &Province(1), true), CFixedPoint(100));
	EXPECT_EQ(france.GetBrigadeCost(m_Levy, nullptr, false), CFixedPoint(1));

	// Both upkeeps come to 0.15 of the unmodified cost; 2.8125 is cut to three decimals, not
	// rounded.
	EXPECT_EQ(france.GetBrigadeUpkeep(m_Infantry, false), Fixed(2.812));
	EXPECT_EQ(france.GetBrigadeUpkeep(m_Frigates, false), CFixedPoint(15));
	EXPECT_EQ(france.GetBrigadeManpowerCost(m_Infantry), CFixedPoint(2000));
	EXPECT_EQ(france.GetBrigadeManpowerCost(m_Frigates), CFixedPoint(3));

	// Days are cut to whole ones: 90 x 0.25 = 22.5 gives 22, and 90 x 0.15 = 13.5 gives 13 once
	// the province takes off another 0.1. Half a day, or a speed-up beyond the whole time, still
	// takes 1 day.
	EXPECT_EQ(france.GetBrigadeBuildTime(m_Infantry, nullptr, false), 90);
	EXPECT_EQ(france.GetBrigadeBuildTime(m_Infantry, nullptr, true), 22);
	EXPECT_EQ(france.GetBrigadeBuildTime(m_Infantry, &Province(1), true), 13);
	EXPECT_EQ(france.GetBrigadeBuildTime(m_Levy, nullptr, false), 1);
	SetProvinceValue(1, MODIFIER_REGIMENT_RECRUIT_SPEED, -1);
	EXPECT_EQ(france.GetBrigadeBuildTime(m_Infantry, &Province(1), true), 1);
}

// The "build_cost" modifier scales a building's cost, which never drops below nothing; its days stay its own.
TEST_F(CountryEconomyTest, BuildingsCostWhatTheModifierSaysAndTakeTheirOwnDays)
{
	CBuilding workshop("workshop", 1);
	auto reader = ReaderOver("cost = 50 time = 30\n}", "buildings.txt");
	workshop.Read(*reader);
	CCountry& france = Country("FRA");
	france.UpdateModifiers();
	EXPECT_EQ(france.GetBuildingCost(workshop), CFixedPoint(50));
	france.AddCountryModifier("thrift", -1);
	// Three quarters of 50. Below, the second modifier joins the first, and the cost stops at 0.
	EXPECT_EQ(france.GetBuildingCost(workshop), Fixed(37.5));
	france.AddCountryModifier("extravagance", -1);
	EXPECT_EQ(france.GetBuildingCost(workshop), CFixedPoint());
	EXPECT_EQ(france.GetBuildingTime(workshop), 30);
}

TEST_F(CountryEconomyTest, ABrigadeNeedsTheProvinceTheMenTheMoneyPeaceAndForShipsAHarbour)
{
	CCountry& france = Country("FRA");
	Own("FRA", 1);
	Own("FRA", 2, "GBR");
	france.UpdateModifiers();
	// Never looked into: only its presence counts.
	CCombat* battle = reinterpret_cast<CCombat*>(&Province(1));
	// The first row has exactly the cost and the men needed, so meeting the limit is enough; two
	// later rows fall short by 0.001. The other refusals have ample means and lack one thing each.
	struct
	{
		const char* what;
		int province;
		const CBrigade* brigade;
		double treasury;
		double manpower;
		bool battle;
		double harbour;
		bool allowed;
	} cases[] = {
		{"all there", 1, &m_Infantry, 18.75, 2000, false, 0, true},
		{"held by another", 2, &m_Infantry, 100, 5000, false, 0, false},
		{"men short", 1, &m_Infantry, 100, 1999.999, false, 0, false},
		{"money short", 1, &m_Infantry, 18.749, 5000, false, 0, false},
		{"battle", 1, &m_Infantry, 100, 5000, true, 0, false},
		{"no harbour", 1, &m_Frigates, 100, 5000, false, 0, false},
		{"harbour", 1, &m_Frigates, 100, 5000, false, 1, true},
	};
	for (const auto& c : cases)
	{
		france.SetTreasury(Fixed(c.treasury));
		france.SetManpower(Fixed(c.manpower));
		// Battle and harbour are set on every row, also to nothing, so a row doesn't inherit them
		// from the one before.
		Province(c.province).SetBattle(c.battle ? battle : nullptr);
		SetProvinceValue(c.province, MODIFIER_HARBOR_LEVEL, c.harbour);
		EXPECT_EQ(france.CanBuildBrigade(Province(c.province), *c.brigade), c.allowed) << c.what;
	}
}

TEST_F(CountryEconomyTest, MoraleAndRangeComeFromTheModifier)
{
	CCountry& france = Country("FRA");
	france.UpdateModifiers();
	EXPECT_EQ(france.GetLandMorale(), CFixedPoint(1));
	// Naval morale has no source here and takes its floor.
	EXPECT_EQ(france.GetNavalMorale(), Fixed(0.5));
	EXPECT_EQ(france.GetNavalRangeFactor(), CFixedPoint(1));
	// Each source on its line under its name.
	EXPECT_EQ(france.GetLandMoraleText(), "base_values: \xA7G+1.00\xA7!\xA7W");
}

// Frankmark owns 1 (its own), 2 (held by the Brennish Crown) and 3 (held by rebels); the Brennish Crown is its
// vassal, and Venmark the Brennish Crown's.
TEST_F(CountryEconomyTest, TaxAndManpowerSumTheRightProvinces)
{
	Own("FRA", 1);
	Own("FRA", 2, "GBR");
	Own("FRA", 3, "REB");
	Own("GBR", 4);
	Own("VEN", 5);
	// Province ids start at 1, so entry 0 is a filler.
	const char* const baseTax[] = {"0", "5", "3", "2", "4", "8"};
	for (int id = 1; id < PROVINCE_COUNT; ++id)
		ReadProvince(id, std::string("base_tax = ") + baseTax[id]);
	SetProvinceValue(1, MODIFIER_LOCAL_TAX_MODIFIER, 0.2);
	SetProvinceValue(1, MODIFIER_TAX_INCOME, 1);
	// A second read of the same province adds the manpower and keeps its base tax.
	ReadProvince(1, "manpower = 3");
	ReadProvince(2, "manpower = 7");
	SetProvinceValue(1, MODIFIER_LOCAL_MANPOWER, 1);
	SetProvinceValue(1, MODIFIER_LOCAL_MANPOWER_MODIFIER, 0.5);
	CCountry& france = Country("FRA");
	france.AddCountryModifier("good_harvest", -1);

	// Every owned province: 5 x 1.7 + 3 x 1.5 + 2 x 1.5.
	EXPECT_EQ(france.GetTaxIncome(), CFixedPoint(16));
	// Only the province Frankmark holds: (5 + 1) x 1.7.
	EXPECT_EQ(france.GetProvinceTaxIncome(), Fixed(10.2));
	// Under rebels the owner's tax modifier counts.
	EXPECT_EQ(Province(3).GetTaxIncome(), CFixedPoint(3));
	// 1 + 0.5 - 3 is below 0, and the tax stops at 0 instead of becoming a cost.
	SetProvinceValue(3, MODIFIER_LOCAL_TAX_MODIFIER, -3);
	EXPECT_EQ(Province(3).GetTaxIncome(), CFixedPoint());

	Country("GBR").SetOverlordTag(Tag("FRA"));
	Country("VEN").SetOverlordTag(Tag("GBR"));
	// 6 of its own, half of the vassal's 4 and a quarter of the vassal's vassal's 8.
	EXPECT_EQ(france.GetTaxBase(), CFixedPoint(10));
	// A ring of vassals counts each country once.
	france.SetOverlordTag(Tag("VEN"));
	// FRA is now the vassal of its own vassal's vassal, so the walk down the vassals must notice
	// countries already counted, or it would not end.
	EXPECT_EQ(france.GetTaxBase(), CFixedPoint(10));

	// (1000 x 1 + 60 x 3) x 1.5 from the province, 2000 from the country's own "global_manpower".
	france.UpdateMaxManpower();
	EXPECT_EQ(france.GetMaxManpower(), CFixedPoint(3770));
	// A twelfth of 3770, cut to three decimals.
	EXPECT_EQ(france.GetMonthlyManpowerGain(), Fixed(314.166));
	// The 7 of province 2 is left out, since GBR holds it.
	EXPECT_EQ(france.GetOwnedControlledManpower(), 3);

	CCountry& britain = Country("GBR");
	// The monthly gain may turn negative, but the maximum stays at least 1.
	britain.AddCountryModifier("famine", -1);
	EXPECT_LT(britain.GetMonthlyManpowerGain(), CFixedPoint());
	EXPECT_EQ(britain.GetMaxManpower(), CFixedPoint(1));
}
