/*
 * Pins the exact text, colour codes included, that modifiers render: whole descriptions, single
 * key values and breakdowns by contributor. Values are fixed-point with 1000 raw units to 1, so
 * Raw(100) on an attack key reads as +10%. The tests fill a modifier by parsing script statements
 * or by setting keys directly, then check the rendered string, so signs, separators and the order
 * of lines all count. The breakdown tests share a fixture that stacks definitions into provinces
 * and provinces into a country, and query that one sum at different depths.
 */
#include "RulesTestSupport.h"
#include "TestValues.h"

#include "rules/Modifier.h"
#include "rules/NamedModifier.h"
#include "rules/ProvinceModifier.h"

namespace
{
CModifier ReadBlock(const std::string& statements)
{
	CModifier modifier;
	// The text starts inside the block, as if the opening brace had been read already; the added
	// brace ends it.
	auto reader = ReaderOver(statements + " }");
	modifier.Read(*reader);
	return modifier;
}

std::string Line(const std::string& name, const std::string& value)
{
	// The line break is left out because it stands between lines and not after the last one.
	return name + ": " + value + COLOUR_WHITE;
}

// The eleven attack keys set from a list of percentages, in key order.
CModifier WithAttacks(const std::vector<int>& percents)
{
	CModifier modifier;
	// 10 percent becomes 100 raw, or 0.1. Keys past the end of the list stay at zero and still
	// count when the common value is sought. More than eleven entries would run on past the attack
	// keys.
	for (size_t i = 0; i < percents.size(); ++i)
		modifier.SetValue(MODIFIER_FIRST_ATTACK + static_cast<int>(i), Raw(percents[i] * 10));
	return modifier;
}

// Supplies the name that a province's breakdown lines start with. GetName returns a reference into
// the object, so the owner must outlive its users.
class CNamedOwner : public CModifierOwner
{
public:
	explicit CNamedOwner(std::string name) : m_Name(std::move(name)) {}
	const std::string& GetName() const override { return m_Name; }

private:
	std::string m_Name;
};
}

TEST_F(CModifierTest, DescriptionSummarisesTheCommonAttackValue)
{
	// Statements add up: attack puts 0.1 on the eleven keys, then cavalry_attack raises its own to
	// 0.3. The summary takes the common 0.1 and lists cavalry by its distance from it, 0.3 - 0.1 =
	// +20%. Morale of 1.5 loses its fraction at zero decimals.
	const CModifier modifier = ReadBlock("attack = 0.1 cavalry_attack = 0.2 land_morale = 1.5");
	EXPECT_EQ(modifier.GetDescription(0),
		Line("Attack", std::string(COLOUR_GREEN) + "+10%" + COLOUR_END) + "\n" + Line("Land morale", std::string(COLOUR_GREEN) + "+1" + COLOUR_END) + "\n" +
			Line("Cavalry attack", std::string(COLOUR_GREEN) + "+20%" + COLOUR_END));
	// The second argument replaces the white code that closes a line, the third the break between
	// lines, so the text ends in "|" but not in " / ".
	EXPECT_EQ(modifier.GetDescription(1, "|", " / "),
		std::string("Attack: ") + COLOUR_GREEN + "+10.0%" + COLOUR_END + "| / Land morale: " + COLOUR_GREEN + "+1.5" + COLOUR_END + "| / Cavalry attack: " + COLOUR_GREEN +
			"+20.0%" + COLOUR_END + "|");
}

TEST_F(CModifierTest, AttackSummaryNeedsMoreKeysThanAreZero)
{
	// Without a summary the keys show their full values, and those at zero get no line.
	const CModifier fiveOfEleven = WithAttacks({10, 10, 10, 10, 10});
	const std::string text = fiveOfEleven.GetDescription(0);
	EXPECT_EQ(text.find("Attack:"), std::string::npos) << "five at 10% are not more than six at zero";
	EXPECT_EQ(text, Line("Guard attack", std::string(COLOUR_GREEN) + "+10%" + COLOUR_END) + "\n" +
						Line("Militia attack", std::string(COLOUR_GREEN) + "+10%" + COLOUR_END) + "\n" +
						Line("Infantry attack", std::string(COLOUR_GREEN) + "+10%" + COLOUR_END) + "\n" +
						Line("Light infantry attack", std::string(COLOUR_GREEN) + "+10%" + COLOUR_END) + "\n" +
						Line("Cavalry attack", std::string(COLOUR_GREEN) + "+10%" + COLOUR_END));

	const CModifier twoPairs = WithAttacks({10, 10, 20, 20});
	EXPECT_EQ(twoPairs.GetDescription(0).find("Attack:"), std::string::npos) << "two of each against seven zeros";
}

