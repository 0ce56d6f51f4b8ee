/*
 * Checks the exact text, colour codes included, that a province gives for its supply limit, supply
 * production, revolt risk and tax. The fixture loads texts and two modifiers on top of the shared
 * province world; each test then sets up provinces, countries and relations, calls UpdateModifiers
 * and compares whole strings. A change in wording, number format, line order or colour therefore
 * fails here.
 */
#include "ProvinceWorld.h"
#include "TestValues.h"

#include "rules/Defines.h"

#include <string>

namespace
{
class ProvinceTooltips : public CProvinceWorld
{
protected:
	void SetUp() override
	{
		CProvinceWorld::SetUp();
		CTextDatabase::Create(Texts() + ProvinceTexts() + TooltipTexts(), 1);
		// One modifier reaches several tooltips: levy, put on a province, shows as +2.00 supply,
		// +1.50 revolt risk and +2.00 tax; unrest, put on a country, shows in its province's
		// revolt and tax lines.
		auto modifiers = ReaderOver("levy = { supply_limit = 2 local_revolt_risk = 1.5 tax_income = 2 }\n"
									"unrest = { global_revolt_risk = 2 global_tax_modifier = 0.5 }\n",
			"event_modifiers.txt");
		CModifierDatabase::GetInstance()->ReadFile(*modifiers);
	}

	static std::string TooltipTexts()
	{
		// Each entry is KEY;text; and a newline. The space in "Total ;" counts, as it parts the
		// word from the number in the tax total.
		return "BASE;Base;\nTOTAL_SUPPLY;Total $VAL$;\nSUPPLY_OWNER;Own land;\nSUPPLY_ALLIED;Allied land;\n"
			   "SUPPLY_ACCESS;Access;\nSUPPLY_CORE;Core;\nSUPPLY_CONTROLLER;Occupied;\n"
			   "SUPPLY_CONTROLLER_ALLIANCE;Partner's land;\nSUPPLY_ENEMY;Enemy land;\nSUPPLY_FINAL;Limit;\n"
			   "CANT_SEE_UNDER_FOW;Hidden;\nNO_REBEL_MOVEMENT;No rebels;\nTAX_TOTAL;Total ;\n";
	}
};
}

