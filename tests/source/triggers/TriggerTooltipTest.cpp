/*
 * Compares the tooltips of condition blocks character by character, with their stars, indentation
 * and colour codes. A text is read into an outer AND that prints no header of its own, and
 * GetBlockTooltip then describes its children in the given scope. Names such as Frankmark or Vale
 * come from the script world, so the scope placed before the call decides both the wording and the
 * stars. The last two tests also change wider state: one switches the random log on, the other
 * loads the game's own text file.
 */
#include "TriggerTestSupport.h"

#include "core/SynchedRandom.h"
#include "rules/Localise.h"
#include "map/Region.h"
#include "triggers/ProvinceGroupTrigger.h"

#include <fstream>
#include <iterator>

namespace
{
using TriggerTooltipTest = CScriptTestWorld;

// Green marks a condition that is met, red one that is not. The letter behind \xA7 picks the
// colour, and W ends it. A letter from A to F there would be read as part of the hex escape, so
// such a code would need a split literal.
const std::string GREEN = "(\xA7G*\xA7W)";
const std::string RED = "(\xA7R*\xA7W)";

// Starts without negation and at depth 0, so stars and indentation in the result come from the
// blocks of the text alone.
std::string TooltipOf(const std::string& text, CScriptScope& scope)
{
	return ReadCondition(text)->GetBlockTooltip(scope, false, 0);
}
}

// Only the outermost lines carry a star; each level below adds three spaces. A NOT around an OR
// turns the lines inside but leaves the header "One of:" as it is, and its star is red when the OR
// holds.
TEST_F(TriggerTooltipTest, NestedBlocksIndentAndStarTheirLines)
{
	struct
	{
		const char* text;
		std::string tooltip;
	} cases[] = {
		{"always = yes always = no", GREEN + "Always\n" + RED + "Never\n"},
		// Under "not" each line reads the other way and gets the other star.
		{"not = { always = yes always = no }", RED + "Never\n" + GREEN + "Always\n"},
		{"or = { and = { always = yes always = no } }",
			RED + "One of:\n   All of:\n      Always\n      Never\n"},
		{"or = { always = no always = yes }", GREEN + "One of:\n   Never\n   Always\n"},
		// "not" inside a nested block adds neither a line nor indentation.
		{"or = { and = { not = { always = yes } } }", RED + "One of:\n   All of:\n      Never\n"},
		// Headers show even when no child has a line of its own.
		{"and = { or = { } or = { } }", RED + "One of:\n" + RED + "One of:\n"},
		{"not = { or = { always = yes } }", RED + "One of:\n   Never\n"},
		{"", ""},
	};
	CScriptScope scope;
	for (const auto& c : cases)
		EXPECT_EQ(TooltipOf(c.text, scope), c.tooltip) << c.text;
}

