/*
 * Parses one-line script conditions and checks both whether they hold for a country or province
 * and what line they show the player. The fixture lays fixed dates and money values over the
 * shared script world. Tables of condition, country, province and expected answer then go through
 * ExpectCases, while single tooltip lines come from Line. Most thresholds are tried at the stored
 * value and just past it. Tests that change the date, the flags or the texts do so before asking,
 * since the conditions read the shared game state.
 */
#include "TriggerTestSupport.h"

#include "ai/CountryAI.h"
#include "rules/Flags.h"
#include "rules/Variables.h"
#include "script/TextDatabase.h"

#include <fstream>
#include <iterator>

namespace
{
// The script world on 31 December 1705 at hour 23, in a game started on 1700.1.1 at hour 12. France holds a
// treasury of exactly 100, an income of 10.5 a month and 4.999 idea points.
class CountryLeafTriggerTest : public CLeafTriggerTest<CScriptTestWorld::GBR>
{
protected:
	void SetUp() override
	{
		// The base set-up comes first, because the dates and country values below are laid over
		// the world it leaves.
		CLeafTriggerTest<CScriptTestWorld::GBR>::SetUp();
		CGameState* state = CGameState::GetInstance();
		state->SetDate(CDate::FromString("1705.12.31.23"));
		state->SetStartDate(CDate::FromString("1700.1.1.12"));
		Country(FRA)->Read(*ReaderOver("treasury = 100 estimated_monthly_income = 10.5 idea_points = 4.999"));
		Country(GBR)->Read(*ReaderOver("treasury = 99.999"));
	}
};
}

TEST_F(CountryLeafTriggerTest, DatesCompareTheCalendarOfTheGameDate)
{
	// Months and days count from zero, so 31 December is month 11 and day 364, and day 365 is out
	// of reach. The value is a minimum: day = 0 and even month = -3 hold as well.
	ExpectCases({
		{"year = 1705", FRA, 0, true},
		{"year = 1706", FRA, 0, false},
		{"year = this", FRA, 0, true},
		{"month = 11", FRA, 0, true},
		{"month = -3", FRA, 0, true},
		{"day = 364", FRA, 0, true},
		{"day = 365", FRA, 0, false},
		{"day = 0", FRA, 0, true},
		{"start_date = \"1700.1.1.12\"", FRA, 0, true},
		// Three numbers mean hour 0: the comparison is exact to the hour.
		{"start_date = \"1700.1.1\"", FRA, 0, false},
	});
	// On 1 January the month falls back to 0, so month = 1 fails although the year has moved on:
	// each condition looks at its own part of the date alone.
	CGameState::GetInstance()->SetDate(CDate::FromString("1706.1.1"));
	EXPECT_TRUE(Holds("year = 1706", Scope(FRA)));
	EXPECT_FALSE(Holds("month = 1", Scope(FRA)));
}

TEST_F(CountryLeafTriggerTest, DateLinesNameTheMonthAndTheWeekday)
{
	// The weekday comes from the number in the condition, so day = 7 names the day after day = 6.
	// Only the name is searched for, which leaves the wording around it free.
	EXPECT_NE(Line("day = 6", false, Scope(FRA)).find("Sunday"), std::string::npos);
	EXPECT_NE(Line("day = 7", false, Scope(FRA)).find("Monday"), std::string::npos);
	EXPECT_NE(Line("month = 0", true, Scope(FRA)).find("January"), std::string::npos);
	EXPECT_EQ(Line("year = 1600", false, Scope(FRA)), "THE_YEAR_IS_AFTER\xA7Y" "1600\xA7W\n");
	// Negation changes the text key but not the number.
	EXPECT_EQ(Line("year = 1600", true, Scope(FRA)), "THE_YEAR_IS_BEFORE\xA7Y" "1600\xA7W\n");
	EXPECT_NE(Line("start_date = \"1700.1.1\"", false, Scope(FRA)).find("STARTDATE_GREATER_THAN"), std::string::npos);
}

