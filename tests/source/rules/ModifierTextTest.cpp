#include "RulesTestSupport.h"

#include "rules/Modifier.h"
#include "rules/NamedModifier.h"
#include "rules/ProvinceModifier.h"

namespace
{
const char* const G = "\xA7G";
const char* const R = "\xA7R";
const char* const Y = "\xA7Y";
const char* const END = "\xA7!";
const char* const W = "\xA7W";

CFixedPoint Raw(int raw)
{
	return CFixedPoint::FromRaw(raw);
}

CModifier Read(const std::string& statements)
{
	CModifier modifier;
	auto reader = ReaderOver(statements + " }");
	modifier.Read(*reader);
	return modifier;
}

std::string Line(const std::string& name, const std::string& value)
{
	return name + ": " + value + W;
}

// The eleven attack keys set from a list of percentages, in key order.
CModifier WithAttacks(const std::vector<int>& percents)
{
	CModifier modifier;
	for (size_t i = 0; i < percents.size(); ++i)
		modifier.SetValue(MODIFIER_FIRST_ATTACK + static_cast<int>(i), Raw(percents[i] * 10));
	return modifier;
}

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
	const CModifier modifier = Read("attack = 0.1 cavalry_attack = 0.2 land_morale = 1.5");
	EXPECT_EQ(modifier.GetDescription(0),
		Line("Attack", std::string(G) + "+10%" + END) + "\n" + Line("Land morale", std::string(G) + "+1" + END) + "\n" +
			Line("Cavalry attack", std::string(G) + "+20%" + END));
	EXPECT_EQ(modifier.GetDescription(1, "|", " / "),
		std::string("Attack: ") + G + "+10.0%" + END + "| / Land morale: " + G + "+1.5" + END + "| / Cavalry attack: " + G +
			"+20.0%" + END + "|");
}

TEST_F(CModifierTest, AttackSummaryNeedsMoreKeysThanAreZero)
{
	const CModifier fiveOfEleven = WithAttacks({10, 10, 10, 10, 10});
	const std::string text = fiveOfEleven.GetDescription(0);
	EXPECT_EQ(text.find("Attack:"), std::string::npos) << "five at 10% are not more than six at zero";
	EXPECT_EQ(text, Line("Guard attack", std::string(G) + "+10%" + END) + "\n" +
						Line("Militia attack", std::string(G) + "+10%" + END) + "\n" +
						Line("Infantry attack", std::string(G) + "+10%" + END) + "\n" +
						Line("Light infantry attack", std::string(G) + "+10%" + END) + "\n" +
						Line("Cavalry attack", std::string(G) + "+10%" + END));

	const CModifier twoPairs = WithAttacks({10, 10, 20, 20});
	EXPECT_EQ(twoPairs.GetDescription(0).find("Attack:"), std::string::npos) << "two of each against seven zeros";
}

TEST_F(CModifierTest, TiedAttackValuesGoToTheOneMetFirst)
{
	const CModifier tied = WithAttacks({20, 10, 10, 20, 10, 20, 10, 20, 0, 0, 0});
	const std::string text = tied.GetDescription(0);
	const std::string minus = std::string(R) + "-20%" + END;
	EXPECT_EQ(text, Line("Attack", std::string(G) + "+20%" + END) + "\n" +
						Line("Militia attack", std::string(R) + "-10%" + END) + "\n" +
						Line("Infantry attack", std::string(R) + "-10%" + END) + "\n" +
						Line("Cavalry attack", std::string(R) + "-10%" + END) + "\n" +
						Line("Service attack", std::string(R) + "-10%" + END) + "\n" + Line("Light ship attack", minus) +
						"\n" + Line("Galley attack", minus) + "\n" + Line("Transport attack", minus));

	const CModifier tenFirst = WithAttacks({10, 10, 10, 10, 20, 20, 20, 20, 0, 0, 0});
	const std::string plusTen = std::string(G) + "+10%" + END;
	const std::string minusTen = std::string(R) + "-10%" + END;
	EXPECT_EQ(tenFirst.GetDescription(0), Line("Attack", plusTen) + "\n" + Line("Cavalry attack", plusTen) + "\n" +
											  Line("Artillery attack", plusTen) + "\n" + Line("Service attack", plusTen) +
											  "\n" + Line("Big ship attack", plusTen) + "\n" +
											  Line("Light ship attack", minusTen) + "\n" + Line("Galley attack", minusTen) +
											  "\n" + Line("Transport attack", minusTen));
}

