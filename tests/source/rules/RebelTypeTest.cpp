#include "../military/MovementWorld.h"

#include "rules/RebelFaction.h"
#include "rules/RebelType.h"
#include "rules/RebelTypeDatabase.h"

#include <string>

namespace
{
class RebelTypeTest : public CMovementWorld
{
protected:
	void TearDown() override
	{
		CRebelTypeDatabase::DestroyInstance();
		CMovementWorld::TearDown();
	}

	// The types of the text, as "rebel_types.txt" would give them.
	static void LoadTypes(const std::string& text)
	{
		auto reader = ReaderOver(text, "common/rebel_types.txt");
		CRebelTypeDatabase::GetInstance()->ReadFile(*reader);
	}

	static const CRebelType& Type(const std::string& name)
	{
		const CRebelType* type = CRebelTypeDatabase::GetInstance()->GetRebelType(name);
		EXPECT_NE(type, nullptr) << name;
		return *type;
	}
};
}

// Area and government words, the friend's letters in any case, yes/no flags that a later "no" clears, and the
// brigade lists without unknown names.
TEST_F(RebelTypeTest, ReadsItsKeys)
{
	LoadTypes("a = { area = culture government = anti friend = val general = yes general = no smart = yes\n"
			  "      reinforcing = 0.5 brigades = { line nowhere } secondary = { horse } leaders = { 5 7 } }\n"
			  "b = { area = all government = republic friend = XYZ }\n"
			  "c = { area = somewhere government = whatever unit_transfer = yes resilient = yes }\n"
			  "d = { area = nation_culture government = monarchy }\n"
			  "e = { area = nation }\n");
	const struct
	{
		const char* name;
		int area;
		int government;
		const char* friendTag;
	} cases[] = {
		{"a", CRebelType::AREA_CULTURE, CRebelType::GOVERNMENT_ANTI, "VAL"},
		{"b", CRebelType::AREA_ALL, CRebelType::GOVERNMENT_REPUBLIC, "---"},
		{"c", CRebelType::AREA_ALL, CRebelType::GOVERNMENT_ANY, "---"},
		{"d", CRebelType::AREA_NATION_CULTURE, CRebelType::GOVERNMENT_MONARCHY, "---"},
		{"e", CRebelType::AREA_NATION, CRebelType::GOVERNMENT_ANY, "---"},
	};
	for (const auto& c : cases)
	{
		const CRebelType& type = Type(c.name);
		EXPECT_EQ(type.GetArea(), c.area) << c.name;
		EXPECT_EQ(type.GetGovernment(), c.government) << c.name;
		EXPECT_EQ(type.GetFriend().GetText(), std::string(c.friendTag)) << c.name;
	}
	const CRebelType& a = Type("a");
	EXPECT_EQ(a.GetIndex(), 0);
	EXPECT_EQ(Type("e").GetIndex(), 4);
	EXPECT_FALSE(a.HasGeneral());
	EXPECT_TRUE(a.IsSmart());
	EXPECT_EQ(a.GetReinforcing(), CFixedPoint::FromRaw(500));
	ASSERT_EQ(a.GetBrigades().size(), 1u);
	EXPECT_EQ(a.GetBrigades()[0]->GetName(), "line");
	ASSERT_EQ(a.GetAllBrigades().size(), 2u);
	EXPECT_EQ(a.GetAllBrigades()[1]->GetName(), "horse");
	EXPECT_EQ(a.GetLeaders(), (std::vector<int>{5, 7}));
	EXPECT_TRUE(Type("c").HasUnitTransfer());
	EXPECT_TRUE(Type("c").IsResilient());
	EXPECT_EQ(a.GetNameKey(), "a_name");
	EXPECT_EQ(a.GetArmyNameKey(), "a_army");
	EXPECT_EQ(CRebelTypeDatabase::GetInstance()->GetRebelType("A"), nullptr) << "names compare exactly";
}

