#include "EffectTestSupport.h"

#include "core/Random.h"
#include "map/ProvinceTemplate.h"

#include <set>

namespace
{
class ScopeEffectTest : public CEffectWorld
{
protected:
	// The indexes of the countries whose treasury is not 0, each set back to 0.
	static std::vector<int> TakeGainers()
	{
		std::vector<int> gainers;
		const auto& countries = CountryDatabase::GetInstance()->GetCountries();
		for (size_t i = 0; i < countries.size(); ++i)
		{
			if (countries[i]->GetTreasury() != CFixedPoint())
				gainers.push_back(static_cast<int>(i));
			countries[i]->SetTreasury(CFixedPoint());
		}
		return gainers;
	}

	// Runs the text in a fresh scope of the seed, placed at the country and province.
	std::vector<int> RunWithSeed(const std::string& text, int seed, int country = FRA, int province = 0)
	{
		Reseed(seed, country, province);
		Run(text);
		return TakeGainers();
	}

	// A new scope of the seed, its own root, placed at the country and province.
	void Reseed(int seed, int country = FRA, int province = 0)
	{
		m_Scope = CScriptScope(seed);
		m_Scope.MakeRoot();
		Place(m_Scope, country, province);
	}

	// The first draw of a fresh scope of the seed.
	static uint32_t FirstDraw(int seed)
	{
		CScriptScope scope(seed);
		return static_cast<uint32_t>(scope.GetRandom().GetNext());
	}
};
}

// The scope's own country is one of "any_country"; the neighbours, rivals, threats and random countries never
// include it, even where its own lists name it.
TEST_F(ScopeEffectTest, OnlyAnyCountryIncludesTheScopeCountry)
{
	Country(FRA)->AddNeighbour(Tag(FRA));
	Country(FRA)->GetCountryAI().AddRival(Tag(FRA), 5);
	Country(FRA)->GetCountryAI().AddRival(Tag(GBR), 5);
	Country(FRA)->GetCountryAI().AddThreat(Tag(FRA), 5);
	Country(FRA)->GetCountryAI().AddThreat(Tag(VAL), 5);
	struct
	{
		const char* text;
		std::vector<int> gainers;
	} cases[] = {
		{"any_country = { treasury = 1 }", {FRA, GBR, VAL, OST, REB}},
		{"any_country = { limit = { tag = GBR } treasury = 1 }", {GBR}},
		{"any_neighbor_country = { treasury = 1 }", {GBR, VAL}},
		{"rival_countries = { treasury = 1 }", {GBR}},
		{"threat_countries = { treasury = 1 }", {VAL}},
	};
	for (const auto& c : cases)
		EXPECT_EQ(RunWithSeed(c.text, 1), c.gainers) << c.text;
	for (int seed = 0; seed < 40; ++seed)
	{
		const std::vector<int> chosen = RunWithSeed("random_country = { treasury = 1 }", seed);
		ASSERT_EQ(chosen.size(), 1u) << seed;
		EXPECT_NE(chosen[0], FRA) << seed;
	}
}

// Each owned province starts from the scope's generator as it stands; the countries share one copy.
TEST_F(ScopeEffectTest, RandomDrawsAlikePerOwnedProvinceAndOnPerCountry)
{
	bool countriesDiffered = false;
	for (int seed = 0; seed < 20; ++seed)
	{
		Reseed(seed);
		Run("any_owned = { random = { chance = 50 treasury = 1 } }");
		const CFixedPoint gained = Country(FRA)->GetTreasury();
		EXPECT_TRUE(gained == CFixedPoint() || gained == CFixedPoint(2)) << seed;
		TakeGainers();
		const size_t winners = RunWithSeed("any_country = { random = { chance = 50 treasury = 1 } }", seed).size();
		countriesDiffered = countriesDiffered || (winners != 0 && winners != 5);
	}
	EXPECT_TRUE(countriesDiffered);
}

TEST_F(ScopeEffectTest, IfRunsWhenItsLimitHolds)
{
	EXPECT_EQ(RunWithSeed("if = { treasury = 1 }", 0), std::vector<int>{FRA});
	EXPECT_EQ(RunWithSeed("if = { limit = { tag = GBR } treasury = 1 }", 0), std::vector<int>{});
	EXPECT_EQ(ReadEffects("if = { limit = { tag = GBR } treasury = 1 }")->Describe(m_Scope, 0, "", 0), "");
	EXPECT_EQ(ReadEffects("if = { limit = { tag = FRA } treasury = 1 }")->Describe(m_Scope, 0, "", 0),
		"Gain \xA7G" "1.00\xA7W ducats\n");
}

