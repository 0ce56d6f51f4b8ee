#include "TriggerTestSupport.h"

#include "effects/CombatContext.h"
#include "country/Monarch.h"
#include "military/Army.h"
#include "military/Leader.h"
#include "rules/SubUnitTypeCounts.h"

#include <memory>
#include <vector>

namespace
{
// The script world without units: France holds 5 men and Westreach 2, and nobody is dominant.
class MilitaryLeafTriggerTest : public CLeafTriggerTest<>
{
protected:
	void SetUp() override
	{
		CLeafTriggerTest<>::SetUp();
		CGameState::GetInstance()->SetDate(CDate::FromString("1705.1.1"));
		Country(FRA)->SetManpower(CFixedPoint(5));
		Province(1)->SetManpower(CFixedPoint(2), false);
	}

	// A scope in the flank designer: a composition without a flank, led by the placeholder leader.
	static CScriptScope DesignerScope()
	{
		static CSubUnitTypeCounts counts;
		CScriptScope scope = Scope(FRA, 1);
		CCombatContext context;
		context.typeCounts = &counts;
		scope.SetCombatContext(context);
		return scope;
	}

	// An army of the country in the Vale, in a battle or at rest.
	CArmy& Station(int country, bool inBattle)
	{
		m_Armies.push_back(std::make_unique<CArmy>());
		m_Armies.back()->SetCountry(Tag(country));
		Province(4)->GetUnits().PushBack(m_Armies.back().get());
		if (inBattle)
			m_Armies.back()->SetCombat(m_Battle);
		return *m_Armies.back();
	}

	std::vector<std::unique_ptr<CArmy>> m_Armies;
	// Only the battle's address matters to the units.
	CCombat* m_Battle = reinterpret_cast<CCombat*>(&m_Armies);
};
}

TEST_F(MilitaryLeafTriggerTest, StrengthManpowerAndDominanceOfACountryWithoutUnits)
{
	ExpectCases({
		{"army = 0", FRA, 0, true},
		{"army = 1", FRA, 0, false},
		{"navy = 1", FRA, 0, false},
		// "this" reads as 0.
		{"general = this", FRA, 0, true},
		{"admiral = 1", FRA, 0, false},
		{"num_of_artillery_fraction = 0.2", FRA, 0, false},
		{"num_of_artillery_fraction = 0", FRA, 0, true},
		{"is_monarch_leader = no", FRA, 0, true},
		{"is_monarch_leader = yes", FRA, 0, false},
		// The pool in a country scope, the province's own men in a province scope.
		{"manpower = 5", FRA, 0, true},
		{"manpower = 5.001", FRA, 0, false},
		{"manpower = 2", FRA, 1, true},
		{"manpower = 3", FRA, 1, false},
		{"max_manpower_greater_than = 5", FRA, 1, true},
		// An open port: no penalty.
		{"blockade = 0.5", FRA, 0, false},
		{"is_land_dominant = yes", 0, 0, true},
		{"is_land_dominant = yes", FRA, 0, false},
		{"land_dominance = QQQ", FRA, 0, true},
		{"land_dominance = this", FRA, 0, false},
	});
	// A ruler who has a leader of his own leads.
	CLeader ruling;
	auto monarch = std::make_unique<CMonarch>(Tag(FRA));
	monarch->SetLeader(&ruling);
	Country(FRA)->SetMonarchValue(std::move(monarch), false);
	EXPECT_TRUE(Holds("is_monarch_leader = yes", Scope(FRA)));
	EXPECT_FALSE(Holds("is_monarch_leader = no", Scope(FRA)));
	Country(FRA)->SetMonarchValue(std::make_unique<CMonarch>(Tag(FRA)), false);
	CGameState::GetInstance()->SetLandDominantTag(Tag(FRA));
	EXPECT_TRUE(Holds("land_dominance = this", Scope(FRA)));
	EXPECT_TRUE(Holds("is_land_dominant = yes", Scope(FRA)));
	EXPECT_FALSE(Holds("land_dominance = QQQ", Scope(FRA)));
}