TEST_F(CModifierTest, TiedAttackValuesGoToTheOneMetFirst)
{
	// 20 and 10 occur four times each, more than the three zeros, and 20 wins because the first
	// key holds it. The other keys show their difference from it: 10 - 20 = -10%, and the zeros,
	// which now need a line, 0 - 20 = -20%.
	const CModifier tied = WithAttacks({20, 10, 10, 20, 10, 20, 10, 20, 0, 0, 0});
	const std::string text = tied.GetDescription(0);
	const std::string minus = std::string(COLOUR_RED) + "-20%" + COLOUR_END;
	EXPECT_EQ(text, Line("Attack", std::string(COLOUR_GREEN) + "+20%" + COLOUR_END) + "\n" +
						Line("Militia attack", std::string(COLOUR_RED) + "-10%" + COLOUR_END) + "\n" +
						Line("Infantry attack", std::string(COLOUR_RED) + "-10%" + COLOUR_END) + "\n" +
						Line("Cavalry attack", std::string(COLOUR_RED) + "-10%" + COLOUR_END) + "\n" +
						Line("Service attack", std::string(COLOUR_RED) + "-10%" + COLOUR_END) + "\n" + Line("Light ship attack", minus) +
						"\n" + Line("Galley attack", minus) + "\n" + Line("Transport attack", minus));

	// The same counts with 10 met first: keys at 20 read +10% and the zeros -10%.
	const CModifier tenFirst = WithAttacks({10, 10, 10, 10, 20, 20, 20, 20, 0, 0, 0});
	const std::string plusTen = std::string(COLOUR_GREEN) + "+10%" + COLOUR_END;
	const std::string minusTen = std::string(COLOUR_RED) + "-10%" + COLOUR_END;
	EXPECT_EQ(tenFirst.GetDescription(0), Line("Attack", plusTen) + "\n" + Line("Cavalry attack", plusTen) + "\n" +
											  Line("Artillery attack", plusTen) + "\n" + Line("Service attack", plusTen) +
											  "\n" + Line("Big ship attack", plusTen) + "\n" +
											  Line("Light ship attack", minusTen) + "\n" + Line("Galley attack", minusTen) +
											  "\n" + Line("Transport attack", minusTen));
}

TEST_F(CModifierTest, DefenseSummaryFollowsTheAttackLine)
{
	// Infantry defense sums to -0.2, which lies -10% from the common -0.1.
	const CModifier modifier = ReadBlock("attack = 0.1 defense = -0.1 infantry_defense = -0.1");
	EXPECT_EQ(modifier.GetDescription(0), Line("Attack", std::string(COLOUR_GREEN) + "+10%" + COLOUR_END) + "\n" +
											  Line("Defense", std::string(COLOUR_RED) + "-10%" + COLOUR_END) + "\n" +
											  Line("Infantry defense", std::string(COLOUR_RED) + "-10%" + COLOUR_END));
	// With the attack keys all at zero there is no attack line.
	EXPECT_EQ(ReadBlock("defense = 0.1").GetDescription(0), Line("Defense", std::string(COLOUR_GREEN) + "+10%" + COLOUR_END));
	EXPECT_EQ(CModifier().GetDescription(0), "");
}

TEST_F(CModifierTest, ManpowerIsShownInMenPerYear)
{
	CModifier modifier;
	modifier.SetValue(MODIFIER_GLOBAL_MANPOWER, Raw(2500));
	// The stored 2.5 is multiplied by 1000 for display and shows no decimals, although one is
	// asked for.
	EXPECT_EQ(modifier.GetKeyValueText(MODIFIER_GLOBAL_MANPOWER, Raw(1000), 1, nullptr, true),
		std::string("Manpower: ") + COLOUR_GREEN + "2500" + COLOUR_END + " (yearly)" + COLOUR_WHITE);
	// 2.5 * 0.5 = 1.25, shown as 1250. The "!" takes the place of the white code that a null
	// ending gives.
	EXPECT_EQ(modifier.GetKeyValueText(MODIFIER_GLOBAL_MANPOWER, Raw(500), 1, "!", false),
		std::string(COLOUR_GREEN) + "1250" + COLOUR_END + " (yearly)!") << "a plain modifier has no label";
	// The description uses the same men but leaves out "(yearly)".
	EXPECT_EQ(modifier.GetDescription(0), Line("Manpower", std::string(COLOUR_GREEN) + "2500" + COLOUR_END));
}

TEST_F(CModifierTest, KeyValueTextScalesAndLabelsWithTheModifiersName)
{
	CNamedModifier war("war");
	war.SetValue(MODIFIER_TAX_INCOME, Raw(-1500));
	EXPECT_EQ(war.GetName(), "War");
	EXPECT_EQ(war.GetDescriptionText(), "The realm is at war.");
	// The last argument picks the label: false gives the modifier's own name, true the key's.
	EXPECT_EQ(war.GetKeyValueText(MODIFIER_TAX_INCOME, Raw(1000), 2, nullptr, false), std::string("War: ") + COLOUR_RED + "-1.50" + COLOUR_END + COLOUR_WHITE);
	// -1500 * 333 / 1000 is -499.5 raw; the half is dropped towards zero, giving -0.499 and not
	// -0.500.
	EXPECT_EQ(war.GetKeyValueText(MODIFIER_TAX_INCOME, Raw(333), 3, nullptr, true),
		std::string("Tax income: ") + COLOUR_RED + "-0.499" + COLOUR_END + COLOUR_WHITE);
	// A zero result still gives a line, in yellow and with a plus sign.
	EXPECT_EQ(war.GetKeyValueText(MODIFIER_TAX_INCOME, Raw(0), 0, nullptr, false), std::string("War: ") + COLOUR_YELLOW + "+0" + COLOUR_END + COLOUR_WHITE);
}