TEST_F(TriggerTooltipTest, ScopeBlocksNameWhereTheirConditionsApply)
{
	CScriptScope scope;
	// Province 2 belongs to Frankmark, which is in a coalition, so the empty owner and ally blocks
	// find someone and are green. No neighbouring province qualifies here, which makes that empty
	// block red.
	Place(scope, FRA, 2);
	struct
	{
		const char* text;
		std::string tooltip;
	} cases[] = {
		{"FRA = { tag = FRA }", GREEN + "Frankmark:\n   Is \xA7YFrankmark\xA7W\n"},
		{"owner = { }", GREEN + "The owner:\n"},
		{"4 = { province_id = 4 }", GREEN + "Vale:\n   Province is \xA7YVale\xA7W\n"},
		// A province the map does not hold shows its key.
		{"123 = { }", GREEN + "PROV123:\n"},
		{"ally = { }", GREEN + "An ally:\n"},
		{"any_owned_province = { province_id = 1 }",
			GREEN + "Any province (Frankmark):\n   Province is \xA7YWestreach\xA7W\n"},
		{"any_neighbor_province = { }", RED + "Any neighbour:\n"},
		{"or = { any_owned_province = { } }", GREEN + "One of:\n   Any province (Frankmark):\n"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(TooltipOf(c.text, scope), c.tooltip) << c.text;
}

TEST_F(TriggerTooltipTest, AGroupDescribesItsBlockWithoutTheCallersProvince)
{
	CRegion group("southern_vales");
	// The last brace closes the region itself, whose opening brace is taken as already read.
	group.Read(*ReaderOver("provinces = { 4 5 } }"));
	CAndTrigger block;
	auto* groupTrigger = new CProvinceGroupTrigger(group);
	groupTrigger->Read(*ReaderOver("tag = VAL"));
	block.AddChild(groupTrigger);
	// Reading adds to the children already there, so province_id comes after the group.
	block.Read(*ReaderOver("province_id = 1"));

	CScriptScope scope;
	Place(scope, VAL, 1);
	EXPECT_TRUE(groupTrigger->Evaluate(scope));
	// The sibling after the group is starred in the caller's unchanged scope.
	EXPECT_EQ(block.GetBlockTooltip(scope, false, 0),
		GREEN + "Southern Vales:\n   Is \xA7YValdoria\xA7W\n" + GREEN + "Province is \xA7YWestreach\xA7W\n");
	// The group must leave the caller in province 1, though it covers 4 and 5.
	EXPECT_EQ(scope.GetProvinceId(), 1);
}

TEST_F(TriggerTooltipTest, RivalsAreListedOneByOneWhileTheRandomLogIsOn)
{
	// The stronger rival is listed first.
	Country(FRA)->GetCountryAI().AddRival(Tag(VAL), 10);
	// Added second but with the higher value, so the order of the list below cannot come from the
	// order of adding.
	Country(FRA)->GetCountryAI().AddRival(Tag(GBR), 20);
	CScriptScope scope;
	Place(scope, FRA, 0);
	const std::string text = "rival_countries = { tag = GBR }";
	// While the log is off, one header stands for all rivals and the condition is described once.
	EXPECT_EQ(TooltipOf(text, scope), GREEN + "Any rival:\n   Is \xA7YBrennish Crown\xA7W\n");

	EnableRandomLog();
	const std::string line = "   Is \xA7YBrennish Crown\xA7W\n";
	// Now each rival has an entry of its own: its tag, the condition's line and an empty line.
	EXPECT_EQ(TooltipOf(text, scope), RED + "(GBR) >>> \n" + line + "\n" + GREEN + "(VAL) >>> \n" + line + "\n");
}

TEST_F(TriggerTooltipTest, EveryTextOfTheFrameworkIsLocalised)
{
	// Binary mode hands over the bytes as they are, without translating line ends.
	std::ifstream file(TALVORA_DATA_DIR "/localisation/triggers.csv", std::ios::binary);
	// The extra parentheses keep this from being parsed as a function declaration.
	const std::string rows((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	// A file that cannot be opened gives an empty string; stopping here avoids a failure for every
	// key.
	ASSERT_FALSE(rows.empty());
	CTextDatabase::Create(rows, 1);
	for (const char* key : {"AND_TRIGGER_STARTS", "OR_TRIGGER_STARTS", "ALWAYS_TRUE", "ALWAYS_FALSE",
			 "NEIGHBOR_PROVINCE_STARTS", "ANY_PROVINCE_STARTS", "NEIGHBOR_COUNTRY_STARTS", "RIVAL_COUNTRY_STARTS",
			 "THREAT_COUNTRY_STARTS", "ANY_ALLY_STARTS", "ANY_CORE_STARTS", "KNOWN_COUNTRY_STARTS", "COUNTRY_STARTS",
			 "TRIGGER_OWNER", "TRIGGER_CONTROLLER", "TRIGGER_FROM", "TRIGGER_ALLY", "TRIGGER_THIS", "TRIGGER_CAPITAL",
			 "TRIGGER_SEA_ZONE", "TRIGGER_LOCAL_ENEMY", "TRIGGER_OVERLORD", "IS", "IS_NOT", "PROVINCE_IS",
			 "PROVINCE_IS_NOT", "NO_LEADER", "ATWAR", "ATPEACE", "IS_BANKRUPT", "IS_NOT_BANKRUPT", "HAVE_PRESTIGE_MORE_THAN",
			 "HAVE_PRESTIGE_LESS_THAN", "WAR_EXHAUSTION_MORE_THAN", "WAR_EXHAUSTION_LESS_THAN"})
	{
		// A row may exist and still have no text, so both are checked.
		EXPECT_NE(GetTextDatabase()->Find(key), nullptr) << key;
		EXPECT_FALSE(Localise(key).empty()) << key;
	}
}
