/*
 * Checks how script text turns into effect objects: which class a key makes, how bad statements
 * are reported and passed over, and how values that name a country are read and later resolved.
 * Most cases feed ReadEffects and look at the children of the resulting list, at the captured
 * error log, or at treasuries after a run. Small probe classes call the shared value readers
 * directly. The last test loads a map of its own, because region and continent names come from its
 * files.
 */
#include "EffectTestSupport.h"

#include "../map/MapFixture.h"

#include "effects/CountryTargetEffect.h"
#include "effects/ProvinceGroupScopeEffect.h"
#include "effects/ProvinceOrTagScopeEffect.h"
#include "effects/ScopeSelector.h"
#include "effects/TreasuryEffect.h"
#include "map/Region.h"
#include "script/Keywords.h"

#include <cstring>
#include <typeinfo>
#include <vector>

namespace
{
using EffectFactoryTest = CEffectWorld;

// Gives the keyword types of the direct children in reading order, so one comparison covers the
// number, kind and order of statements.
std::vector<int> Types(const CEffect& block)
{
	std::vector<int> types;
	for (const auto& child : block.GetChildren())
		types.push_back(child->GetType());
	return types;
}

// The readers of the effects of later keywords, as their classes will use them.
class CYesNoProbe : public CEffect
{
public:
	void ReadValue(const CToken& value) override { m_Value = ReadYesNoValue(value); }
	// Starts as true so that a false found later must have been written by ReadValue.
	bool m_Value = true;
};

// Overrides nothing, so the tests below exercise the inherited reading and target lookup as they
// are.
class CTargetProbe : public CCountryTargetEffect
{
};

class CCountryProbe : public CEffect
{
public:
	void ReadValue(const CToken& value) override { m_Tag = ReadCountryValue(value); }
	CCountryTag m_Tag;
};
}

TEST_F(EffectFactoryTest, StatementsBecomeChildrenRunInOrder)
{
	// The two statements do not commute: adding 10 and then setting 3 leaves 3, while the reverse
	// order would leave 13.
	auto block = ReadEffects("treasury = 10\nset_treasury = 3\n");
	EXPECT_EQ(Types(*block), (std::vector<int>{KEYWORD_TREASURY, KEYWORD_SET_TREASURY}));
	block->Execute(m_Scope, 0);
	EXPECT_EQ(Country(FRA)->GetTreasury(), CFixedPoint(3));
	EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());
}

TEST_F(EffectFactoryTest, EveryKeywordMakesItsClass)
{
	const char* const cases[][2] = {
		{"treasury = 1", "CTreasuryEffect"},
		{"set_treasury = 1", "CSetTreasuryEffect"},
		{"years_of_income = 1", "CYearsOfIncomeEffect"},
		{"prestige = 1", "CPrestigeEffect"},
		{"war_exhaustion = 1", "CWarExhaustionEffect"},
		{"idea_points = 1", "CIdeaPointsEffect"},
		{"manpower = 1", "CManpowerEffect"},
		{"diplomats = 1", "CDiplomatsEffect"},
		{"remove_province_modifier = good_harvest", "CRemoveProvinceModifierEffect"},
		{"remove_country_modifier = good_harvest", "CRemoveCountryModifierEffect"},
		{"loan_size = 1", "CLoanSizeEffect"},
		{"remove_fow = 1", "CRemoveFowEffect"},
		{"any_country = { }", "CAnyCountryEffect"},
		{"any_owned = { }", "CAnyOwnedEffect"},
		{"any_core = { }", "CAnyCoreEffect"},
		{"any_province = { }", "CAnyProvinceEffect"},
		{"any_neighbor_province = { }", "CAnyNeighborProvinceEffect"},
		{"any_neighbor_country = { }", "CAnyNeighborCountryEffect"},
		{"random_country = { }", "CRandomCountryEffect"},
		{"random_owned = { }", "CRandomOwnedEffect"},
		{"random_neighbor_province = { }", "CRandomNeighborProvinceEffect"},
		{"random_empty_neighbor_province = { }", "CRandomEmptyNeighborProvinceEffect"},
		{"rival_countries = { }", "CRivalCountriesEffect"},
		{"threat_countries = { }", "CThreatCountriesEffect"},
		{"if = { }", "CIfEffect"},
		{"random = { }", "CRandomEffect"},
		{"random_list = { }", "CRandomListEffect"},
		{"add_province_modifier = { }", "CAddProvinceModifierEffect"},
		{"add_country_modifier = { }", "CAddCountryModifierEffect"},
	};
	for (const auto& c : cases)
	{
		auto block = ReadEffects(c[0]);
		// Stops the test on a wrong count, since the next line takes the first child without
		// looking.
		ASSERT_EQ(block->GetChildren().size(), 1u) << c[0];
		// Bound as a reference to a polymorphic class, so typeid gives the class of the object and
		// not CEffect.
		const CEffect& effect = *block->GetChildren()[0];
		const std::string name = typeid(effect).name();
		// What name() returns differs between compilers, which may put a length or the word
		// "class" in front, so only the end is compared. The leading C still tells similar names
		// apart: the last 15 characters of CSetTreasuryEffect are "tTreasuryEffect", not
		// "CTreasuryEffect".
		EXPECT_EQ(name.substr(name.size() - std::strlen(c[1])), c[1]) << c[0];
	}
	EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());
}