TEST_F(CountryLeafTriggerTest, MoneyBoundariesHoldAtTheValueAndFailAThousandthBelow)
{
	// France's 100 meets treasury = 100 exactly, while the other country's 99.999 fails it. A year
	// of income is 12 * 10.5 = 126, so half a year asks for 63 and 9.524 years for about 1200. The
	// 4.999 idea points are not rounded up to 5.
	ExpectCases({
		{"treasury = 100", FRA, 0, true},
		{"treasury = 100", GBR, 0, false},
		// Twelve months of 10.5 by one half: 63.
		{"years_of_income = 0.5", FRA, 0, true},
		{"years_of_income = 9.524", FRA, 0, false},
		// Without income every treasury of 0 or more holds.
		{"years_of_income = 50", VAL, 0, true},
		{"monthly_income = 10.5", FRA, 0, true},
		{"monthly_income = 10.501", FRA, 0, false},
		{"number_of_loans = 0", FRA, 0, true},
		{"number_of_loans = 1", FRA, 0, false},
		{"idea_points = 5", FRA, 0, false},
		{"idea_points = 4", FRA, 0, true},
	});
	// Money is cut, not rounded, to one decimal: 12.96 shows as 12.9.
	EXPECT_EQ(Line("treasury = 12.96", false, Scope(FRA)), "HAVE_MORE_THAN\xA7Y" "12.9\xA4\xA7W\n");
	EXPECT_EQ(Line("treasury = 12.96", true, Scope(FRA)), "HAVE_LESS_THAN\xA7Y" "12.9\xA4\xA7W\n");
	// The line shows the sum of money asked for, 0.5 * 126 = 63.0, and not the number of years.
	EXPECT_EQ(Line("years_of_income = 0.5", false, Scope(FRA)), "HAVE_MORE_THAN\xA7Y" "63.0\xA4\xA7W\n");
	EXPECT_EQ(Line("prestige = 0.5", false, Scope(FRA)), "Prestige at least \xA7Y" "50.0\xA7W\n");
}

TEST_F(CountryLeafTriggerTest, AFailedTreasuryTellsTheOwnComputerPlayerHowMuchMoneyItNeeds)
{
	CCountryAI& ai = Country(GBR)->GetCountryAI();
	// The wish always goes to the same computer player, while the scope's country varies; that is
	// how a condition asked about somebody else is tried. The leaf is called directly, as the
	// first child of the parsed block.
	const auto wish = [&ai](const char* condition, int country, bool negated) {
		CScriptScope scope = Scope(country);
		ReadCondition(condition)->GetChildren().GetHead()->m_Value->AddAIWishes(ai, scope, negated, 1);
	};
	// The treasury of 99.999 falls short of 150.5, so a wish is recorded. It is the whole amount
	// asked for, not the missing 50 or so.
	wish("treasury = 150.5", GBR, false);
	// The half rounds to even.
	EXPECT_EQ(ai.GetTreasuryWish(), 150);
	// The wish must still be 150 after a negated condition, one asked for another country and one
	// that the treasury already meets.
	wish("treasury = 150.5", GBR, true);
	wish("treasury = 150.5", VAL, false);
	wish("treasury = 50", GBR, false);
	EXPECT_EQ(ai.GetTreasuryWish(), 150);
}

TEST_F(CountryLeafTriggerTest, FlagsAndVariablesAnswerFromTheirScope)
{
	CCountry& france = *Country(FRA);
	// A hidden flag is found by has_country_flag but not by had_country_flag, which fails for it
	// even with days = 0 and a date years back.
	france.GetHiddenFlags().SetFlag("secret", CDate::FromString("1700.1.1"));
	// From 1 December at hour 0 to 31 December at hour 23 is 30 days and 23 hours. Only whole days
	// count, so days = 30 holds and days = 31 fails.
	france.GetFlags().SetFlag("crowned", CDate::FromString("1705.12.1"));
	CGameState::GetInstance()->GetGlobalFlags().SetFlag("today", CGameState::GetInstance()->GetDate());
	Province(1)->GetFlags().SetFlag("walled", CDate::FromString("1705.12.31"));
	// Set and then cleared: neither the has nor the had condition may find the flag any more,
	// however old its date.
	Province(1)->GetFlags().SetFlag("gone", CDate::FromString("1701.1.1"));
	Province(1)->GetFlags().ClearFlag("gone");
	ExpectCases({
		{"has_country_flag = secret", FRA, 0, true},
		{"had_country_flag = { flag = secret days = 0 }", FRA, 0, false},
		{"had_country_flag = { flag = crowned days = 30 }", FRA, 0, true},
		{"had_country_flag = { flag = crowned days = 31 }", FRA, 0, false},
		{"has_global_flag = today", 0, 0, true},
		{"had_global_flag = { flag = today days = 0 }", 0, 0, true},
		{"had_global_flag = { flag = today days = 1 }", 0, 0, false},
		{"has_province_flag = walled", FRA, 1, true},
		{"has_province_flag = gone", FRA, 1, false},
		{"had_province_flag = { flag = gone days = 0 }", FRA, 1, false},
		{"has_province_flag = walled", FRA, 2, false},
		// Never set: 0, so 0 holds and a thousandth more does not.
		{"check_variable = { which = unset value = 0 }", FRA, 1, true},
		{"check_variable = { which = unset value = 0.001 }", FRA, 1, false},
	});
	EXPECT_NE(Line("check_variable = { which = gold value = 1.5 }", false, Scope(FRA)).find("1.50"), std::string::npos);
}

