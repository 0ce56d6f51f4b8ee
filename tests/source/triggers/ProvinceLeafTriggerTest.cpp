#include "TriggerTestSupport.h"

#include "core/LogChannels.h"
#include "rules/BuildingDatabase.h"
#include "rules/CultureDatabase.h"

namespace
{
// The script world with cultures and a chain of forts: Westreach and Lowfield are Frankish, the Vale is
// Brennish; France's primary culture is Frankish, Valdoria's Valdorian.
class ProvinceLeafTriggerTest : public CScriptTestWorld
{
protected:
	void SetUp() override
	{
		CScriptTestWorld::SetUp();
		CGameState::GetInstance()->SetDate(CDate::FromString("1705.1.1"));
		CultureDatabase::GetInstance()->Load(*ReaderOver("western = { frankish valdorian }\ninsular = { brennish }\n", "cultures.txt"));
		BuildingDatabase::GetInstance()->Load(*ReaderOver(
			"fort1 = { category = 1 }\nfort2 = { previous = fort1 }\n",
			"buildings.txt"));
		Country(FRA)->Read(*ReaderOver("primary_culture = frankish"));
		Country(VAL)->Read(*ReaderOver("primary_culture = valdorian"));
		for (int id : {1, 2})
			Province(id)->Read(*ReaderOver("culture = frankish base_tax = 2.5 city = yes"));
		Province(4)->Read(*ReaderOver("culture = brennish city = yes"));
	}

	void TearDown() override
	{
		BuildingDatabase::DestroyInstance();
		CultureDatabase::DestroyInstance();
		CScriptTestWorld::TearDown();
	}

	static CScriptScope Scope(int country, int province = 0)
	{
		CScriptScope scope;
		Place(scope, country, province);
		return scope;
	}

	static bool Holds(const std::string& condition, CScriptScope scope) { return ReadCondition(condition)->Evaluate(scope); }

	static std::string Line(const std::string& condition, bool negated, CScriptScope scope)
	{
		return ReadCondition(condition)->GetChildren().GetHead()->m_Value->GetTooltip(scope, negated, 0);
	}

	struct SCase
	{
		const char* condition;
		int country;
		int province;
		bool holds;
	};

	void ExpectCases(std::initializer_list<SCase> cases)
	{
		for (const SCase& c : cases)
			EXPECT_EQ(Holds(c.condition, Scope(c.country, c.province)), c.holds)
				<< c.condition << " in " << c.country << "/" << c.province;
		for (const std::string& error : m_Log.On(LOG_ERROR))
			ADD_FAILURE() << error;
	}
};
}

TEST_F(ProvinceLeafTriggerTest, CulturesCompareTheProvinceOrTheCountry)
{
	ExpectCases({
		{"culture = frankish", 0, 1, true},
		{"culture = brennish", 0, 1, false},
		// A scope with a province tests the province even when it names a country.
		{"culture_group = western", VAL, 4, false},
		{"culture_group = insular", VAL, 4, true},
		{"culture_group = western", VAL, 0, true},
		{"primary_culture = frankish", FRA, 0, true},
		{"primary_culture = valdorian", FRA, 0, false},
		// The primary culture is no accepted culture unless the list names it.
		{"accepted_culture = frankish", FRA, 0, false},
		{"has_owner_culture = yes", 0, 1, true},
		{"has_owner_culture = no", 0, 4, true},
		{"has_owner_culture = yes", 0, 4, false},
	});
}

TEST_F(ProvinceLeafTriggerTest, StatusOfAProvinceAndOfNoProvince)
{
	ExpectCases({
		{"port = yes", 0, 1, true},
		{"port = yes", 0, 2, false},
		{"port = no", 0, 2, true},
		{"city = yes", 0, 1, true},
		{"city = no", 0, 8, true},
		{"is_capital = yes", 0, 1, true},
		{"is_capital = yes", 0, 2, false},
		{"empty = yes", 0, 8, true},
		{"empty = yes", 0, 1, false},
		{"province_id = 2", 0, 2, true},
		{"province_id = this", 0, 2, false},
		{"province_id = this", FRA, 0, true},
		// Without a province the yes/no tests fail both ways, and province 0 is nobody's capital.
		{"port = yes", FRA, 0, false},
		{"port = no", FRA, 0, false},
		{"city = no", FRA, 0, false},
		{"empty = no", FRA, 0, false},
		{"is_wasteland = no", FRA, 0, false},
		{"is_capital = no", FRA, 0, true},
		// A name that is no terrain matches the missing battle's missing terrain.
		{"combat_terrain = no_such_terrain", 0, 1, true},
	});
}

TEST_F(ProvinceLeafTriggerTest, TaxBuildingsAndRevoltsAtTheirBoundaries)
{
	Province(2)->AddBuilding(BuildingDatabase::GetInstance()->GetBuilding("fort2"), false);
	Province(4)->SetRevoltRisk(CFixedPoint::FromRaw(1), false);
	Province(2)->SetController(Tag(REB), CDate::InitNull(), false);
	Province(3)->SetCity(true, false);
	ExpectCases({
		{"base_tax = 2.5", 0, 1, true},
		{"base_tax = 2.501", 0, 1, false},
		// A lower building of the slot is held by a higher one.
		{"has_building = fort1", 0, 2, true},
		{"has_building = fort2", 0, 1, false},
		{"revolt_risk = 0", 0, 4, true},
		{"revolt_risk = 0", 0, 1, false},
		{"pure_revolt_risk = 0", 0, 4, true},
		// Two cities, one held by the rebels: one half.
		{"revolt_percentage = 0.5", FRA, 0, true},
		{"revolt_percentage = 0.501", FRA, 0, false},
		{"num_of_revolts = 1", FRA, 0, true},
		{"num_of_revolts = 2", FRA, 0, false},
	});
	EXPECT_NE(Line("base_tax = 2.55", false, Scope(0, 1)).find("2.5\xA4\xA7W"), std::string::npos);
	EXPECT_EQ(Line("base_tax = 2.55", false, Scope(0, 1)).find("2.55"), std::string::npos);
	EXPECT_NE(Line("revolt_percentage = 0.333", false, Scope(FRA)).find("33.3"), std::string::npos);
}