// The supply limit line by line: the base, the breakdown of the province's supply limit, the total, the first
// rule that holds for the country, and the limit for it.
TEST_F(ProvinceTooltips, SupplyLimitNamesTheRuleThatHolds)
{
	// The overrides are named locals so that they last through every check below; an unnamed
	// temporary would end with its own statement.
	const CDefineOverride base(NMilitary::SUPPLY_BASE, CFixedPoint(4));
	const CDefineOverride home(NMilitary::SUPPLY_HOMECOEFF, CFixedPoint(1));
	const CDefineOverride allied(NMilitary::SUPPLY_ALLIEDCOEFF, Fixed("0.75"));
	const CDefineOverride controlled(NMilitary::SUPPLY_CONTROLLEDCOEFF, Fixed("0.5"));
	Province(2)->AddProvinceModifier("levy", -1);
	Province(2)->UpdateModifiers();
	// VAL holds province 5 without owning it, which gives the occupied case.
	Province(5)->SetController(Tag(VAL), Today(), false);
	Province(5)->UpdateModifiers();
	Country(NAR)->GetRelation(FRA)->SetMilitaryAccess(true);
	War({OST}, {FRA});
	// The same for every country looking at province 2: 4 base + 4 land + 2 levy = 10. Only the
	// rule and the limit differ, such as 10 x 0.75 = 7.5 for an ally.
	const std::string head = "Base: \xA7Y" "4\xA7!\nland_province: \xA7G+4.00\xA7!\xA7W\nlevy: \xA7G+2.00\xA7!\xA7W\nTotal 10\n";
	struct
	{
		int province;
		int country;
		const char* text;
	} cases[] = {
		{2, FRA, "Own land x\xA7G" "1\xA7!\nLimit: \xA7Y" "10\xA7!\n"},
		{2, GBR, "Allied land x\xA7Y" "0.75\xA7!\nLimit: \xA7Y" "7.5\xA7!\n"},
		{2, NAR, "Access x\xA7Y" "0.75\xA7!\nLimit: \xA7Y" "7.5\xA7!\n"},
		{2, VAL, "Core x\xA7G" "0.75\xA7!\nLimit: \xA7Y" "7.5\xA7!\n"},
		{2, OST, "Enemy land x\xA7R" "1\xA7!\nLimit: \xA7Y" "10\xA7!\n"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(Province(c.province)->GetSupplyLimitTooltip(Tag(c.country)), head + c.text) << c.country;
	// Without levy the sum is 4 + 4 = 8, and occupation halves it to 4.
	EXPECT_EQ(Province(5)->GetSupplyLimitTooltip(Tag(VAL)),
		"Base: \xA7Y" "4\xA7!\nland_province: \xA7G+4.00\xA7!\xA7W\nTotal 8\nOccupied x\xA7Y" "0.5\xA7!\nLimit: \xA7Y" "4\xA7!\n");
}

// The supply made, the revolt risk with its sources and the tax with its sources, byte for byte.
TEST_F(ProvinceTooltips, SupplyRevoltAndTaxExplainTheirSources)
{
	Province(2)->AddProvinceModifier("levy", -1);
	Country(FRA)->AddCountryModifier("unrest", -1);
	// Flat sources add up before percentages: 5 + 0.5 + 2 = 7.5, then core's 10% and unrest's 50%
	// together give 7.5 x 1.6 = 12.
	Province(2)->SetBaseTax(CFixedPoint(5), false);
	Province(2)->SetRevoltRisk(CFixedPoint(2), false);
	Province(2)->UpdateModifiers();
	struct
	{
		const char* value;
		std::string text;
		const char* expected;
	} cases[] = {
		{"supply production", Province(2)->GetSupplyProductionTooltip(), "Base\xA7Y" "0\xA7!\n"},
		{"revolt risk", Province(2)->GetRevoltTooltip(),
			"No rebels\nBase\xA7R+2.00\xA7W\nunrest: \xA7R+2.00\xA7!\xA7W\n"
			"non_accepted_culture: \xA7R+3.00\xA7!\xA7W\nlevy: \xA7R+1.50\xA7!\xA7W\nMINIMUM_REVOLT_RISK: \xA7Y" "0.00%\xA7W\n"},
		{"tax", Province(2)->GetTaxTooltip(),
			"Base \xA7Y\xA7G" "5.00\xA7!\xA7W\xA4\nprovincial_tax_income: \xA7G+0.50\xA7!\xA7W\nlevy: \xA7G+2.00\xA7!\xA7W\n"
			"core: \xA7G+10.00%\xA7!\xA7W\nunrest: \xA7G+50.00%\xA7!\xA7W\nTotal \xA7G" "12.00\xA7!\n"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(c.text, c.expected) << c.value;
}

// No base line without stored revolt risk, no empty line for a tax source that adds nothing, and under the fog of
// war only the fog's text.
TEST_F(ProvinceTooltips, EmptyPartsAreLeftOut)
{
	Province(4)->UpdateModifiers();
	EXPECT_EQ(Province(4)->GetRevoltTooltip(), "No rebels\n\n\nMINIMUM_REVOLT_RISK: \xA7Y" "0.00%\xA7W\n");
	EXPECT_EQ(Province(4)->GetTaxTooltip(), "Base \xA7Y\xA7R" "0.00\xA7!\xA7W\xA4\nTotal \xA7R" "0.00\xA7!\n");
	// Fog comes last, since the checks above need the full texts.
	Province(4)->SetFogOfWar(true);
	EXPECT_EQ(Province(4)->GetRevoltTooltip(), "Hidden");
}
