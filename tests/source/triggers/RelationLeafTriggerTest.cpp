#include "TriggerTestSupport.h"

#include "ai/CountryAI.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "gamestate/ProvinceHistoryEntry.h"
#include "map/Province.h"
#include "rules/Defines.h"
#include "script/Keywords.h"
#include "triggers/WarScoreTrigger.h"

namespace
{
// The script world with relations between every pair of countries.
class RelationLeafTriggerTest : public CLeafTriggerTest<CScriptTestWorld::GBR>
{
protected:
	void SetUp() override
	{
		CLeafTriggerTest<CScriptTestWorld::GBR>::SetUp();
		m_RelationLimits = {NDiplomacy::RELATION_MIN, NDiplomacy::RELATION_MAX};
		NDiplomacy::RELATION_MIN = CFixedPoint(-200);
		NDiplomacy::RELATION_MAX = CFixedPoint(200);
		CGameState::GetInstance()->SetDate(CDate::FromString("1705.1.1"));
		const int count = static_cast<int>(CountryDatabase::GetInstance()->GetCountries().size());
		for (CCountry* country : CountryDatabase::GetInstance()->GetCountries())
			country->InitRelations(count);
	}

	void TearDown() override
	{
		NDiplomacy::RELATION_MIN = m_RelationLimits.first;
		NDiplomacy::RELATION_MAX = m_RelationLimits.second;
		CLeafTriggerTest<CScriptTestWorld::GBR>::TearDown();
	}

private:
	std::pair<CFixedPoint, CFixedPoint> m_RelationLimits;
};
}

TEST_F(RelationLeafTriggerTest, RelationsAlliancesAndDiplomatsCompareAtTheirBoundaries)
{
	Country(FRA)->SetRelation(Tag(VAL), CFixedPoint(50));
	Country(FRA)->Read(*ReaderOver("diplomats = 0.999"));
	ExpectCases({
		// A pair never set stands at -1000.
		{"relation = { who = GBR value = -1000 }", FRA, 0, true},
		{"relation = { who = GBR value = -999 }", FRA, 0, false},
		{"relation = { who = VAL value = 50 }", FRA, 0, true},
		{"relation = { who = VAL value = 51 }", FRA, 0, false},
		{"alliance_with = GBR", FRA, 0, true},
		{"alliance_with = VAL", FRA, 0, false},
		// The own country: exactly while the country stands in a coalition.
		{"alliance_with = FRA", FRA, 0, true},
		{"alliance_with = VAL", VAL, 0, false},
		{"num_of_allies = 0", VAL, 0, true},
		{"num_of_allies = 1", FRA, 0, true},
		{"num_of_allies = 2", FRA, 0, false},
		{"diplomats = 1", FRA, 0, false},
		{"diplomats = 0", FRA, 0, true},
		// The other country's list of neighbours names the scope's country.
		{"neighbour = FRA", GBR, 0, true},
		{"neighbour = FRA", OST, 0, false},
	});
}

TEST_F(RelationLeafTriggerTest, TheOtherCountryOfThisIsTheControllerWhereTheRootHoldsOnlyAProvince)
{
	Province(2)->SetController(Tag(GBR), CDate::InitNull(), false);
	Country(GBR)->SetRelation(Tag(VAL), CFixedPoint(10));
	CScriptScope root;
	Place(root, 0, 2);
	// Below the root: Valdoria asks about THIS.
	CScriptScope valdoria(root);
	Place(valdoria, VAL, 4);
	EXPECT_TRUE(ReadCondition("relation = { who = this value = 10 }")->Evaluate(valdoria));
	EXPECT_FALSE(ReadCondition("relation = { who = this value = 11 }")->Evaluate(valdoria));
}

TEST_F(RelationLeafTriggerTest, WarsTrucesAndRivalsNameTheirEnemies)
{
	CWar war(Tag(FRA), Tag(GBR));
	war.AddAttacker(Tag(FRA));
	war.AddDefender(Tag(GBR));
	Country(GBR)->GetCountryAI().AddRival(Tag(FRA), 10);
	Country(GBR)->GetCountryAI().AddThreat(Tag(VAL), 5);
	Country(FRA)->GetRelation(Tag(VAL).GetIndex())->SetTruceEnd(CDate::FromString("1706.1.1"));
	Country(FRA)->GetRelation(Tag(GBR).GetIndex())->SetTruceEnd(CDate::FromString("1706.1.1"));
	ExpectCases({
		{"war_with = GBR", FRA, 0, true},
		{"war_with = VAL", FRA, 0, false},
		{"war_with = FRA", FRA, 0, false},
		// The rebels fight everybody but themselves.
		{"war_with = REB", FRA, 0, true},
		{"war_with = REB", REB, 0, false},
		{"truce_with = VAL", FRA, 0, true},
		{"truce_with = GBR", FRA, 0, false},
		{"is_rival = FRA", GBR, 0, true},
		{"is_rival = VAL", GBR, 0, false},
		{"is_threat = VAL", GBR, 0, true},
		{"is_rival = GBR", FRA, 0, false},
	});
	// A written 25.9 compares as 25.
	const auto block = ReadCondition("war_score = 25.9");
	const auto* score = static_cast<const CWarScoreTrigger*>(block->GetChildren().GetHead()->m_Value);
	EXPECT_TRUE(score->IsReachedBy(25));
	EXPECT_FALSE(score->IsReachedBy(24));
	EXPECT_NE(Line("war_score = 25.9", false, Scope(FRA)).find("25.9%\xA7W"), std::string::npos);
}

