/*
 * Runs one-line effect scripts against a prepared country and checks the values they leave, then
 * checks the tooltip lines of similar scripts. Each row of Cases holds a script, its scope, a
 * function that prepares the world and a function that checks it; the parameterized test carries
 * these out in that order after SetUp. The expected numbers rest on the amounts set in SetUp, so
 * changing one of those means working out the rows again.
 */
#include "EffectTestSupport.h"

#include "country/Ledger.h"
#include "rules/DateTexts.h"
#include "rules/Defines.h"


namespace
{
// Declared ahead because SValueCase names the fixture in its function pointers, while the fixture
// needs SValueCase as its parameter type.
class ValueEffectTest;

// A script, the scope it runs in, what is set before and what it must leave.
struct SValueCase
{
	const char* text;
	// A 0 for the country or the province leaves that part of the scope empty, which can change
	// who is affected.
	int country;
	int province;
	// These are plain function pointers, so the lambdas in the table cannot capture anything and
	// reach the world through their argument.
	void (*before)(ValueEffectTest&);
	void (*check)(ValueEffectTest&);
};

// Names a case by its script in test listings.
void PrintTo(const SValueCase& c, std::ostream* out)
{
	*out << c.text;
}

// Tests written with TEST_F share this fixture but have no parameter, so they must not call
// GetParam.
class ValueEffectTest : public CEffectWorld, public ::testing::WithParamInterface<SValueCase>
{
public:
	void SetUp() override
	{
		CEffectWorld::SetUp();
		// 250 manpower in each of FRA's two provinces: 30,000 men at most.
		Province(1)->SetManpower(CFixedPoint(250), false);
		Province(2)->SetManpower(CFixedPoint(250), false);
		// The maximum is worked out from the provinces, so it is updated after both have their
		// manpower.
		Country(FRA)->UpdateMaxManpower();
		// This lies above the maximum of 30,000 to show that gains are not clipped: manpower = 0.5
		// adds half of the maximum, 15,000, and ends at 55,000. A value of 1.5 counts as men
		// instead and adds 1, giving 40,001.
		Country(FRA)->SetManpower(CFixedPoint(40000));
		// A year of this income is 12 times 20, or 240, so years_of_income = 0.5 pays 120.
		Country(FRA)->SetEstimatedMonthlyIncome(CFixedPoint(20));
		// Gives VAL's province a base tax, so that the row paying out tax income has an amount to
		// pay.
		Province(4)->SetBaseTax(CFixedPoint(6), false);
		SetEnvoys(2);
	}

	static CCountry* C(int index) { return Country(index); }
	CProvince* P(int id) const { return Province(id); }
	// Adds the difference to the present number, so the result is count whatever was there before.
	// Starting from 2, the rows end at 5 for a gain of 10 and at 0 for a loss of 3.
	static void SetEnvoys(int count) { Country(FRA)->AddEnvoys(0, CFixedPoint(count) - Country(FRA)->GetEnvoys(0)); }
	// Raw units are thousandths, so 2500 is 2.5. It is also why -0.9999 acts as -0.999 and takes
	// 29,970 of 30,000 men.
	static CFixedPoint Fixed(int raw) { return CFixedPoint::FromRaw(raw); }
	static CFixedPoint EventIncome(int country) { return Country(country)->GetLedger().GetThisMonthIncome()[INCOME_EVENTS]; }
	static CFixedPoint EventExpense(int country)
	{
		return Country(country)->GetLedger().GetThisMonthExpense()[EXPENSE_EVENTS];
	}
	bool HasHarvest(int province) const { return Province(province)->HasModifier(*Modifier("good_harvest")); }
	// A duration of -1 makes the modifier permanent.
	void GiveHarvest(int province) const { Province(province)->AddProvinceModifier("good_harvest", -1); }
	// The fog grants of the country, as "tag until date".
	static std::vector<std::string> FogGrants(int country)
	{
		std::vector<std::string> grants;
		// The grants are kept by the country that is revealed, and each names the country that may
		// look.
		for (const CTagDate& grant : Country(country)->GetFogRemovals())
			grants.push_back(grant.m_Tag + " " + grant.m_Date.ToString());
		return grants;
	}
	// Static and public because the suite instantiation calls it from outside the class, with no
	// fixture object at hand.
	static std::vector<SValueCase> Cases();
};
}