TEST_F(ScopeEffectTest, AnEmptyNeighbourIsUnownedPassableLand)
{
	// Province 1 borders 2 (owned), 3 (owned, impassable border), 7 (sea), 6 (wasteland) and 8 (empty land).
	Province(6)->GetTemplate()->SetImpassable(true);
	Province(1)->GetTemplate()->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, 6));
	Province(1)->GetTemplate()->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, 8));
	const std::string text = "random_empty_neighbor_province = { add_province_modifier = { name = good_harvest duration = -1 } }";
	for (int seed = 0; seed < 20; ++seed)
		RunWithSeed(text, seed, FRA, 1);
	for (int id = 0; id <= 8; ++id)
		EXPECT_EQ(Province(id)->HasModifier(*Modifier("good_harvest")), id == 8) << id;
}

TEST_F(ScopeEffectTest, KeysRunTheirBlockWhereTheyPoint)
{
	struct
	{
		const char* text;
		int country;
		int province;
		std::vector<int> gainers;
	} cases[] = {
		{"GBR = { treasury = 1 }", FRA, 0, {GBR}},
		// Province 8 has no owner: its block runs for no country.
		{"owner = { treasury = 1 }", 0, 8, {0}},
		{"owner = { treasury = 1 }", FRA, 4, {VAL}},
		// VAL is in no coalition.
		{"ally = { treasury = 1 }", VAL, 0, {}},
		{"4 = { owner = { treasury = 1 } }", FRA, 0, {VAL}},
	};
	for (const auto& c : cases)
		EXPECT_EQ(RunWithSeed(c.text, 0, c.country, c.province), c.gainers) << c.text;
	std::set<int> allies;
	for (int seed = 0; seed < 20; ++seed)
	{
		const std::vector<int> gainers = RunWithSeed("ally = { treasury = 1 }", seed);
		ASSERT_EQ(gainers.size(), 1u);
		allies.insert(gainers[0]);
	}
	EXPECT_EQ(allies, (std::set<int>{FRA, GBR}));

	const std::string capital = "capital_scope = { add_province_modifier = { name = good_harvest duration = -1 } }";
	RunWithSeed(capital, 0, FRA, 0);
	RunWithSeed(capital, 0, 0, 5);
	EXPECT_TRUE(Province(1)->HasModifier(*Modifier("good_harvest")));
	// Province 5's owner, OST, has no capital.
	EXPECT_FALSE(Province(5)->HasModifier(*Modifier("good_harvest")));
	RunWithSeed(capital, 0, 0, 2);
	EXPECT_TRUE(Province(1)->HasModifier(*Modifier("good_harvest")));
}

TEST_F(ScopeEffectTest, RandomListChoosesByWeight)
{
	for (int seed = 0; seed < 60; ++seed)
	{
		const int expected = FirstDraw(seed) % 100 < 50 ? FRA : GBR;
		EXPECT_EQ(RunWithSeed("random_list = { 50 = { treasury = 1 } 50 = { GBR = { treasury = 1 } } }", seed),
			std::vector<int>{expected}) << seed;
		EXPECT_EQ(RunWithSeed("random_list = { 10 = { treasury = 1 } }", seed), std::vector<int>{FRA});
		EXPECT_EQ(RunWithSeed("random_list = { 0 = { treasury = 1 } 5 = { GBR = { treasury = 1 } } }", seed),
			std::vector<int>{GBR});
		EXPECT_EQ(RunWithSeed("random_list = { 0 = { treasury = 1 } 0 = { treasury = 2 } }", seed), std::vector<int>{});
		EXPECT_EQ(RunWithSeed("random_list = { }", seed), std::vector<int>{});
	}
}

// The owner resets the generator before describing and again before executing: both draw the same member.
TEST_F(ScopeEffectTest, DescribingNamesTheMemberThatExecutionChooses)
{
	auto country = ReadEffects("random_country = { treasury = 1 }");
	auto list = ReadEffects("random_list = { 30 = { treasury = 1 } 70 = { GBR = { treasury = 1 } } }");
	for (int seed = 0; seed < 20; ++seed)
	{
		Reseed(seed);
		const std::string text = country->Describe(m_Scope, 0, "", 0);
		m_Scope.ResetRandom();
		country->Execute(m_Scope, 0);
		const std::vector<int> chosen = TakeGainers();
		ASSERT_EQ(chosen.size(), 1u);
		EXPECT_EQ(text.rfind("(" + Tag(chosen[0]).GetName() + "): \n", 0), 0u) << text;

		m_Scope.ResetRandom();
		list->Describe(m_Scope, 0, "", 0);
		m_Scope.ResetRandom();
		list->Execute(m_Scope, 0);
		EXPECT_EQ(TakeGainers(), std::vector<int>{FirstDraw(seed) % 100 < 30 ? FRA : GBR}) << seed;
	}
}
