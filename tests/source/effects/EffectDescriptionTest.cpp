/*
 * Checks the lines that effects write about themselves: the wording and colour of amounts, the
 * indentation, the merging of neighbouring statements and the headings of blocks. Script text
 * becomes an effect list through ReadEffects, and Describe must then return the exact string,
 * colour codes and line ends included. Nothing is executed, so the results depend on the scope,
 * the loaded texts and FRA being the player's country.
 */
#include "EffectTestSupport.h"

#include "script/Keywords.h"

namespace
{
using EffectDescriptionTest = CEffectWorld;

// An effect of a keyword whose consecutive statements merge by their group texts.
class CGroupProbe : public CEffect
{
public:
	// The probe is built by hand, not by the reader, so it must give itself the type by which
	// neighbours count as one run.
	explicit CGroupProbe(const std::string& group) : m_Group(group) { SetType(KEYWORD_ADD_CORE); }
	std::string GetGroupText(CScriptScope&) override { return m_Group; }
	std::string GetText(CScriptScope&, const std::string& pending, int) override
	{
		// Keeps what the earlier statements handed over; a value still at "none" means GetText was
		// not called.
		m_Pending = pending;
		return "cores\n";
	}

	std::string m_Group;
	std::string m_Pending = "none";
};
}

TEST_F(EffectDescriptionTest, TreasuryNamesOtherCountriesOnly)
{
	struct
	{
		const char* text;
		int country;
		const char* line;
	} cases[] = {
		{"treasury = 2.5", GBR, "\xA7YBrennish Crown\xA7W: Gain \xA7G" "2.50\xA7W ducats\n"},
		{"treasury = -2.5", GBR, "\xA7YBrennish Crown\xA7W: Lose \xA7R" "2.50\xA7W ducats\n"},
		{"treasury = 2.5", FRA, "Gain \xA7G" "2.50\xA7W ducats\n"},
		{"treasury = -2.5", FRA, "Lose \xA7R" "2.50\xA7W ducats\n"},
	};
	for (const auto& c : cases)
	{
		Place(m_Scope, c.country, 0);
		EXPECT_EQ(ReadEffects(c.text)->Describe(m_Scope, 0, "", 0), c.line) << c.text << " " << c.country;
	}
}

TEST_F(EffectDescriptionTest, ValueTextsColourTheAmount)
{
	CTextDatabase::Create(EffectTexts() + "AMOUNT;$VALUE$|$PERC$;\nCOUNT;$VALUE$;\n", 1);
	Place(m_Scope, FRA, 0);
	// The minus sign goes into the colour alone: -3 is shown as a red 3.
	EXPECT_EQ(CEffect::GetIntValueText(m_Scope, "COUNT", -3), "\xA7R" "3\xA7W\n");
	// $PERC$ is the distance from one: 1 gives 0.0%, 0 gives -100.0% and 1.5 gives +50.0%. Both
	// placeholders take their colour from the value itself, so 0.0% is green here and -100.0% is
	// yellow below.
	EXPECT_EQ(CEffect::GetFixedValueText(m_Scope, "AMOUNT", CFixedPoint(1)), "\xA7G" "1.00\xA7W|\xA7G" "0.0%\xA7W\n");
	EXPECT_EQ(CEffect::GetFixedValueText(m_Scope, "AMOUNT", CFixedPoint()), "\xA7Y" "0.00\xA7W|\xA7Y-100.0%\xA7W\n");
	EXPECT_EQ(CEffect::GetFixedValueText(m_Scope, "AMOUNT", CFixedPoint::FromRaw(1500)),
		"\xA7G" "1.50\xA7W|\xA7G+50.0%\xA7W\n");
}