// The score counts only in wars against a side's leader, and a beaten enemy gives the whole score.
TEST_F(RelationLeafTriggerTest, WarScoreCountsAgainstSideLeadersOnly)
{
	for (int id = 1; id <= 5; ++id)
		Province(id)->SetCity(true, false);
	CWar war(Tag(FRA), Tag(GBR));
	war.AddAttacker(Tag(FRA));
	war.AddAttacker(Tag(VAL));
	war.AddDefender(Tag(GBR));
	ExpectCases({
		{"war_score = 0", FRA, 0, true},
		{"war_score = 1", FRA, 0, false},
		{"war_score = 0", OST, 0, false},
	});
	// Valdoria's only city held by GBR: Valdoria is beaten, but it leads no side, so only the score against the
	// leader FRA counts for GBR.
	Province(4)->SetController(Tag(GBR), CDate::InitNull(), false);
	ASSERT_EQ(war.GetWarScore(Tag(GBR), Tag(VAL)), 100);
	const int againstLeader = war.GetWarScore(Tag(GBR), Tag(FRA));
	ASSERT_GT(againstLeader, 0);
	ASSERT_LT(againstLeader, 99);
	const std::string reached = "war_score = " + std::to_string(againstLeader) + ".9";
	const std::string missed = "war_score = " + std::to_string(againstLeader + 1);
	ExpectCases({
		{reached.c_str(), GBR, 0, true},
		{missed.c_str(), GBR, 0, false},
		{"war_score = 100", GBR, 0, false},
		{"war_score = 0", VAL, 0, false},
		{"war_score = -100", VAL, 0, true},
	});
	// Holding GBR's only city while it holds none beats it: the whole score.
	Province(4)->SetController(Tag(VAL), CDate::InitNull(), false);
	Province(3)->SetController(Tag(FRA), CDate::InitNull(), false);
	ExpectCases({
		{"war_score = 100", FRA, 0, true},
		// Valdoria leads no side: only a city it holds itself would count for it.
		{"war_score = 0", VAL, 0, true},
		{"war_score = 1", VAL, 0, false},
		{"war_score = -100", GBR, 0, true},
		{"war_score = -99", GBR, 0, false},
	});
}

TEST_F(RelationLeafTriggerTest, VassalsCountOnlyWhileTheyHoldLand)
{
	Country(VAL)->SetOverlordTag(Tag(FRA));
	Country(NAR)->SetOverlordTag(Tag(FRA));
	// Narrow holds a core on Lowfield, which is no capital; Ostmark only on the capital Westreach.
	Core(NAR, 2);
	Core(OST, 1);
	ExpectCases({
		{"num_of_vassals = 1", FRA, 0, true},
		{"num_of_vassals = 2", FRA, 0, false},
		{"vassal_of = FRA", VAL, 0, true},
		{"vassal_of = GBR", VAL, 0, false},
		{"overlord_of = VAL", FRA, 0, true},
		{"overlord_of = GBR", FRA, 0, false},
		{"is_subject = yes", VAL, 0, true},
		{"is_subject = yes", GBR, 0, false},
		{"can_create_vassals = yes", FRA, 0, true},
		{"can_create_vassals = no", FRA, 0, true},
		{"can_create_vassals = yes", GBR, 0, false},
		{"is_possible_vassal = NAR", FRA, 0, true},
		{"is_possible_vassal = OST", FRA, 0, false},
		{"is_possible_vassal = this", FRA, 0, false},
	});
}