TEST_F(CModifierTest, DefenseSummaryFollowsTheAttackLine)
{
	const CModifier modifier = Read("attack = 0.1 defense = -0.1 infantry_defense = -0.1");
	EXPECT_EQ(modifier.GetDescription(0), Line("Attack", std::string(G) + "+10%" + END) + "\n" +
											  Line("Defense", std::string(R) + "-10%" + END) + "\n" +
											  Line("Infantry defense", std::string(R) + "-10%" + END));
	EXPECT_EQ(Read("defense = 0.1").GetDescription(0), Line("Defense", std::string(G) + "+10%" + END));
	EXPECT_EQ(CModifier().GetDescription(0), "");
}

TEST_F(CModifierTest, ManpowerIsShownInMenPerYear)
{
	CModifier modifier;
	modifier.SetValue(MODIFIER_GLOBAL_MANPOWER, Raw(2500));
	EXPECT_EQ(modifier.GetKeyValueText(MODIFIER_GLOBAL_MANPOWER, Raw(1000), 1, nullptr, true),
		std::string("Manpower: ") + G + "2500" + END + " (yearly)" + W);
	EXPECT_EQ(modifier.GetKeyValueText(MODIFIER_GLOBAL_MANPOWER, Raw(500), 1, "!", false),
		std::string(G) + "1250" + END + " (yearly)!") << "a plain modifier has no label";
	EXPECT_EQ(modifier.GetDescription(0), Line("Manpower", std::string(G) + "2500" + END));
}

TEST_F(CModifierTest, KeyValueTextScalesAndLabelsWithTheModifiersName)
{
	CNamedModifier war("war");
	war.SetValue(MODIFIER_TAX_INCOME, Raw(-1500));
	EXPECT_EQ(war.GetName(), "War");
	EXPECT_EQ(war.GetDescriptionText(), "The realm is at war.");
	EXPECT_EQ(war.GetKeyValueText(MODIFIER_TAX_INCOME, Raw(1000), 2, nullptr, false), std::string("War: ") + R + "-1.50" + END + W);
	EXPECT_EQ(war.GetKeyValueText(MODIFIER_TAX_INCOME, Raw(333), 3, nullptr, true),
		std::string("Tax income: ") + R + "-0.499" + END + W);
	EXPECT_EQ(war.GetKeyValueText(MODIFIER_TAX_INCOME, Raw(0), 0, nullptr, false), std::string("War: ") + Y + "+0" + END + W);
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
		m_Silent.SetValue(MODIFIER_LAND_MORALE, Raw(1000));
		m_Silent.Add(CModifier());
		m_North.Add(m_War);
		m_North.Add(m_Silent);
		m_South.Add(m_Peace);
		m_Country.Add(m_Silent);
		m_Country.Add(m_North);
		m_Country.Add(m_South);
		m_Country.Add(m_War);
	}

	std::string Breakdown(int depth) const { return m_Country.GetKeyBreakdownText(MODIFIER_TAX_INCOME, Raw(1000), 0, depth, false); }

	CNamedModifier m_War;
	CNamedModifier m_Peace;
	CNamedModifier m_Silent;
	CNamedOwner m_NorthName{"Northhold"};
	CNamedOwner m_SouthName{"Southreach"};
	CProvinceModifier m_North{&m_NorthName};
	CProvinceModifier m_South{&m_SouthName};
	CModifier m_Country;
};

TEST_F(CModifierBreakdownTest, DepthZeroShowsTheSumsOwnValue)
{
	EXPECT_EQ(Breakdown(0), std::string(G) + "+4" + END + W);
}

TEST_F(CModifierBreakdownTest, DepthOneShowsEachDirectContributorsTotal)
{
	EXPECT_EQ(Breakdown(1), std::string("Northhold: ") + G + "+1" + END + W + "\nSouthreach: " + G + "+2" + END + W + "\nWar: " + G +
								"+1" + END + W);
}

TEST_F(CModifierBreakdownTest, FullDepthGoesDownToTheDefinitions)
{
	EXPECT_EQ(Breakdown(-1), std::string("Northhold: War: ") + G + "+1" + END + W + "\nSouthreach: Peace: " + G + "+2" + END + W +
								 "\nWar: " + G + "+1" + END + W);
	EXPECT_EQ(m_Country.GetKeyBreakdownText(MODIFIER_TAX_INCOME, Raw(1000), 0, -1, true),
		std::string("Northhold: Tax income: ") + G + "+1" + END + W + "\nSouthreach: Tax income: " + G + "+2" + END + W +
			"\nTax income: " + G + "+1" + END + W);
	EXPECT_EQ(m_Country.GetKeyBreakdownText(MODIFIER_GLOBAL_TAX_MODIFIER, Raw(1000), 0, -1, false), "")
		<< "contributors without the key add nothing, not even a line break";
}