// A variable shows by the text of its name's key; one without a text shows its name with blanks, never with the
// script's underscores.
TEST_F(CountryLeafTriggerTest, AVariablesConditionShowsTheVariablesNameNotItsScriptName)
{
	// Each row is a key and its text, closed by semicolons. The line is joined without separators,
	// so the blanks inside the texts, as after "Variable", are part of the expected result.
	CTextDatabase::Create(Texts() + "VARIABLE;Variable ;\nIS_GREATER_THAN; is at least ;\n"
									"IS_EQUAL_OR_LESS_THAN; is less than ;\ncouncil_sessions;Council sessions;\n",
		1);
	// The last case has no row for its variable, so war_chest_years must appear as "war chest
	// years".
	const struct
	{
		const char* condition;
		bool negated;
		const char* line;
	} cases[] = {
		{"check_variable = { which = council_sessions value = 2 }", false,
			"Variable Council sessions is at least \xA7Y" "2.00\xA7W\n"},
		{"check_variable = { which = council_sessions value = 2 }", true,
			"Variable Council sessions is less than \xA7Y" "2.00\xA7W\n"},
		{"check_variable = { which = war_chest_years value = 1.5 }", false,
			"Variable war chest years is at least \xA7Y" "1.50\xA7W\n"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(Line(c.condition, c.negated, Scope(FRA)), c.line) << c.condition;
}

// The sample texts name a variable by its own name: a decision's condition reads as the variable's name alone.
TEST_F(CountryLeafTriggerTest, AVariablesConditionInTheSampleTextsReadsAsTheVariablesName)
{
	std::string rows = Texts();
	for (const char* name : {"leaf_triggers", "events"})
	{
		// A file that cannot be opened adds no rows, and the comparison below then fails on the
		// missing texts.
		std::ifstream file(std::string(TALVORA_DATA_DIR "/localisation/") + name + ".csv", std::ios::binary);
		rows.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
	}
	CTextDatabase::Create(rows, 1);
	EXPECT_EQ(Line("check_variable = { which = council_sessions value = 2 }", false, Scope(FRA)),
		"Council sessions is at least \xA7Y" "2.00\xA7W\n");
}

TEST_F(CountryLeafTriggerTest, TagsExistenceAndProvinceCountsNameTheirCountry)
{
	// Provinces 1 and 2 give France its two cities. The third city is not France's, so
	// num_of_cities = 3 must fail.
	Province(1)->SetCity(true, false);
	Province(2)->SetCity(true, false);
	Province(3)->SetCity(true, false);
	ExpectCases({
		{"tag = FRA", FRA, 0, true},
		{"tag = GBR", FRA, 0, false},
		{"exists = yes", FRA, 0, true},
		{"exists = no", NAR, 0, true},
		{"exists = yes", NAR, 0, false},
		// A tag ignores the scope.
		{"exists = FRA", NAR, 0, true},
		{"exists = NAR", FRA, 0, false},
		{"num_of_cities = 2", FRA, 0, true},
		{"num_of_cities = 3", FRA, 0, false},
		{"num_of_cities = from", FRA, 0, true},
		{"total_num_of_ports = 1", FRA, 0, true},
		{"total_num_of_ports = 2", FRA, 0, false},
	});
	EXPECT_EQ(Line("exists = no", false, Scope(FRA)), "\xA7YFrankmark\xA7WDOSNT_EXISTS\n");
	// With "from" as its value the line names the country compared with, where it would otherwise
	// show a number.
	EXPECT_NE(Line("num_of_cities = from", false, Scope(FRA)).find("Brennish Crown"), std::string::npos);
}

TEST_F(CountryLeafTriggerTest, RulerAndComputerControlReadTheScopesCountry)
{
	// The abilities are minimums too: a 6 meets ADM = 3 and DIP = 6 but not MIL = 7. A country
	// that does not exist still answers, with 0 ideas.
	ExpectCases({
		{"ai = no", FRA, 0, false},
		{"ai = yes", FRA, 0, true},
		// The placeholder of a country without a ruler has 6 in every ability.
		{"ADM = 3", FRA, 0, true},
		{"DIP = 6", FRA, 0, true},
		{"MIL = 7", FRA, 0, false},
		{"total_ideas = 0", NAR, 0, true},
		{"idea = no_such_idea", 0, 0, false},
	});
	// The lines compared in full above end with a line break; this one must contain none.
	EXPECT_EQ(Line("female = yes", false, Scope(FRA)).find('\n'), std::string::npos);
}