TEST_F(RelationLeafTriggerTest, PossessionsAndCoresReadTheScopesProvinceAndCountry)
{
	ExpectCases({
		{"owns = 2", FRA, 0, true},
		{"owns = 3", FRA, 0, false},
		{"controls = 1", FRA, 0, true},
		{"owned_by = FRA", 0, 2, true},
		{"owned_by = GBR", 0, 2, false},
		{"controlled_by = FRA", 0, 1, true},
		// Held by rebels, but the scope names no rebel faction.
		{"controlled_by = REB", 0, 6, false},
		{"is_core = FRA", 0, 2, true},
		{"is_core = VAL", 0, 2, true},
		{"is_core = GBR", 0, 2, false},
		// 0 is read as a tag: the scope's province against the scope's own country.
		{"is_core = 0", FRA, 2, true},
		{"capital = 1", FRA, 0, true},
		{"capital = this", FRA, 0, false},
		{"core_percentage = 1", FRA, 0, true},
		{"core_percentage = 1", VAL, 0, false},
		{"core_percentage = 0", OST, 0, false},
	});
	EXPECT_NE(Line("core_percentage = 0.5", false, Scope(FRA)).find("\xA7W%"), std::string::npos);
}

TEST_F(RelationLeafTriggerTest, ClaimsReadTheRelationsFlagsInACountryScopeAndTheListInAProvinceScope)
{
	Country(GBR)->GetRelation(Tag(FRA).GetIndex())->SetClaims(true, false, true, true);
	Country(GBR)->AddTempClaim(2);
	ExpectCases({
		{"core_claim = FRA", GBR, 0, true},
		{"culture_group_claim = FRA", GBR, 0, false},
		{"temp_claim = FRA", GBR, 0, true},
		{"core_claim = VAL", GBR, 0, false},
		// In a province scope the list answers, whatever the flags say.
		{"temp_claim = GBR", 0, 2, true},
		{"temp_claim = GBR", 0, 1, false},
	});
	EXPECT_EQ(Line("temp_claim = FRA", false, Scope(GBR)), "");
}

TEST_F(RelationLeafTriggerTest, UnmetConditionsTellTheComputerPlayerWhomToCourtFightOrConquer)
{
	CCountryAI& ai = Country(FRA)->GetCountryAI();
	const auto wish = [&ai](const char* condition, int country, int province, bool negated, int weight) {
		CScriptScope scope = Scope(country, province);
		ReadCondition(condition)->GetChildren().GetHead()->m_Value->AddAIWishes(ai, scope, negated, weight);
	};
	wish("relation = { who = GBR value = 100 }", FRA, 0, false, 3);
	wish("relation = { who = FRA value = 100 }", VAL, 0, true, 2);
	// Neither side is the AI's own country: nothing.
	wish("relation = { who = VAL value = 100 }", GBR, 0, false, 5);
	EXPECT_EQ(ai.GetBefriend(Tag(GBR)), 3);
	EXPECT_EQ(ai.GetAntagonize(Tag(VAL)), 2);
	EXPECT_EQ(ai.GetBefriend(Tag(VAL)), 0);

	wish("war_with = OST", FRA, 0, false, 4);
	wish("war_with = OST", FRA, 0, true, 4);
	EXPECT_EQ(ai.GetAntagonize(Tag(OST)), 4);

	wish("owns = 3", FRA, 0, false, 6);
	wish("owns = 4", FRA, 0, true, 6);
	// The AI's own province is never a conquest.
	wish("owns = 1", FRA, 0, false, 6);
	EXPECT_EQ(ai.GetConquerWish(3), 6);
	EXPECT_EQ(ai.GetConquerWish(4), 0);
	EXPECT_EQ(ai.GetConquerWish(1), 0);

	wish("vassal_of = FRA", OST, 0, false, 2);
	wish("vassal_of = FRA", NAR, 0, true, 2);
	EXPECT_EQ(ai.GetVassalWish(Tag(OST)), 2);
	EXPECT_EQ(ai.GetVassalWish(Tag(NAR)), 0);

	// A NOT block around "exists" for a country that exists: antagonise it.
	wish("exists = GBR", VAL, 0, true, 1);
	wish("exists = NAR", VAL, 0, true, 1);
	EXPECT_EQ(ai.GetAntagonize(Tag(GBR)), 1);
	EXPECT_EQ(ai.GetAntagonize(Tag(NAR)), 0);
}

// The previous owner is the owner before the newest one of the province's history; a history that names no
// owners, or one only, names no previous owner.
TEST_F(RelationLeafTriggerTest, ThePreviousOwnerComesFromTheProvinceHistory)
{
	CProvince& province = *Province(2);
	auto record = [&province](const char* owner, const char* date) {
		auto* entry = new CProvinceHistoryEntry(&province, KEYWORD_OWNER);
		entry->SetValue(owner);
		province.AddHistoryEntry(entry, CDate::FromString(date));
	};
	ExpectCases({{"previous_owner = VAL", 0, 2, false}});
	record("VAL", "1600.1.1");
	ExpectCases({{"previous_owner = VAL", 0, 2, false}});
	record("FRA", "1650.1.1");
	ExpectCases({
		{"previous_owner = VAL", 0, 2, true},
		{"previous_owner = FRA", 0, 2, false},
		{"previous_owner = GBR", 0, 2, false},
	});
}
