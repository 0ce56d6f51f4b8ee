#include "../military/MilitaryTestWorld.h"

#include "EffectTestSupport.h"
#include "map/Province.h"
#include "military/Combat.h"
#include "military/Siege.h"

namespace
{
class UnitEffectTest : public CMilitaryTestWorld
{
protected:
	void SetUp() override
	{
		CMilitaryTestWorld::SetUp();
		CTextDatabase::Create(Texts() + MilitaryTexts() +
								  "ADD_SUB_UNIT_EFFECT;$UNIT$ raised in $WHERE$;\nline;Line infantry;\nliners;Liners;\n"
								  "CHANGE_SIEGE;The siege of $WHERE$ turns $SIZE$;\nSIEGE_MINOR;slightly;\n"
								  "SIEGE_AVERAGE;somewhat;\nSIEGE_MAJOR;greatly;\n",
							  1);
		CGameState::GetInstance()->SetPlayerTag(Tag(FRA));
		Place(m_Scope, FRA, 1);
	}

	void TearDown() override
	{
		CGameState::GetInstance()->SetTutorial(false);
		CMilitaryTestWorld::TearDown();
	}

	// The units of the country, in the order they were raised.
	static std::vector<CUnit*> Units(int country)
	{
		std::vector<CUnit*> units;
		for (CUnit* unit : Country(country)->GetUnits())
			units.push_back(unit);
		return units;
	}

	void Run(const std::string& text) { ReadEffects(text)->Execute(m_Scope, 0); }
	std::string Describe(const std::string& text) { return ReadEffects(text)->Describe(m_Scope, 0, "", 0); }

	CScriptScope m_Scope;
};

// "current" raises one regiment of the owner in the scope's province, with the owner's land morale; a
// squadron makes a navy with the naval morale.
TEST_F(UnitEffectTest, BrigadeRaisesAOneRegimentUnitOfTheOwner)
{
	Place(m_Scope, GBR, 1);
	EXPECT_EQ(Describe("line = current"), "\xA7YLine infantry\xA7W raised in \xA7YWestreach\xA7W\n");
	Run("line = current\nliners = 1");
	const std::vector<CUnit*> units = Units(FRA);
	ASSERT_EQ(units.size(), 2u);
	EXPECT_TRUE(units[0]->IsArmy());
	EXPECT_FALSE(units[1]->IsArmy());
	for (CUnit* unit : units)
	{
		EXPECT_EQ(unit->GetLocation(), Province(1));
		ASSERT_EQ(unit->GetSubUnits().size(), 1u);
		EXPECT_EQ(unit->GetSubUnits()[0]->GetCountry(), Tag(FRA));
		EXPECT_FALSE(unit->GetName().empty());
	}
	EXPECT_EQ(units[0]->GetSubUnits()[0]->GetMorale(), Country(FRA)->GetLandMorale());
	EXPECT_EQ(units[1]->GetSubUnits()[0]->GetMorale(), Country(FRA)->GetNavalMorale());
	EXPECT_TRUE(Units(GBR).empty());
	EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());
}

// Land nobody owns raises nothing; a sea province of the tutorial raises for the local player.
TEST_F(UnitEffectTest, UnitsWithoutAnOwner)
{
	EXPECT_EQ(Describe("line = 8\nliners = 7"), "");
	Run("line = 8\nliners = 7");
	EXPECT_TRUE(Units(FRA).empty());
	EXPECT_EQ(Units(0).size(), 0u);
	CGameState::GetInstance()->SetTutorial(true);
	Run("liners = 7\nline = 8");
	ASSERT_EQ(Units(FRA).size(), 1u);
	EXPECT_EQ(Units(FRA)[0]->GetLocation(), Province(SEA));
}

// A name the brigade database does not know is no brigade; a brigade given a block or a province off the map
// is logged.
TEST_F(UnitEffectTest, BrigadeNamesInTheFactory)
{
	auto effects = ReadEffects("dragoons = 1\nline = { }\nline = 99\nline = this\n");
	ASSERT_EQ(effects->GetChildren().size(), 2u);
	const std::vector<std::string> errors = m_Log.On(LOG_ERROR);
	ASSERT_EQ(errors.size(), 3u);
	EXPECT_EQ(errors[0], "Unknown effect-type dragoons in test.txt line : 1\n");
	EXPECT_EQ(errors[1], "Brigade line takes a province, not a block, in test.txt line : 2\n");
	EXPECT_EQ(errors[2], "Province 99 is not on the map; the effect does nothing, in test.txt line : 3\n");
	effects->Execute(m_Scope, 0);
	// "this" is the root scope's province.
	ASSERT_EQ(Units(FRA).size(), 1u);
	EXPECT_EQ(Units(FRA)[0]->GetLocation(), Province(1));
}

// The siege line shows only while the province is besieged and changes nothing.
TEST_F(UnitEffectTest, ChangeSiegeIsToldDuringASiege)
{
	EXPECT_EQ(Describe("change_siege = 2"), "");
	Run("change_siege = 2");
	CSiege siege;
	Province(1)->SetSiege(&siege);
	const struct
	{
		const char* text;
		const char* line;
	} cases[] = {{"change_siege = 0", "slightly"}, {"change_siege = 2", "somewhat"}, {"change_siege = 3", "greatly"},
				 {"change_siege = 4", ""}};
	for (const auto& c : cases)
		EXPECT_EQ(Describe(c.text), std::string("The siege of \xA7YWestreach\xA7W turns ") + c.line + "\n") << c.text;
	Province(1)->SetSiege(nullptr);
}
}