class CModifierBreakdownTest : public CModifierTest
{
protected:
	// A country's sum: two provinces' sums, each of a definition, and one definition of its own.
	void SetUp() override
	{
		CModifierTest::SetUp();
		// The names render from the localisation installed by the base fixture.
		m_War = CNamedModifier("war");
		m_Peace = CNamedModifier("peace");
		m_War.SetValue(MODIFIER_TAX_INCOME, Raw(1000));
		m_War.Add(CModifier());
		m_Peace.SetValue(MODIFIER_TAX_INCOME, Raw(2000));
		m_Peace.Add(CModifier());
		// Has no tax income, so it must leave no trace in the tax breakdowns, neither under the
		// country nor inside Northhold.
		m_Silent.SetValue(MODIFIER_LAND_MORALE, Raw(1000));
		m_Silent.Add(CModifier());
		m_North.Add(m_War);
		m_North.Add(m_Silent);
		m_South.Add(m_Peace);
		// The silent definition comes first, where a contributor that was not skipped would show
		// as a leading line break. War counts twice, through Northhold and directly, so the tax
		// sum is 1 + 2 + 1 = 4.
		m_Country.Add(m_Silent);
		m_Country.Add(m_North);
		m_Country.Add(m_South);
		m_Country.Add(m_War);
	}

	std::string Breakdown(int depth) const { return m_Country.GetKeyBreakdownText(MODIFIER_TAX_INCOME, Raw(1000), 0, depth, false); }

	CNamedModifier m_War;
	CNamedModifier m_Peace;
	CNamedModifier m_Silent;
	// The owners are declared before the province modifiers that take their addresses, so they are
	// built first and destroyed last.
	CNamedOwner m_NorthName{"Northhold"};
	CNamedOwner m_SouthName{"Southreach"};
	CProvinceModifier m_North{&m_NorthName};
	CProvinceModifier m_South{&m_SouthName};
	CModifier m_Country;
};

TEST_F(CModifierBreakdownTest, DepthZeroShowsTheSumsOwnValue)
{
	// The country is a plain modifier without a name, so its own value has no label.
	EXPECT_EQ(Breakdown(0), std::string(COLOUR_GREEN) + "+4" + COLOUR_END + COLOUR_WHITE);
}

TEST_F(CModifierBreakdownTest, DepthOneShowsEachDirectContributorsTotal)
{
	// Lines follow the order in which contributors were added.
	EXPECT_EQ(Breakdown(1), std::string("Northhold: ") + COLOUR_GREEN + "+1" + COLOUR_END + COLOUR_WHITE + "\nSouthreach: " + COLOUR_GREEN + "+2" + COLOUR_END + COLOUR_WHITE + "\nWar: " + COLOUR_GREEN +
								"+1" + COLOUR_END + COLOUR_WHITE);
}

TEST_F(CModifierBreakdownTest, FullDepthGoesDownToTheDefinitions)
{
	// -1 sets no depth limit. Each level puts its name in front, so a line reads from the province
	// down to the definition.
	EXPECT_EQ(Breakdown(-1), std::string("Northhold: War: ") + COLOUR_GREEN + "+1" + COLOUR_END + COLOUR_WHITE + "\nSouthreach: Peace: " + COLOUR_GREEN + "+2" + COLOUR_END + COLOUR_WHITE +
								 "\nWar: " + COLOUR_GREEN + "+1" + COLOUR_END + COLOUR_WHITE);
	// With key labels, the key's name replaces the definition's, while the province names stay as
	// prefixes.
	EXPECT_EQ(m_Country.GetKeyBreakdownText(MODIFIER_TAX_INCOME, Raw(1000), 0, -1, true),
		std::string("Northhold: Tax income: ") + COLOUR_GREEN + "+1" + COLOUR_END + COLOUR_WHITE + "\nSouthreach: Tax income: " + COLOUR_GREEN + "+2" + COLOUR_END + COLOUR_WHITE +
			"\nTax income: " + COLOUR_GREEN + "+1" + COLOUR_END + COLOUR_WHITE);
	EXPECT_EQ(m_Country.GetKeyBreakdownText(MODIFIER_GLOBAL_TAX_MODIFIER, Raw(1000), 0, -1, false), "")
		<< "contributors without the key add nothing, not even a line break";
}
