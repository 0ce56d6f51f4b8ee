#include "../military/MovementWorld.h"

#include "EffectTestSupport.h"
#include "StateEffectTestSupport.h"
#include "country/Government.h"
#include "country/RebelManager.h"
#include "effects/CreateRevoltEffect.h"
#include "effects/RebelTypeEffect.h"
#include "effects/SpawnRebelsEffect.h"
#include "map/Province.h"
#include "rules/RebelFaction.h"
#include "rules/RebelTypeDatabase.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"

namespace
{
class RebelEffectTest : public CMovementWorld
{
protected:
	void SetUp() override
	{
		CMovementWorld::SetUp();
		CTextDatabase::Create(Texts() + MilitaryTexts() +
								  "CREATE_REBELS;$SIZE$ $TYPE$ in $WHERE$;\nCREATE_REVOLT;$SIZE$ rebels in $WHERE$;\n"
								  "loyalists_title;Loyalists;\nGOV_CHANGE;Government becomes $GOV$;\n",
							  1);
		auto governments = ReaderOver(kStateEffectGovernments, "governments.txt");
		GovernmentDatabase::GetInstance()->Load(*governments);
		auto types = ReaderOver("rabble = { area = all spawn_chance = { factor = 1 } brigades = { line } }\n"
								"loyalists = { area = all friend = VAL government = republic brigades = { line } }\n",
			"common/rebel_types.txt");
		CRebelTypeDatabase::GetInstance()->ReadFile(*types);
		// Risings take the owner's government.
		for (int country : {FRA, GBR, OST})
			Country(country)->SetGovernment(GovernmentDatabase::GetInstance()->GetGovernment("monarchy"), false);
		Place(m_Scope, FRA, 1);
		m_Scope.MakeRoot();
	}

	void TearDown() override
	{
		CRebelTypeDatabase::DestroyInstance();
		GovernmentDatabase::DestroyInstance();
		CMovementWorld::TearDown();
	}

	void Run(const std::string& text) { ReadEffects(text)->Execute(m_Scope, 0); }
	std::string Describe(const std::string& text) { return ReadEffects(text)->Describe(m_Scope, 0, "", 0); }

	static const std::vector<std::unique_ptr<CRebelFaction>>& Factions()
	{
		return CGameState::GetInstance()->GetRebelFactions();
	}
	// The last army the risings raised.
	static CUnit* LastArmy()
	{
		return dynamic_cast<CUnit*>(FindObjectById(Factions().back()->GetArmies().back()));
	}