// Whatever is wrong with a statement, it goes alone: the statements after it stay in the block.
TEST_F(EffectFactoryTest, AWrongStatementIsLoggedAndSkippedAlone)
{
	struct
	{
		const char* statement;
		const char* logged;
	} cases[] = {
		{"foo = 5", "Unknown effect-type foo in test.txt line : 2\n"},
		{"foo = { treasury = 100 }", "Unknown effect-type foo in test.txt line : 2\n"},
		{"ZZZ = { treasury = 100 }", "Unknown effect-type ZZZ in test.txt line : 2\n"},
		{"limit = { treasury = 100 }", "Unknown effect-type limit in test.txt line : 2\n"},
		{"treasury = { treasury = 100 }", "Effect-type treasury takes a value, not a block, in test.txt line : 2\n"},
		{"any_country = yes", "Effect-type any_country takes a block, not a value, in test.txt line : 2\n"},
	};
	for (const auto& c : cases)
	{
		// A new capture for each case, so that the expected list holds the one message of that
		// case.
		CCapturedLog log;
		// The wrong statement stands on the second line, the line its message must name. The
		// prestige after it shows that reading went on behind the whole statement, including a
		// block in braces.
		auto block = ReadEffects(std::string("treasury = 1\n") + c.statement + "\nprestige = 2\n");
		EXPECT_EQ(Types(*block), (std::vector<int>{KEYWORD_TREASURY, KEYWORD_PRESTIGE})) << c.statement;
		EXPECT_EQ(log.On(LOG_ERROR), std::vector<std::string>{c.logged}) << c.statement;
	}
}

TEST_F(EffectFactoryTest, KeysThatNameAPlaceMakeScopeBlocks)
{
	auto block = ReadEffects("GBR = { treasury = 1 }\nowner = { }\n4 = { }\n123 = { treasury = 5 }\nprestige = 1\n");
	// The block for province 123 counts too: it is reported but stays in the list.
	ASSERT_EQ(block->GetChildren().size(), 5u);
	const auto* tag = dynamic_cast<const CProvinceOrTagScopeEffect*>(block->GetChildren()[0].get());
	ASSERT_NE(tag, nullptr);
	EXPECT_EQ(tag->GetSelector().GetCountry().GetText(), "GBR");
	EXPECT_EQ(tag->GetChildren().size(), 1u);
	EXPECT_NE(dynamic_cast<const CProvinceOrTagScopeEffect*>(block->GetChildren()[1].get()), nullptr);
	const auto* number = dynamic_cast<const CProvinceOrTagScopeEffect*>(block->GetChildren()[3].get());
	ASSERT_NE(number, nullptr);
	EXPECT_EQ(number->GetSelector().GetProvinceId(), 123);
	// A number beyond the map is named when read and does nothing when run.
	EXPECT_EQ(m_Log.On(LOG_ERROR),
		std::vector<std::string>{"Province 123 is not on the map; its block does nothing, in test.txt line : 4\n"});
	// The 5 ducats of block 123 must not end up with country 0, which the last check looks at.
	block->Execute(m_Scope, 0);
	EXPECT_EQ(Country(GBR)->GetTreasury(), CFixedPoint(1));
	EXPECT_EQ(Country(0)->GetTreasury(), CFixedPoint());
}

// A limit belongs to the scope effects alone; elsewhere its conditions would act as effects.
TEST_F(EffectFactoryTest, ALimitOutsideScopeEffectsIsSkipped)
{
	// "treasury" is a condition as well as an effect. Were the limits run as effects, GBR would
	// end with 101 and FRA with 102. A chance of 100 makes sure that the random block runs, and
	// each of the two limits logs one error.
	Run("GBR = { limit = { treasury = 100 } treasury = 1 }\nrandom = { chance = 100 limit = { treasury = 100 } treasury = 2 }\n");
	EXPECT_EQ(Country(GBR)->GetTreasury(), CFixedPoint(1));
	EXPECT_EQ(Country(FRA)->GetTreasury(), CFixedPoint(2));
	EXPECT_EQ(m_Log.CountOn(LOG_ERROR), 2u);
}