std::vector<SValueCase> ValueEffectTest::Cases()
{
	return {
		{"treasury = 0", FRA, 0, [](ValueEffectTest&) {}, [](ValueEffectTest& t) {
			 EXPECT_EQ(t.C(FRA)->GetTreasury(), CFixedPoint());
			 EXPECT_EQ(t.EventIncome(FRA) + t.EventExpense(FRA), CFixedPoint());
		 }},
		{"treasury = -10", FRA, 0, [](ValueEffectTest&) {}, [](ValueEffectTest& t) {
			 EXPECT_EQ(t.C(FRA)->GetTreasury(), CFixedPoint(-10));
			 // A loss is booked as a positive expense: -10 in the treasury is 10 under expenses.
			 EXPECT_EQ(t.EventExpense(FRA), CFixedPoint(10));
		 }},
		{"set_treasury = 5", FRA, 0, [](ValueEffectTest&) {}, [](ValueEffectTest& t) {
			 EXPECT_EQ(t.C(FRA)->GetTreasury(), CFixedPoint(5));
			 // Setting the treasury moves the balance without an entry in the ledger, unlike
			 // adding to it.
			 EXPECT_EQ(t.EventIncome(FRA) + t.EventExpense(FRA), CFixedPoint());
		 }},
		{"years_of_income = 0.5", FRA, 0, [](ValueEffectTest&) {}, [](ValueEffectTest& t) { EXPECT_EQ(t.C(FRA)->GetTreasury(), CFixedPoint(120)); }},
		// With a province the money goes to its owner, GBR.
		{"years_of_income = 0.5", FRA, 3, [](ValueEffectTest&) {}, [](ValueEffectTest& t) {
			 EXPECT_EQ(t.C(GBR)->GetTreasury(), CFixedPoint(120));
			 // The scope's own country gets nothing once a province redirects the money.
			 EXPECT_EQ(t.C(FRA)->GetTreasury(), CFixedPoint());
		 }},
		// Without a country the province's tax income, whatever the value.
		{"years_of_income = 7", 0, 4, [](ValueEffectTest&) {}, [](ValueEffectTest& t) {
			 // Without this check the comparison below could pass with zero on both sides.
			 EXPECT_GT(t.P(4)->GetTaxIncome(), CFixedPoint());
			 EXPECT_EQ(t.C(VAL)->GetTreasury(), t.P(4)->GetTaxIncome());
		 }},
		{"manpower = 0.5", FRA, 0, [](ValueEffectTest&) {}, [](ValueEffectTest& t) { EXPECT_EQ(t.C(FRA)->GetManpower(), CFixedPoint(55000)); }},
		{"manpower = 1.5", FRA, 0, [](ValueEffectTest&) {}, [](ValueEffectTest& t) { EXPECT_EQ(t.C(FRA)->GetManpower(), CFixedPoint(40001)); }},
		{"manpower = -0.9999", FRA, 0, [](ValueEffectTest&) {}, [](ValueEffectTest& t) { EXPECT_EQ(t.C(FRA)->GetManpower(), CFixedPoint(40000 - 29970)); }},
		{"war_exhaustion = -100", FRA, 0, [](ValueEffectTest& t) { t.C(FRA)->AddWarExhaustion(CFixedPoint(3)); },
			[](ValueEffectTest& t) { EXPECT_EQ(t.C(FRA)->GetWarExhaustion(), CFixedPoint()); }},
		{"idea_points = -1000", FRA, 0, [](ValueEffectTest& t) { t.C(FRA)->AddIdeaPoints(CFixedPoint(4)); },
			[](ValueEffectTest& t) { EXPECT_EQ(t.C(FRA)->GetIdeaPoints(), CFixedPoint()); }},
		{"idea_points = 2.5", FRA, 0, [](ValueEffectTest&) {}, [](ValueEffectTest& t) { EXPECT_EQ(t.C(FRA)->GetIdeaPoints(), t.Fixed(2500)); }},
		{"prestige = this", FRA, 0, [](ValueEffectTest&) {}, [](ValueEffectTest& t) { EXPECT_EQ(t.C(FRA)->GetPrestige(), CFixedPoint()); }},
		{"diplomats = 10", FRA, 0, [](ValueEffectTest&) {}, [](ValueEffectTest& t) { EXPECT_EQ(t.C(FRA)->GetEnvoys(0), CFixedPoint(5)); }},
		{"diplomats = -3", FRA, 0, [](ValueEffectTest&) {}, [](ValueEffectTest& t) { EXPECT_EQ(t.C(FRA)->GetEnvoys(0), CFixedPoint()); }},
		{"add_country_modifier = { name = good_harvest duration = -1 }", FRA, 0, [](ValueEffectTest&) {}, [](ValueEffectTest& t) {
			 ASSERT_EQ(t.C(FRA)->GetTimedModifiers().size(), 1u);
			 EXPECT_TRUE(t.C(FRA)->GetTimedModifiers()[0].IsPermanent());
		 }},
		{"add_country_modifier = { name = good_harvest duration = 0 }", FRA, 0, [](ValueEffectTest&) {},
			[](ValueEffectTest& t) {
				ASSERT_EQ(t.C(FRA)->GetTimedModifiers().size(), 1u);
				// A duration of 0 expires on the current date, whereas -1 has no end.
				EXPECT_EQ(t.C(FRA)->GetTimedModifiers()[0].GetExpiry().ToString(), "1700.1.1.0");
			}},
		// A modifier the country has already is not given again.
		{"add_country_modifier = { name = good_harvest duration = 10 }", FRA, 0,
			[](ValueEffectTest& t) { t.C(FRA)->AddCountryModifier("good_harvest", 30); },
			[](ValueEffectTest& t) {
				ASSERT_EQ(t.C(FRA)->GetTimedModifiers().size(), 1u);
				// The first grant of 30 days from 1 January stands; a fresh one of 10 days would
				// end on 1700.1.11.
				EXPECT_EQ(t.C(FRA)->GetTimedModifiers()[0].GetExpiry().ToString(), "1700.1.31.0");
			}},
		{"add_province_modifier = { name = good_harvest duration = 5 }", FRA, 2, [](ValueEffectTest&) {}, [](ValueEffectTest& t) { EXPECT_TRUE(t.HasHarvest(2)); }},
		{"remove_province_modifier = good_harvest", FRA, 0, [](ValueEffectTest& t) {
			 // Provinces 1 and 2 belong to FRA and 4 to VAL. A scope with a country and no
			 // province clears the country's own provinces, so 4 must keep its modifier.
			 t.GiveHarvest(1);
			 t.GiveHarvest(2);
			 t.GiveHarvest(4);
		 },
			[](ValueEffectTest& t) {
				EXPECT_FALSE(t.HasHarvest(1));
				EXPECT_FALSE(t.HasHarvest(2));
				EXPECT_TRUE(t.HasHarvest(4));
			}},
		{"remove_country_modifier = good_harvest", FRA, 0, [](ValueEffectTest& t) { t.C(FRA)->AddCountryModifier("good_harvest", -1); },
			[](ValueEffectTest& t) { EXPECT_TRUE(t.C(FRA)->GetTimedModifiers().empty()); }},
		{"loan_size = 250", FRA, 0, [](ValueEffectTest&) {}, [](ValueEffectTest& t) { EXPECT_EQ(t.C(FRA)->GetLoanSize(), 250); }},
		// Lifting the fog twice renews the grant from today.
		{"remove_fow = 3", FRA, 3, [](ValueEffectTest& t) {
			 t.C(GBR)->LiftFogOfWar(t.C(FRA)->GetTag(), 3);
			 // The first grant ran from 1 January to 1 April. Renewed on 1 March it ends on 1
			 // June; adding three months to the old end would give 1 July.
			 t.SetDate("1700.3.1");
		 },
			[](ValueEffectTest& t) { EXPECT_EQ(t.FogGrants(GBR), std::vector<std::string>{"FRA 1700.6.1.0"}); }},
	};
}