	CScriptScope m_Scope;
};

// The rising names its type and raises at least one regiment, however small the factor.
TEST_F(RebelEffectTest, RebelsRiseInTheScopesProvince)
{
	EXPECT_EQ(Describe("create_revolt = 0"), "\xA7R" "1\xA7W rebels in \xA7YWestreach\xA7W\n");
	Run("create_revolt = 0");
	ASSERT_EQ(Factions().size(), 1u);
	EXPECT_EQ(Factions()[0]->GetType()->GetName(), "rabble") << "the type the province picks";
	EXPECT_EQ(LastArmy()->GetNumSubUnits(), 1);
	EXPECT_EQ(LastArmy()->GetLocation(), Province(1));

	EXPECT_EQ(Describe("loyalists = 0"), "\xA7R" "1\xA7W \xA7RLoyalists\xA7W in \xA7YWestreach\xA7W\n");
	Run("loyalists = 0");
	ASSERT_EQ(Factions().size(), 2u);
	EXPECT_EQ(Factions()[1]->GetType()->GetName(), "loyalists");
	EXPECT_EQ(LastArmy()->GetFriend(), Tag(VAL)) << "the type's friend";
	EXPECT_EQ(m_Log.On(LOG_ERROR), std::vector<std::string>());
}

// An unknown type falls back on the province's pick and shows no type; the size scales as the manager does.
TEST_F(RebelEffectTest, SpawnRebelsOfAnUnknownTypeAndSizeTwo)
{
	Province(1)->SetManpower(CFixedPoint(2000), false);
	Province(1)->SetBaseTax(CFixedPoint(20), false);
	Country(FRA)->UpdateMaxManpower();
	const int size = CRebelManager::GetInstance()->GetRebelSize(*Province(1), CFixedPoint(2));
	ASSERT_GT(size, 1);
	const std::string text = "spawn_rebels = { type = ghosts size = 2 }";
	EXPECT_EQ(Describe(text), "\xA7R" + std::to_string(size) + "\xA7W \xA7R\xA7W in \xA7YWestreach\xA7W\n");
	Run(text);
	ASSERT_EQ(Factions().size(), 1u);
	EXPECT_EQ(Factions()[0]->GetType()->GetName(), "rabble");
	EXPECT_EQ(LastArmy()->GetNumSubUnits(), size);
}

// The friend of the block befriends the new army in place of the type's: THIS's country, or a tag.
TEST_F(RebelEffectTest, SpawnRebelsWithAFriend)
{
	CScriptScope inner = m_Scope;
	Place(inner, GBR, 3);
	ReadEffects("spawn_rebels = { type = loyalists friend = this }")->Execute(inner, 0);
	ASSERT_EQ(Factions().size(), 1u);
	EXPECT_EQ(LastArmy()->GetLocation(), Province(3));
	EXPECT_EQ(LastArmy()->GetFriend(), Tag(FRA)) << "the root scope's country";
	Run("spawn_rebels = { type = loyalists friend = OST colour = red }");
	EXPECT_EQ(LastArmy()->GetFriend(), Tag(OST));
	Run("spawn_rebels = { type = loyalists }");
	EXPECT_EQ(LastArmy()->GetFriend(), Tag(VAL));
}

// The factory: the rebel keywords make their classes; a type's name given a block is logged and skipped.
TEST_F(RebelEffectTest, RebelKeywordsInTheFactory)
{
	auto effects = ReadEffects("create_revolt = 2\nspawn_rebels = { size = 3 }\nrabble = 1\nrabble = { }\n");
	const auto& children = effects->GetChildren();
	ASSERT_EQ(children.size(), 3u);
	EXPECT_EQ(children[0]->GetType(), KEYWORD_CREATE_REVOLT);
	EXPECT_EQ(dynamic_cast<const CCreateRevoltEffect&>(*children[0]).GetValue(), 2);
	EXPECT_EQ(children[1]->GetType(), KEYWORD_SPAWN_REBELS);
	EXPECT_EQ(dynamic_cast<const CSpawnRebelsEffect&>(*children[1]).GetSize(), 3);
	const auto* typed = dynamic_cast<const CRebelTypeEffect*>(children[2].get());
	ASSERT_NE(typed, nullptr);
	EXPECT_EQ(typed->GetRebelType()->GetName(), "rabble");
	const std::vector<std::string> errors = m_Log.On(LOG_ERROR);
	ASSERT_EQ(errors.size(), 1u);
	EXPECT_EQ(errors[0], "Rebel type rabble takes a size, not a block, in test.txt line : 4\n");
}

// "REB" takes the government and the country of the scope's rising; without a rising the government and
// secession do nothing and the core goes to the scope's country.
TEST_F(RebelEffectTest, RebValuesFollowTheScopesRising)
{
	const CGovernment* monarchy = GovernmentDatabase::GetInstance()->GetGovernment("monarchy");
	Country(OST)->SetGovernment(monarchy, false);
	Place(m_Scope, OST, 5);
	m_Scope.MakeRoot();
	m_Scope.SetRebelFaction(CIdPair(CRebelFaction::ID_TYPE, 999));
	EXPECT_EQ(Describe("government = REB\nsecede_province = REB"), "");
	Run("government = REB\nsecede_province = REB\nadd_core = REB");
	EXPECT_EQ(Country(OST)->GetGovernment(), monarchy);
	EXPECT_EQ(Province(5)->GetOwner(), Tag(OST));
	EXPECT_TRUE(Province(5)->IsCoreOf(Tag(OST)));

	Run("loyalists = 1");
	ASSERT_EQ(Factions().size(), 1u);
	const CRebelFaction& faction = *Factions()[0];
	ASSERT_NE(faction.GetGovernment(), nullptr);
	// The country moves on; the rising keeps the government it rose with.
	const CGovernment* other = GovernmentDatabase::GetInstance()->GetGovernment(
		faction.GetGovernment() == monarchy ? "republic" : "monarchy");
	Country(OST)->SetGovernment(other, false);
	m_Scope.SetRebelFaction(faction.GetPair());
	EXPECT_EQ(Describe("government = REB"), "Government becomes \xA7Y" + faction.GetGovernment()->GetName(false) + "\xA7W\n");
	Run("government = REB\nadd_core = REB");
	EXPECT_EQ(Country(OST)->GetGovernment(), faction.GetGovernment());
	EXPECT_TRUE(Province(5)->IsCoreOf(Tag(REB)));
	// A rising of the rebels' own tag, which never owns land, takes nothing.
	EXPECT_EQ(Describe("secede_province = REB"), "");
	Run("secede_province = REB");
	EXPECT_EQ(Province(5)->GetOwner(), Tag(OST));
	EXPECT_EQ(Province(5)->GetController(), Tag(OST));
}
}
