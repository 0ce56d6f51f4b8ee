/*
 * Checks how a country is read from and written to a saved game, and what it makes of values out
 * of range, unknown keys and missing cultures; further tests cover its message parameters and the
 * booking of income and expenses. Most tests feed statements through ReadBlock and look at the
 * getters, the bytes from WriteBlock or the captured error log. The fixture loads modifiers,
 * governments and ideas before the countries, and the saved blocks refer to these by name.
 */
#include "CountryTestSupport.h"

#include "core/LogChannels.h"
#include "country/Government.h"
#include "country/IdeaGroup.h"
#include "country/Loan.h"
#include "rules/ModifierDatabase.h"

namespace
{
class CountryTest : public CCountryTest
{
protected:
	void SetUp() override
	{
		CCountryTest::SetUp();
		// The saved block below carries a modifier named "war", which has to be known by then. The
		// base SetUp has already built the modifier keys.
		auto modifiers = ReaderOver("war = { land_morale = 1 }\n", "event_modifiers.txt");
		CModifierDatabase::GetInstance()->ReadFile(*modifiers);
		LoadGovernments();
		LoadIdeas();
		LoadCountries("FRA = { graphical_culture = westerngfx }\nGBR = { graphical_culture = northerngfx }\n");
	}
	void TearDown() override
	{
		// The base TearDown does not delete this database, so the fixture that filled it does.
		CModifierDatabase::DestroyInstance();
		CCountryTest::TearDown();
	}

	// Reads the statements into the country as its block of a saved game.
	static void ReadBlock(CCountry& country, const std::string& statements, bool binary = false)
	{
		// Read takes the inside of a block whose opening brace is already consumed, so the text
		// form needs the closing one. The binary form gets none and ends with its data.
		auto reader = ReaderOver(statements + (binary ? std::string() : std::string("\n}")), "save.txt", binary);
		country.Read(*reader);
	}

	static std::string WriteBlock(const CCountry& country, bool binary = false)
	{
		CMemoryWriter memory(binary);
		country.WriteMembers(memory.Writer());
		return memory.Bytes();
	}
};

// Every member the country keeps in its saved block, as a saved game writes them.
const char* const kSavedBlock =
	"capital = 307\n"
	"last_election = \"1700.1.1.0\"\n"
	"remove_fow = { id = \"GBR\" date = \"1701.2.3.0\" }\n"
	"last_rebel_acceptance = \"1702.3.4.0\"\n"
	"precise_prestige = 1234.500\n"
	"treasury = 250.125\n"
	"estimated_monthly_income = 12.5\n"
	"last_bankrupt = \"1690.5.6.0\"\n"
	"war_exhaustion = 3.25\n"
	"idea_points = 150\n"
	"temp_claim = { 12 13 }\n"
	"cancelled_loans = 2\n"
	"loan_size = 12\n"
	"loan = { id = { id = 7 type = 4713 } lender = \"GBR\" interest = 4.000 amount = 1200 expiry_date = \"1705.1.1.0\" }\n"
	"loan = { id = { id = 8 type = 4713 } lender = \"---\" interest = 5.5 amount = 300 expiry_date = \"1706.1.1.0\" }\n"
	"government = absolute_monarchy\n"
	"diplomats = 2.5\n"
	"modifier = { modifier = \"war\" date = \"1703.1.1.0\" }\n"
	"manpower = 20.5\n"
	"land_ideas = 2\n"
	"naval_ideas = 1\n"
	"monarch = { name = \"Aurelien\" DIP = 5 ADM = 6 MIL = 7 female = yes id = { id = 3 type = 37 } "
	"birth_date = \"1660.4.5.0\" monarch_picture = \"aurelien\" }\n"
	"previous_monarch = { name = \"Bertrand\" id = { id = 2 type = 37 } }\n"
	"historical_friends = { GBR }\n";
}