TEST_F(EffectDescriptionTest, DepthIndentsThreeSpacesALevel)
{
	const std::string line = "Gain \xA7G" "1.00\xA7W ducats\n";
	auto block = ReadEffects("treasury = 1\n");
	// The same line gets 12 spaces when its list is described at depth 2, but 2 x 3 = 6 when the
	// child is described at that depth directly.
	EXPECT_EQ(block->Describe(m_Scope, 2, "", 0), std::string(12, ' ') + line);
	EXPECT_EQ(block->GetChildren()[0]->Describe(m_Scope, 2, "", 0), std::string(6, ' ') + line);
	// Lists of effects without text say nothing.
	EXPECT_EQ(ReadEffects("GBR = { }\nif = { }\nany_owned = { }\n")->Describe(m_Scope, 3, "", 0), "");
}

TEST_F(EffectDescriptionTest, RunsOfOneKeywordAreDescribedByTheirLast)
{
	auto block = ReadEffects("treasury = 1\n");
	std::vector<CGroupProbe*> probes;
	for (const char* group : {"A", "B", "C"})
	{
		probes.push_back(new CGroupProbe(group));
		// The block owns the probes from here on; the plain pointers serve to look into them while
		// the block lives.
		block->AddChild(std::unique_ptr<CEffect>(probes.back()));
	}
	block->AddChild(ReadEffects("treasury = 2\n"));

	EXPECT_EQ(block->Describe(m_Scope, 0, "", 0), "Gain \xA7G" "1.00\xA7W ducats\ncores\nGain \xA7G" "2.00\xA7W ducats\n");
	EXPECT_EQ(probes[0]->m_Pending, "none");
	EXPECT_EQ(probes[1]->m_Pending, "none");
	// Only the last probe is asked for its text. It receives the groups before it, A and B, each
	// followed by a separator, but not its own C.
	EXPECT_EQ(probes[2]->m_Pending, "A\xA7W,\xA7Y B\xA7W,\xA7Y ");
}

// A block for another country is headed by its plain name and described one level deeper; any_country highlights
// the names it heads with. random names its chance and ends with an empty line.
TEST_F(EffectDescriptionTest, BlocksHeadTheirChildren)
{
	const std::string gain = "Gain \xA7G" "1.00\xA7W ducats\n";
	Country(FRA)->GetCountryAI().AddRival(Tag(GBR), 5);
	// Weights 1 and 3 give 1/4 = 25% and 3/4 = 75%. One line after a chance stays beside it, while
	// two are put in brackets. A block for the scope's own country has no heading.
	struct
	{
		const char* text;
		std::string description;
	} cases[] = {
		{"GBR = { treasury = 1 }", "(Brennish Crown): \n   \xA7YBrennish Crown\xA7W: " + gain},
		{"FRA = { treasury = 1 }", gain},
		{"any_neighbor_country = { limit = { tag = VAL } treasury = 1 }", "(Valdoria): \n      \xA7YValdoria\xA7W: " + gain},
		{"random_country = { limit = { tag = VAL } treasury = 1 }", "(Valdoria): \n      \xA7YValdoria\xA7W: " + gain},
		{"random_owned = { limit = { province_id = 2 } treasury = 1 }", "(Lowfield): \n      " + gain},
		{"rival_countries = { treasury = 1 }", "(Brennish Crown): \n\xA7YBrennish Crown\xA7W: " + gain},
		{"random = { chance = 30 treasury = 1 }", "30% chance: " + gain + "\n"},
		{"random = { chance = 30 treasury = 1 treasury = 1 }", "30% chance:  (\n" + gain + gain + ")\n"},
		{"random_list = { 1 = { treasury = 1 } 3 = { } }", "One of 2: 25% chance: Gain \xA7G" "1.00\xA7W ducats\n"
			"75% chance: Nothing\n"},
		{"any_country = { limit = { tag = VAL } treasury = 1 }", "(\xA7YValdoria\xA7W): \n      \xA7YValdoria\xA7W: " + gain},
	};
	for (const auto& c : cases)
		EXPECT_EQ(ReadEffects(c.text)->Describe(m_Scope, 0, "", 0), c.description) << c.text;
}