// An empty primary list falls back on the default template; the list of all brigades still has the secondary ones.
TEST_F(RebelTypeTest, BrigadesAreDrawnFromTheirListsOrTheDefault)
{
	LoadTypes("only_secondary = { secondary = { horse } }\nboth = { brigades = { line militia } secondary = { horse } }\n");
	const CBrigade* fallback = CBrigadeDatabase::GetInstance()->GetDefaultBrigade();
	EXPECT_EQ(Type("only_secondary").PickBrigade(7), fallback);
	EXPECT_EQ(Type("only_secondary").PickSecondaryBrigade(7)->GetName(), "horse");
	const CRebelType& both = Type("both");
	EXPECT_EQ(both.PickBrigade(0)->GetName(), "line");
	EXPECT_EQ(both.PickBrigade(3)->GetName(), "militia");
	EXPECT_EQ(both.PickSecondaryBrigade(2)->GetName(), "horse");
}

// The first type of the highest spawn chance above 0 rises; a type without one, or at 0, never does.
TEST_F(RebelTypeTest, TheFirstTypeOfTheHighestSpawnChanceIsPicked)
{
	const struct
	{
		const char* text;
		const char* picked;
	} cases[] = {
		{"none = { }\nzero = { spawn_chance = { factor = 0 } }\n", nullptr},
		{"low = { spawn_chance = { factor = 1 } }\nfirst = { spawn_chance = { factor = 2 } }\n"
		 "second = { spawn_chance = { factor = 2 } }\n",
			"first"},
		{"french = { spawn_chance = { factor = 1 modifier = { factor = 0 NOT = { owned_by = FRA } } } }\n", "french"},
	};
	for (const auto& c : cases)
	{
		LoadTypes(c.text);
		const CRebelType* picked = CRebelTypeDatabase::GetInstance()->PickRebelType(*Province(1));
		EXPECT_EQ(picked != nullptr ? picked->GetName() : std::string("(none)"), c.picked != nullptr ? c.picked : "(none)")
			<< c.text;
	}
	EXPECT_EQ(CRebelTypeDatabase::GetInstance()->PickRebelType(*Province(4)), nullptr) << "a Valdorian province";
}

// Where a movement holds the province, its own type rises there again, whatever the chances say.
TEST_F(RebelTypeTest, ARebelHeldProvinceRaisesItsMovementsType)
{
	LoadTypes("held = { }\nlikely = { spawn_chance = { factor = 5 } }\n");
	CRebelFaction* faction = CGameState::GetInstance()->CreateRebelFaction(*Province(6), Type("held"), 0);
	faction->OnSiegeWon(6);
	EXPECT_EQ(CRebelTypeDatabase::GetInstance()->PickRebelType(*Province(6)), &Type("held"));
	EXPECT_EQ(CRebelTypeDatabase::GetInstance()->PickRebelType(*Province(5)), &Type("likely"));
}

// Leaders of the list are tried once each from the drawn position: two steps on, and one further once the walk
// is back where it began. Busy, disabled and unknown ones are passed over.
TEST_F(RebelTypeTest, PicksAFreeLeaderOfTheList)
{
	CLeader* five = NewGeneral("id = 5");
	CLeader* seven = NewGeneral("id = 7");
	CLeader* nine = NewGeneral("id = 9");
	nine->SetEnabled(false);
	CArmy& army = *RaiseArmy(FRA, 1);
	army.SetFlankLeader(CUnit::SLOT_COMMANDER, five);
	LoadTypes("pair = { leaders = { 5 7 } }\nnone = { }\nunknown = { leaders = { 42 } }\nfour = { leaders = { 9 5 42 7 } }\n");
	EXPECT_EQ(Type("pair").PickLeader(0), seven) << "5 is busy, 7 is free";
	EXPECT_EQ(Type("pair").PickLeader(1), seven);
	EXPECT_EQ(Type("none").PickLeader(3), CLeader::GetNoLeader());
	EXPECT_EQ(Type("unknown").PickLeader(0), CLeader::GetNoLeader()) << "the stand-in for unknown ids leads nobody";
	EXPECT_EQ(Type("four").PickLeader(0), seven) << "9 disabled, 42 unknown, 5 busy";
	army.SetFlankLeader(CUnit::SLOT_COMMANDER, seven);
	EXPECT_EQ(Type("four").PickLeader(2), five) << "42, 9, then 7 (busy now), then 5 (free now)";
}
