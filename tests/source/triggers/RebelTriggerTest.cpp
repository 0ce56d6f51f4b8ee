#include "TriggerTestSupport.h"

#include "rules/CultureDatabase.h"
#include "rules/RebelFaction.h"
#include "rules/RebelTypeDatabase.h"
#include "script/IdRegistry.h"

#include <memory>

namespace
{
// The script world with rebel types and one faction: the Valdorian loyalists rise only on Valdoria's cores and
// outweigh the rabble that rises anywhere; the faint type's weight is exactly the least that is no chance. The
// loyalists' faction is Valdorian and holds Brennish province 3.
class RebelTriggerTest : public CLeafTriggerTest<>
{
protected:
	void SetUp() override
	{
		CLeafTriggerTest<>::SetUp();
		InitIds(0, 1);
		CultureDatabase::GetInstance()->Load(*ReaderOver("western = { frankish valdorian }\n", "cultures.txt"));
		CRebelTypeDatabase::GetInstance()->ReadFile(*ReaderOver(
			"rabble = { area = all spawn_chance = { factor = 1 } }\n"
			"loyalists = { area = nation friend = VAL spawn_chance = { factor = 3 modifier = { factor = 0 NOT = { is_core = VAL } } } }\n"
			"faint = { spawn_chance = { factor = 1 modifier = { factor = 0.01 always = yes } } }\n"
			"stirring = { spawn_chance = { factor = 1 modifier = { factor = 0.02 always = yes } } }\n",
			"common/rebel_types.txt"));
		Country(FRA)->Read(*ReaderOver("primary_culture = frankish"));
		Country(VAL)->Read(*ReaderOver("primary_culture = valdorian accepted_culture = valdorian"));
		Province(1)->Read(*ReaderOver("culture = frankish"));
		Province(4)->Read(*ReaderOver("culture = valdorian"));
		Province(3)->SetController(Tag(REB), CDate::InitNull(), false);
		auto faction = std::make_unique<CRebelFaction>();
		faction->Read(*ReaderOver("id = { id = 1 type = 39 }\ntype = loyalists\nname = \"Loyal Band\"\n"
								  "culture = valdorian\nprovince = 2\nprovinces = { 3 }\n"));
		m_Faction = faction->GetPair();
		CGameState::GetInstance()->AddRebelFaction(std::move(faction));
	}

	void TearDown() override
	{
		CLeafTriggerTest<>::TearDown();
		CRebelTypeDatabase::DestroyInstance();
		CultureDatabase::DestroyInstance();
		ShutdownIds();
	}

	// A scope of the faction's, as its rebel types' scripts and its events have.
	CScriptScope FactionScope(int country, int province) const
	{
		CScriptScope scope = Scope(country, province);
		scope.SetRebelFaction(m_Faction);
		return scope;
	}

	CIdPair m_Faction;
};
}

TEST_F(RebelTriggerTest, LikelyAndPossibleRebelsFollowTheTypesWeightsAndTheHoldingFaction)
{
	ExpectCases({
		// A Valdorian core raises the loyalists, other land the rabble.
		{"likely_rebels = loyalists", 0, 2, true},
		{"likely_rebels = rabble", 0, 2, false},
		{"likely_rebels = rabble", 0, 1, true},
		// Where a faction holds the province, its type, whatever the weights.
		{"likely_rebels = loyalists", 0, 3, true},
		{"likely_rebels = rabble", 0, 3, false},
		{"likely_rebels = rabble", FRA, 0, false},
		{"likely_rebels = nobody", 0, 1, false},
		{"can_spawn_rebels = loyalists", 0, 2, true},
		{"can_spawn_rebels = loyalists", 0, 1, false},
		// Above 0.010, not at it.
		{"can_spawn_rebels = faint", 0, 1, false},
		{"can_spawn_rebels = stirring", 0, 1, true},
		{"can_spawn_rebels = nobody", 0, 1, false},
		{"NOT = { can_spawn_rebels = nobody }", 0, 1, true},
	});
	EXPECT_NE(Line("likely_rebels = loyalists", false, Scope(0, 2)).find("loyalists_title"), std::string::npos);
	EXPECT_NE(Line("can_spawn_rebels = rabble", true, Scope(0, 2)).find("rabble_title"), std::string::npos);
	EXPECT_EQ(Line("likely_rebels = nobody", false, Scope(0, 2)), "");
	EXPECT_EQ(Line("can_spawn_rebels = nobody", false, Scope(0, 2)), "");
}

TEST_F(RebelTriggerTest, RebelCultureCoreAndControlAreTheScopesFactions)
{
	struct
	{
		const char* condition;
		int country;
		int province;
		bool withFaction;
		bool holds;
	} cases[] = {
		{"culture = REB", 0, 4, true, true},
		{"culture = REB", 0, 1, true, false},
		{"culture = REB", 0, 4, false, false},
		{"primary_culture = REB", VAL, 0, true, true},
		{"primary_culture = REB", FRA, 0, true, false},
		// The accepted cultures are a country's own list: the rebels' culture is never asked there.
		{"accepted_culture = REB", VAL, 0, true, false},
		// The rebels' cores are those of their type's friend.
		{"is_core = REB", 0, 2, true, true},
		{"is_core = REB", 0, 1, true, false},
		{"is_core = REB", FRA, 1, false, false},
		// Held by the faction, not by any rebels.
		{"controlled_by = REB", 0, 3, true, true},
		{"controlled_by = REB", 0, 6, true, false},
		{"controlled_by = REB", 0, 3, false, false},
	};
	for (const auto& c : cases)
	{
		CScriptScope scope = c.withFaction ? FactionScope(c.country, c.province) : Scope(c.country, c.province);
		EXPECT_EQ(Holds(c.condition, scope), c.holds) << c.condition << " in " << c.country << "/" << c.province
													  << (c.withFaction ? " with the faction" : "");
	}
	EXPECT_NE(Line("controlled_by = REB", false, FactionScope(0, 3)).find("Loyal Band"), std::string::npos);
	EXPECT_NE(Line("is_core = REB", false, FactionScope(0, 2)).find("IS_COUNTRY_CORE"), std::string::npos);
	// Without a faction the line names the scope's country.
	EXPECT_EQ(Line("is_core = REB", false, Scope(0, 2)), "");
	EXPECT_NE(Line("is_core = REB", false, Scope(FRA, 2)), "");
}