TEST_P(ValueEffectTest, ChangesTheScopesCountryOrProvinces)
{
	// The manpower rows are reckoned from this maximum, so a wrong one stops the test here.
	ASSERT_EQ(Country(FRA)->GetMaxManpower(), CFixedPoint(30000));
	const SValueCase& c = GetParam();
	SCOPED_TRACE(c.text);
	Place(m_Scope, c.country, c.province);
	// Preparation comes after the scope is placed and before the script is read and run.
	c.before(*this);
	Run(c.text);
	c.check(*this);
	EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());
}

// Each case is named by its number and keyword.
INSTANTIATE_TEST_SUITE_P(Table, ValueEffectTest, ::testing::ValuesIn(ValueEffectTest::Cases()),
	[](const ::testing::TestParamInfo<SValueCase>& info) {
		const std::string text = info.param.text;
		// The number keeps names unique where a keyword repeats, and cutting at the first space
		// drops the equals sign and braces, which googletest does not accept in names. The first
		// row becomes 0_treasury.
		return std::to_string(info.index) + "_" + text.substr(0, text.find(' '));
	});

// Lines of the modifier, loan and fog effects; a modifier that is there already, or not there to remove, says nothing.
TEST_F(ValueEffectTest, TooltipsNameWhatChanges)
{
	const std::string forever = "Frankmark gets Good harvest until " + DateToLongText(NBase::END_DATE);
	// A copy, so adding hours does not move the game's own date.
	CDate tenDays = CGameState::GetInstance()->GetDate();
	tenDays.AddHours(10 * CDate::HOURS_PER_DAY);
	// Province 4 already has the modifier, so the row that adds it there expects no line; province
	// 1 lacks it, so removing it there is silent too.
	GiveHarvest(4);
	struct
	{
		const char* text;
		int country;
		int province;
		std::string line;
	} cases[] = {
		{"add_country_modifier = { name = good_harvest duration = -1 }", FRA, 0, forever},
		{"add_country_modifier = { name = good_harvest duration = 0 }", FRA, 0, forever},
		{"add_country_modifier = { name = good_harvest duration = 10 }", FRA, 0,
			"Frankmark gets Good harvest until " + DateToLongText(tenDays)},
		{"add_province_modifier = { name = good_harvest duration = 10 }", VAL, 4, ""},
		{"remove_province_modifier = good_harvest", FRA, 0, "every province loses Good harvest"},
		{"remove_province_modifier = good_harvest", FRA, 1, ""},
		{"remove_country_modifier = good_harvest", FRA, 0, ""},
		{"loan_size = 250", FRA, 0, "Loans of \xA7Y" "250\xA7W"},
		{"remove_fow = 3", FRA, 3, "\xA7YBrennish Crown\xA7W revealed for \xA7Y" "3\xA7W months"},
		{"prestige = this", FRA, 0, "Gain \xA7Y" "0.00\xA7W prestige"},
		{"years_of_income = 0.5", FRA, 0, "Gain \xA7G" "120.00\xA7W ducats"},
		{"manpower = 0.5", FRA, 0, "Gain \xA7G" "15,000\xA7W men"},
		{"idea_points = -1.25", FRA, 0, "Lose -1.2 idea points"},
		{"diplomats = -3", GBR, 0, "\xA7YBrennish Crown\xA7W: Lose \xA7R" "3\xA7W diplomats"},
	};
	// The rows share one world and Describe must not change it: if the first row really gave FRA
	// the modifier, the next two would have nothing to tell.
	for (const auto& c : cases)
	{
		Place(m_Scope, c.country, c.province);
		// The expected text passes through CEffect::Line, so the rows hold the bare wording.
		EXPECT_EQ(ReadEffects(c.text)->Describe(m_Scope, 0, "", 0), CEffect::Line(c.line)) << c.text;
	}
}
