#include "TriggerTestSupport.h"

#include "ai/CountryAI.h"
#include "core/LogChannels.h"
#include "triggers/AnyCoreTrigger.h"
#include "triggers/AnyOwnedProvinceTrigger.h"

namespace
{
// A condition read from text and whether it holds in the scope of a country and a province.
struct SScopeCase
{
	int country;
	int province;
	const char* text;
	bool holds;
};

class ScopeTriggerTest : public CScriptTestWorld
{
protected:
	void ExpectResults(const std::vector<SScopeCase>& cases)
	{
		for (const SScopeCase& c : cases)
		{
			CScriptScope scope;
			Place(scope, c.country, c.province);
			EXPECT_EQ(ReadCondition(c.text)->Evaluate(scope), c.holds) << c.text;
		}
		EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());
	}
};
}

TEST_F(ScopeTriggerTest, BlocksHoldWhenOneCandidateFulfilsThem)
{
	Country(FRA)->GetCountryAI().AddRival(Tag(VAL), 5);
	Country(FRA)->GetCountryAI().AddThreat(Tag(OST), 5);
	ExpectResults({
		{FRA, 0, "any_owned_province = { province_id = 2 }", true},
		{FRA, 0, "any_owned_province = { province_id = 3 }", false},
		{NAR, 0, "any_owned_province = { }", false},
		{FRA, 0, "any_owned_province = { }", true},
		{VAL, 0, "any_core_province = { province_id = 2 }", true},
		{GBR, 0, "any_core_province = { }", false},
		{FRA, 0, "any_neighbor_country = { tag = VAL }", true},
		{FRA, 0, "any_neighbor_country = { tag = OST }", false},
		{FRA, 0, "rival_countries = { tag = VAL }", true},
		{FRA, 0, "rival_countries = { tag = OST }", false},
		{FRA, 0, "threat_countries = { tag = OST }", true},
		{GBR, 0, "threat_countries = { }", false},
		// The rebels, countries without provinces and the scope's own country are never visited.
		{FRA, 0, "any_country = { tag = GBR }", true},
		{FRA, 0, "any_country = { tag = FRA }", false},
		{FRA, 0, "any_known_country = { tag = REB }", false},
		{FRA, 0, "any_country = { tag = NAR }", false},
		// A coalition member fulfilling the block itself is enough.
		{GBR, 0, "any_ally = { tag = GBR }", true},
		{FRA, 0, "any_ally = { tag = VAL }", false},
		{VAL, 0, "any_ally = { }", false},
		// In a province scope the core countries, in a country scope the core provinces (with no country).
		{0, 2, "any_core = { tag = VAL }", true},
		{0, 2, "any_core = { tag = GBR }", false},
		{FRA, 0, "any_core = { province_id = 2 tag = --- }", true},
		{0, 0, "any_core = { }", false},
		// Borders of every kind count; unowned neighbours such as seas do not.
		{0, 1, "any_neighbor_province = { province_id = 3 }", true},
		{0, 1, "any_neighbor_province = { province_id = 7 }", false},
		{0, 8, "any_neighbor_province = { }", false},
	});
}

TEST_F(ScopeTriggerTest, KeyedBlocksTestTheScopeTheKeyNames)
{
	ExpectResults({
		{FRA, 1, "GBR = { tag = GBR province_id = 0 }", true},
		{FRA, 1, "NAR = { tag = NAR }", true},
		// A province block replaces the country with none and keeps THIS.
		{FRA, 1, "5 = { province_id = 5 tag = --- }", true},
		{FRA, 1, "5 = { tag = this }", false},
		{FRA, 1, "5 = { GBR = { VAL = { FRA = { tag = this } } } }", true},
		{0, 2, "owner = { tag = FRA }", true},
		{0, 6, "controller = { tag = REB }", true},
		{0, 8, "owner = { tag = --- }", true},
		{FRA, 0, "capital_scope = { province_id = 1 }", true},
		{0, 4, "capital_scope = { province_id = 4 }", true},
		{0, 1, "sea_zone = { province_id = 7 }", true},
		{VAL, 4, "this = { tag = VAL province_id = 4 }", true},
		// "ally" finds nothing outside a coalition, so its block fails even without conditions.
		{VAL, 0, "ally = { }", false},
		{FRA, 0, "ally = { }", true},
		{FRA, 0, "local_enemy = { }", false},
	});
}

TEST_F(ScopeTriggerTest, KeysThatNameNoScopeMakeNoBlock)
{
	auto block = ReadCondition("ZZZ = { always = no }\n0 = { always = no }\nlimit = { always = no }");
	EXPECT_EQ(block->GetNumChildren(), 0);
	const auto errors = m_Log.On(LOG_ERROR);
	ASSERT_EQ(errors.size(), 3u);
	EXPECT_EQ(errors[0].rfind("Unknown trigger-type ZZZ in test.txt line : 1", 0), 0u) << errors[0];
	EXPECT_EQ(errors[2].rfind("Unknown trigger-type limit in test.txt line : 3", 0), 0u) << errors[2];
}

TEST_F(ScopeTriggerTest, ScopeBlocksCountTheirConditionsOnce)
{
	struct
	{
		const char* text;
		int fulfilled;
		int total;
	} cases[] = {
		{"any_owned_province = { province_id = 1 province_id = 2 }", 1, 2},
		{"GBR = { tag = GBR province_id = 1 }", 1, 2},
		// Counted in the scope the key names even when that finds nothing.
		{"ally = { tag = VAL }", 1, 1},
	};
	for (const auto& c : cases)
	{
		CScriptScope scope;
		Place(scope, VAL, 1);
		int fulfilled = 0;
		int total = 0;
		ReadCondition(c.text)->CountFulfilled(scope, fulfilled, total);
		EXPECT_EQ(fulfilled, c.fulfilled) << c.text;
		EXPECT_EQ(total, c.total) << c.text;
	}
}

TEST_F(ScopeTriggerTest, WishesReachEveryCandidateWithoutEvaluating)
{
	CCountryAI ai;
	CScriptScope scope;
	Place(scope, FRA, 0);

	SProbeRecord owned;
	CAnyOwnedProvinceTrigger provinces;
	provinces.AddChild(new CProbeTrigger(false, owned));
	provinces.AddAIWishes(ai, scope, true, 4);
	ASSERT_EQ(owned.wishes.size(), 2u);
	EXPECT_EQ(owned.wishes[0].province, 1);
	EXPECT_EQ(owned.wishes[1].province, 2);
	EXPECT_TRUE(owned.wishes[1].negated);
	EXPECT_EQ(owned.wishes[1].weight, 4);
	EXPECT_EQ(owned.evaluations, 0);

	// "any_core" wishes only for the core countries of the scope's province, never for core provinces.
	SProbeRecord cores;
	CAnyCoreTrigger anyCore;
	anyCore.AddChild(new CProbeTrigger(false, cores));
	anyCore.AddAIWishes(ai, scope, false, 1);
	EXPECT_TRUE(cores.wishes.empty());
	Place(scope, 0, 2);
	anyCore.AddAIWishes(ai, scope, false, 1);
	ASSERT_EQ(cores.wishes.size(), 2u);
	EXPECT_EQ(cores.wishes[0].country, FRA);
	EXPECT_EQ(cores.wishes[1].country, VAL);
}