// A saved block written, read back into the emptied country and written again gives the same bytes, in the text
// and in the binary form.
TEST_F(CountryTest, ASavedBlockWrittenReadAndWrittenAgainIsTheSame)
{
	// The date lies before the modifier (1703) and the loans (1705 and 1706) run out.
	CGameState::GetInstance()->SetDate(CDate::FromString("1700.3.1"));
	for (bool binary : {false, true})
	{
		CCountry& france = Country("FRA");
		// Both passes use the same country. Emptying it makes sure that the two loans counted
		// below come from the block just read and not from the pass before.
		france.Reset();
		// The starting block is text in both passes; the binary form is first used for the bytes
		// the country writes itself.
		ReadBlock(france, kSavedBlock);
		// Flags, variables and ledger entries are not in the starting block, so they are added by
		// hand to take part in the round trip.
		france.GetFlags().SetFlag("crowned", CDate::FromString("1699.5.1"));
		france.GetVariables().SetVariable("harvests", CFixedPoint(3));
		france.AddIncome(INCOME_PROVINCE_TAX, CFixedPoint(10));
		france.AddExpense(EXPENSE_INTEREST, CFixedPoint(4));
		// Closes the month, so that the income history has one entry to be saved.
		france.GetLedger().MonthlyUpdate();
		france.GetLedger().AddLandDominanceEntry(CFixedPoint(1), CDate::FromString("1700.2.1"));

		// The comparison starts from the country's own output, since the starting block differs
		// from it in spacing and number format.
		const std::string first = WriteBlock(france, binary);
		france.Reset();
		ReadBlock(france, first, binary);
		EXPECT_EQ(WriteBlock(france, binary), first) << binary;
		EXPECT_EQ(france.GetLoans().size(), 2u);
		EXPECT_EQ(france.GetMonarch().GetName(), "Aurelien");
		// Two land ideas and one naval idea.
		EXPECT_EQ(france.GetIdeaCount(), 3);
		EXPECT_EQ(france.GetLedger().GetIncomeHistory()[INCOME_PROVINCE_TAX].GetCount(), 1);
	}
	const std::string text = WriteBlock(Country("FRA"));
	EXPECT_NE(text.find("precise_prestige=1234.500"), std::string::npos) << text;
	// The line break belongs to the search: "prestige=" alone would also be found inside
	// "precise_prestige=".
	EXPECT_EQ(text.find("\nprestige="), std::string::npos);
	EXPECT_EQ(text.find("human"), std::string::npos);
	EXPECT_LT(text.find("capital="), text.find("ledger="));
	EXPECT_LT(text.find("loan_size="), text.find("government=absolute_monarchy"));
	EXPECT_LT(text.find("land_ideas=2"), text.find("monarch="));
	EXPECT_LT(text.find("previous_monarch="), text.find("historical_friends="));
}

TEST_F(CountryTest, ReadValuesAreKeptInTheirRanges)
{
	// Sizes from 1 to 100 are kept. Anything outside falls back to 1, so 150 becomes 1 and not
	// 100.
	struct
	{
		const char* statement;
		int loanSize;
	} loanSizes[] = {{"loan_size = 0", 1}, {"loan_size = 150", 1}, {"loan_size = 100", 100}, {"loan_size = 7", 7}};
	for (const auto& c : loanSizes)
	{
		CCountry& france = Country("FRA");
		ReadBlock(france, c.statement);
		EXPECT_EQ(france.GetLoanSize(), c.loanSize) << c.statement;
	}
	CCountry& france = Country("FRA");
	ReadBlock(france, "prestige = 12.345\ndiplomats = 7\nconvert = yes");
	EXPECT_EQ(france.GetPrestige(), CFixedPoint::FromRaw(12345));
	// Prestige and precise prestige are one value at two scales, a factor of 100 apart: 12.345 is
	// read as 1234.500.
	EXPECT_EQ(france.GetPrecisePrestige(), CFixedPoint::FromRaw(1234500));
	// The 7 diplomats read are cut to the pool's limit of 5.
	EXPECT_EQ(france.GetEnvoyPools().front().GetValue(), CFixedPoint(5));
	EXPECT_TRUE(france.HasConvertFlag());
	ReadBlock(france, "precise_prestige = -1234.567");
	// -1234.567 / 100 is -12.34567, which is cut towards zero to -12.345; rounding would give
	// -12.346.
	EXPECT_EQ(france.GetPrestige(), CFixedPoint::FromRaw(-12345));
}

// The human line is written for a country a player leads, never for the rebels; no real ruler writes no monarch.
TEST_F(CountryTest, OnlyAPlayersCountryIsWrittenAsHuman)
{
	CGameState* state = CGameState::GetInstance();
	state->SetCountries(CountryDatabase::GetInstance()->GetCountries());
	const CCountryTag rebels = CountryDatabase::GetInstance()->FindTag("REB");
	EXPECT_EQ(WriteBlock(Country("FRA")).find("human"), std::string::npos);
	state->SetController(Country("FRA").GetTag(), 1, CGameState::CONTROLLER_LOCAL_PLAYER);
	// The rebels get a player as well, so the missing line below comes from their being rebels and
	// not from the lack of a player.
	state->SetController(rebels, rebels.GetIndex(), CGameState::CONTROLLER_LOCAL_PLAYER);
	EXPECT_NE(WriteBlock(Country("FRA")).find("human=yes"), std::string::npos);
	EXPECT_EQ(WriteBlock(Country("REB")).find("human"), std::string::npos);
	// This search would also hit "absolute_monarchy"; it works because the country has no
	// government here.
	EXPECT_EQ(WriteBlock(Country("FRA")).find("monarch"), std::string::npos);
}

