// The colours of the map modes a province computes for the local player, and the province as a map object.
#include "ProvinceWorld.h"
#include "TestValues.h"

#include "core/Random.h"
#include "graphics/Color.h"
#include "map/MapSelection.h"
#include "rules/RebelTypeDatabase.h"

#include <string>

namespace
{
class ProvinceMapColours : public CProvinceWorld
{
protected:
	void SetUp() override
	{
		CProvinceWorld::SetUp();
		CGameState::GetInstance()->SetPlayerTag(Tag(FRA));
		auto modifiers = ReaderOver("unrest_high = { local_revolt_risk = 12 }\n", "event_modifiers.txt");
		CModifierDatabase::GetInstance()->ReadFile(*modifiers);
	}

	void TearDown() override
	{
		CRebelTypeDatabase::DestroyInstance();
		CProvinceWorld::TearDown();
	}

	// The province's tax income made exactly the value: its base tax divided by its tax factor.
	static void SetTaxIncome(CProvince& province, CFixedPoint income)
	{
		province.SetBaseTax(CFixedPoint(1), false);
		const CFixedPoint factor = province.GetTaxIncome();
		province.SetBaseTax(CFixedPoint::FromRaw(static_cast<std::int32_t>(std::int64_t{income.GetRaw()} * 1000 / factor.GetRaw())), false);
	}

	static std::string Text(const CColor& colour)
	{
		return std::to_string(colour.GetRed()) + " " + std::to_string(colour.GetGreen()) + " " + std::to_string(colour.GetBlue()) + " " +
			std::to_string(colour.GetAlpha());
	}
	static std::string Text(float red, float green, float blue) { return Text(CColor(red, green, blue, 1.0f)); }
};
}

// Income steps: exactly 1.000 is already the second step, exactly 5.000 the green scale at 5 / 30.
TEST_F(ProvinceMapColours, IncomeColoursTheLocalPlayersProvincesByStep)
{
	struct
	{
		const char* income;
		std::string colour;
	} cases[] = {
		{"0.5", Text(0.5f, 0.0f, 0.0f)},
		{"1", Text(0.9f, 0.0f, 0.0f)},
		{"2.5", Text(0.9f, 0.9f, 0.0f)},
		{"5", Text(0.0f, 5.0f / 30.0f * 0.75f + 0.24f, 0.0f)},
		{"60", Text(0.0f, 0.99f, 0.0f)},
	};
	for (const auto& c : cases)
	{
		SetTaxIncome(*Province(2), Fixed(c.income));
		ASSERT_EQ(Province(2)->GetTaxIncome(), Fixed(c.income)) << c.income;
		EXPECT_EQ(Text(Province(2)->GetIncomeColour()), c.colour) << c.income;
	}
	EXPECT_EQ(Text(Province(3)->GetIncomeColour()), Text(0.5f, 0.5f, 0.5f)) << "another country's province";
}

// High revolt risk is red where a rebel type would rise, yellow where none would.
TEST_F(ProvinceMapColours, RevoltRiskIsYellowWhereNoRebelTypeWouldRise)
{
	Province(2)->AddProvinceModifier("unrest_high", -1);
	EXPECT_EQ(Text(Province(2)->GetRevoltRiskColour()), Text(0.6f, 0.6f, 0.1f));
	auto types = ReaderOver("likely = { spawn_chance = { factor = 5 } }\n", "common/rebel_types.txt");
	CRebelTypeDatabase::GetInstance()->ReadFile(*types);
	EXPECT_EQ(Text(Province(2)->GetRevoltRiskColour()), Text(0.6f, 0.1f, 0.1f));
	EXPECT_EQ(Text(Province(3)->GetRevoltRiskColour()), Text(0.5f, 0.5f, 0.5f)) << "another country's province";
}

// The province is a map object of kind 2 that is always valid, shows its name and ignores clicks and move orders.
TEST_F(ProvinceMapColours, TheProvinceIsAMapObjectOfItsOwnKind)
{
	CProvince& province = *Province(2);
	CTooltipSource& object = province;
	EXPECT_EQ(object.GetSourceType(), CTooltipSource::SOURCE_PROVINCE);
	EXPECT_TRUE(object.IsSourceValid());
	EXPECT_EQ(object.GetTooltip(0).text.rfind(province.GetName(), 0), 0u) << "the tooltip begins with the name";
	CMapSelection selection;
	selection.Select(&object);
	EXPECT_EQ(selection.GetCount(), 1);
	EXPECT_TRUE(object.IsRegistered());
	object.MoveTo(Province(1), false);
	selection.Clear();
	EXPECT_FALSE(object.IsRegistered());
}

// A city's group colour comes from three draws of a generator seeded with the city's id, blue first; a province of
// no group is white.
TEST_F(ProvinceMapColours, ACityGroupHasTheColourOfItsCitysId)
{
	Province(1)->SetCity(true, false);
	CRandom random;
	random.seed = 1;
	const float blue = random.GetNextFloat();
	const float green = random.GetNextFloat();
	const float red = random.GetNextFloat();
	EXPECT_EQ(Text(Province(1)->GetCityGroupColour()), Text(red, green, blue));
	EXPECT_EQ(Text(Province(8)->GetCityGroupColour()), Text(1.0f, 1.0f, 1.0f));
}