TEST_F(EffectFactoryTest, ValueReadersTakeThisFromAndController)
{
	auto block = ReadEffects("treasury = this\n");
	const auto& treasury = dynamic_cast<const CTreasuryEffect&>(*block->GetChildren()[0]);
	EXPECT_TRUE(treasury.IsThis());
	// The word "this" is kept as a mark on the effect, and the amount itself stays zero.
	EXPECT_EQ(treasury.GetValue(), CFixedPoint());

	CYesNoProbe refresh;
	refresh.ReadValue(CToken(KEYWORD_FROM, "from"));
	EXPECT_TRUE(refresh.IsFrom());
	// "from" is neither yes nor no: it sets the mark and leaves the value false.
	EXPECT_FALSE(refresh.m_Value);

	CTargetProbe access;
	access.ReadValue(CToken(KEYWORD_CONTROLLER, "controller"));
	// The controller is not known while reading, so the stored tag stays "---" without an error.
	// It is looked up when the effect is given a scope, here one in province 6, which REB
	// controls.
	EXPECT_EQ(access.GetTarget().GetText(), "---");
	EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());
	Place(m_Scope, FRA, 6);
	EXPECT_EQ(access.GetTargetCountry(m_Scope).GetText(), "REB");

	CTargetProbe inherit;
	inherit.ReadValue(CToken(TOKEN_STRING, "QQQ"));
	// An unknown tag leaves the same "---" as "controller" does; the logged error is what tells
	// the two apart.
	EXPECT_EQ(inherit.GetTarget().GetText(), "---");
	EXPECT_EQ(m_Log.On(LOG_ERROR), std::vector<std::string>{"Unknown country tag 'QQQ' in an diplomatic effect\n"});
}

// THIS and FROM of the root scope, falling back on the owners of its provinces; a tag as read.
TEST_F(EffectFactoryTest, CountryValuesReadTheRootScope)
{
	// FROM gets a province but no country, so "from" has to be answered by the owner of province
	// 4, VAL.
	m_Scope.SetFromProvince(4);
	struct
	{
		int type;
		const char* text;
		int rootCountry;
		const char* country;
	} cases[] = {
		{KEYWORD_THIS, "this", FRA, "FRA"},
		{KEYWORD_THIS, "this", 0, "GBR"},
		{KEYWORD_FROM, "from", FRA, "VAL"},
		{TOKEN_STRING, "OST", FRA, "OST"},
		{TOKEN_STRING, "QQQ", FRA, "---"},
	};
	for (const auto& c : cases)
	{
		// With root country 0 only province 3 is left to answer "this", and its owner GBR is
		// expected.
		Place(m_Scope, c.rootCountry, 3);
		CCountryProbe probe;
		probe.ReadValue(CToken(c.type, c.text));
		// Inside a block for another country the root stays where the script started.
		CScriptScope inner(m_Scope);
		// The inner scope stands in VAL, so a lookup that used it instead of the root would answer
		// "this" with VAL where FRA or GBR is expected.
		Place(inner, VAL, 5);
		EXPECT_EQ(probe.GetCountryValue(inner, probe.m_Tag).GetText(), c.country) << c.text << " " << c.rootCountry;
	}
	// ReadCountryValue turns QQQ into "---" silently, unlike the reader of CTargetProbe above.
	EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());
}

namespace
{
using EffectGroupFactoryTest = CMapFixture;
}

// A region comes before a continent of the same name; a group name with a plain value is no block.
TEST_F(EffectGroupFactoryTest, RegionsAndThenContinentsKeyBlocks)
{
	WriteMap({"aaabbbccc", "aaabbbccc", "aaabbbccc"});
	WriteMapFile("continent.txt", "mainland = { 1 2 3 }\ncoast = { 4 }\n");
	// "coast" now names both a region and a continent, while "mainland" is a continent only. The
	// files must be written before Load reads them.
	WriteMapFile("region.txt", "coast = { provinces = { 1 2 } }\n");
	Load();
	auto block = ReadEffects("coast = { }\nmainland = { }\nmainland = yes\n");
	// Three statements leave two children, because "mainland = yes" is dropped and logged as an
	// unknown effect.
	ASSERT_EQ(block->GetChildren().size(), 2u);
	const auto& coast = dynamic_cast<const CProvinceGroupScopeEffect&>(*block->GetChildren()[0]);
	// The name alone could not tell which "coast" was taken, so the class of the group is checked.
	EXPECT_NE(dynamic_cast<const CRegion*>(&coast.GetGroup()), nullptr);
	const auto& mainland = dynamic_cast<const CProvinceGroupScopeEffect&>(*block->GetChildren()[1]);
	EXPECT_EQ(mainland.GetGroup().GetName(), "mainland");
	EXPECT_EQ(Logged(LOG_ERROR, "Unknown effect-type mainland").size(), 1u);
}