TEST_F(CountryTest, OtherKeysAreIdeaLevelsRelationsOrErrors)
{
	// an idea group named like a tag is read as the group
	LoadIdeas("GBR = { anglo_idea = { } }\n");
	CCapturedLog log;
	CCountry& france = Country("FRA");
	// Each statement stands on its own line because the expected errors quote line numbers.
	// Frankmark's tag is read as a relation, and "status" and "army" pass without an error.
	ReadBlock(france, "GBR = 1\n"
					  "FRA = { value = 10 }\n"
					  "ZZZ = { value = 10 }\n"
					  "GBR = 5\n"
					  "unheard_of = 3\n"
					  "status = whatever\n"
					  "army = { name = \"First Army\" }\n");
	// Each "GBR" statement adds an entry of its own. The group has a single idea, so level 5 is
	// lowered to 1 and both entries end at 1.
	ASSERT_EQ(france.GetIdeaGroups().size(), 2u);
	EXPECT_EQ(france.GetIdeaGroups()[0].second, 1);
	EXPECT_EQ(france.GetIdeaGroups()[1].second, 1);
	EXPECT_EQ(log.On(LOG_ERROR),
		(std::vector<std::string>{"Unknown tag ==>'ZZZ'<==  in country file save.txt # 3\n",
			"Level 5 of idea group GBR set to 1 in country file save.txt # 4\n",
			"Unknown tag ==>'unheard_of'<==  in country file save.txt # 5\n"}));
}

TEST_F(CountryTest, AFileWithoutGraphicalCultureDrawsWithTheLatinOne)
{
	CCapturedLog log;
	LoadCountries("NAR = { treasury = 1 }\n");
	EXPECT_EQ(Country("NAR").GetGraphicalCulture(), "latingfx");
	// The rebels that LoadCountries appends name a known culture, so they add no second error.
	EXPECT_EQ(log.On(LOG_ERROR), (std::vector<std::string>{"No gfxculturetype set for NAR\n"}));
}

// A culture the graphical culture types do not hold is not kept: the country draws with the Latin one.
TEST_F(CountryTest, AnUnknownGraphicalCultureDrawsWithTheLatinOne)
{
	CCapturedLog log;
	LoadCountries("NAR = { graphical_culture = moonfolkgfx }\nOST = { graphical_culture = easterngfx }\n");
	EXPECT_EQ(Country("NAR").GetGraphicalCulture(), "latingfx");
	EXPECT_EQ(Country("OST").GetGraphicalCulture(), "easterngfx");
	// An unknown culture gives the same message as a missing one.
	EXPECT_EQ(log.On(LOG_ERROR), (std::vector<std::string>{"No gfxculturetype set for NAR\n"}));
}

TEST_F(CountryTest, MessageParametersNameTheRulerTheCountryAndTheTitle)
{
	CCountry& france = Country("FRA");
	// Called once for nothing, to show that the list is built anew each time: the second call must
	// still give 5 parameters, not 10.
	france.GetMessageParameters();
	const CMessageParameterList& first = france.GetMessageParameters();
	ASSERT_EQ(first.GetCount(), 5);
	EXPECT_EQ(first.GetValue("MONARCHNAME"), "No Ruler");
	EXPECT_EQ(first.GetValue("FULLMONARCHNAME"), "No Ruler");
	EXPECT_EQ(first.GetValue("COUNTRY"), "Frankmark");
	// no government, no text for its title: the title is the key, after "My" and a blank
	EXPECT_EQ(first.GetValue("MONARCHTITLE"), "My nogovernment_ruler");

	// The female ruler selects the text "absolute_monarchy_ruler_female", hence Queen instead of
	// King.
	ReadBlock(france, "government = absolute_monarchy\nmonarch = { name = \"Aurelie\" female = yes }");
	const CMessageParameterList& parameters = france.GetMessageParameters();
	std::vector<std::string> keys;
	for (const CMessageParameter& parameter : parameters)
		keys.push_back(parameter.GetKey() + "=" + parameter.GetValue());
	EXPECT_EQ(keys, (std::vector<std::string>{"MONARCHNAME=Aurelie", "FULLMONARCHNAME=Aurelie", "COUNTRY=Frankmark",
						"MONARCHTITLE=My Queen", "ACTUALMONARCHTITLE=Queen"}));
}

TEST_F(CountryTest, IncomeAndExpensesMoveTheTreasuryAndAreBooked)
{
	CCountry& france = Country("FRA");
	france.AddIncome(INCOME_PROVINCE_TAX, CFixedPoint(10));
	france.AddExpense(EXPENSE_INTEREST, CFixedPoint(4));
	// A negative expense gives money back but stays on the expense side: the treasury ends at 10 -
	// 4 + 1 = 7, the expense total at 4 - 1 = 3, and the income total remains 10.
	france.AddExpense(EXPENSE_EVENTS, CFixedPoint(-1));
	france.AddIncome(INCOME_EVENTS, CFixedPoint());
	EXPECT_EQ(france.GetTreasury(), CFixedPoint(7));
	const CLedger& ledger = france.GetLedger();
	EXPECT_EQ(ledger.GetThisMonthIncome()[INCOME_TOTAL], CFixedPoint(10));
	EXPECT_EQ(ledger.GetThisMonthExpense()[EXPENSE_TOTAL], CFixedPoint(3));
	EXPECT_EQ(ledger.GetThisYearExpense()[EXPENSE_EVENTS], CFixedPoint(-1));
}