TEST_F(MilitaryLeafTriggerTest, StrengthLinesShowBothSenses)
{
	EXPECT_EQ(Line("is_monarch_leader = no", false, Scope(FRA)), "HAVNT_MONARCH_AS_LEADER\n");
	EXPECT_EQ(Line("is_monarch_leader = no", true, Scope(FRA)), "HAVE_MONARCH_AS_LEADER\n");
	EXPECT_EQ(Line("land_morale = 2.5", false, Scope(FRA)), "LAND_MORALE_THAN \xA7Y" "2.5%\xA7W\n");
	EXPECT_EQ(Line("land_morale = 2.5", true, Scope(FRA)), "LAND_MORALE_LESS_THAN \xA7Y" "2.5%\xA7W\n");
	EXPECT_NE(Line("manpower_percentage = 0.5", false, Scope(FRA)).find("\xA7Y" "50.0%\xA7W"), std::string::npos);
	EXPECT_NE(Line("army = this", false, Scope(FRA)).find("Frankmark"), std::string::npos);
}

TEST_F(MilitaryLeafTriggerTest, CombatTriggersAnswerOnlyInACombatContext)
{
	const struct
	{
		const char* condition;
		bool inDesigner;
	} cases[] = {
		{"phase = combat", true},
		{"phase = pursue", false},
		{"phase = assault", false},
		{"is_retreating = no", true},
		{"is_flanking = no", true},
		{"flank = centre", true},
		{"flank = center", true},
		{"flank = middle", false},
		{"flank = reserves", false},
		{"battlerounds = 1", false},
		{"days = 0", true},
		{"has_leader = no", true},
		{"has_leader = yes", false},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(Holds(c.condition, DesignerScope()), c.inDesigner) << c.condition;
		// Outside a battle or the designer nothing holds.
		EXPECT_FALSE(Holds(c.condition, Scope(FRA, 1))) << c.condition;
	}
	EXPECT_EQ(Line("phase = assault", false, DesignerScope()), "");
	EXPECT_EQ(Line("has_leader = no", false, DesignerScope()), "HAS_NO_LEADER\n");
	EXPECT_EQ(Line("has_leader = no", true, DesignerScope()), "HAS_LEADER\n");
}

TEST_F(MilitaryLeafTriggerTest, ProvinceMilitaryWithoutUnits)
{
	ExpectCases({
		{"units_in_province = 0", 0, 1, true},
		{"units_in_province = 1", 0, 1, false},
		{"infantry_in_province = 1", FRA, 1, false},
		{"unit_in_battle = yes", FRA, 1, false},
		// The value is read and passed over: "no" asks the same as "yes".
		{"unit_in_battle = no", FRA, 1, false},
		{"has_siege = no", 0, 1, true},
		// Without a province neither sense holds.
		{"has_siege = no", FRA, 0, false},
		{"has_siege = yes", FRA, 0, false},
		{"is_blockaded = no", 0, 1, true},
	});
	const std::string blockaded = Line("is_blockaded = yes", false, Scope(0, 1));
	EXPECT_EQ(blockaded.rfind("\xA7YWestreach", 0) == 0 || blockaded.rfind("Westreach", 0) == 0, true) << blockaded;
	const std::string siege = Line("has_siege = yes", false, Scope(0, 1));
	EXPECT_NE(siege.find("Westreach"), std::string::npos) << siege;
	EXPECT_NE(Line("garrison = 0.5", false, Scope(0, 1)).find("0.5%"), std::string::npos);
}

TEST_F(MilitaryLeafTriggerTest, UnitsInAProvinceOfEveryCountryCountAndTheOwnersFightsMatter)
{
	Station(GBR, true);
	Station(OST, false);
	CScriptScope vale = Scope(0, 4);
	vale.SetFromCountry(Tag(OST));
	EXPECT_TRUE(Holds("units_in_province = 2", vale));
	EXPECT_FALSE(Holds("units_in_province = 3", vale));
	EXPECT_TRUE(Holds("units_in_province = from", vale));
	// Only an enemy fights here.
	EXPECT_FALSE(Holds("unit_in_battle = yes", vale));
	Station(VAL, true);
	EXPECT_TRUE(Holds("unit_in_battle = yes", vale));
	vale.SetFromCountry(Tag(FRA));
	EXPECT_FALSE(Holds("units_in_province = from", vale));
}
