#include "ProvinceWorld.h"

#include "core/SynchedRandom.h"
#include "country/IdeaDatabase.h"
#include "gamestate/NullIdlerServices.h"
#include "map/Map.h"
#include "map/Port.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "rules/Defines.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Timed modifiers that give a province the figures of the rules' examples, each key on its own.
const char* const kValueModifiers = "thrift = { tax_income = 1 local_tax_modifier = -0.5 }\n"
									"levies = { local_manpower = 0.5 }\n"
									"unrest = { local_revolt_risk = -5 minimum_revolt_risk = -2 }\n"
									"order = { minimum_revolt_risk = 5 }\n"
									"works = { fort_level = 2 transport_level = 1 development_level = 2 }\n";

CFixedPoint Fixed(const char* text)
{
	return CFixedPoint::Parse(text);
}

class ProvinceValues : public CProvinceWorld
{
protected:
	void SetUp() override
	{
		CProvinceWorld::SetUp();
		auto modifiers = ReaderOver(kValueModifiers, "value_modifiers.txt");
		CModifierDatabase::GetInstance()->ReadFile(*modifiers);
	}

	void TearDown() override
	{
		CProvinceWorld::TearDown();
		IdeaDatabase::DestroyInstance();
	}

	static CModifier& CountryModifier(int country) { return Country(country)->GetModifier(); }
};

// Ships of a country lying in a province, each of the default template.
class CFleet : public CNavy
{
public:
	CFleet(const CCountryTag& country, int ships)
	{
		std::vector<CSubUnit*> squadrons;
		for (int i = 0; i < ships; ++i)
			squadrons.push_back(new CSubUnit());
		AddSubUnits(squadrons);
		SetCountry(country);
	}
};
}

// The examples of the rules, one row each: tax with its factor clamped at 0 and under rebels, manpower, revolt
// risk with its floors, province values, garrisons, nationalism and the rough distance across the map's seam.
TEST_F(ProvinceValues, TheRulesExamplesHold)
{
	const CDefineOverride years(NBase::YEARS_OF_NATIONALISM, 5);
	struct
	{
		const char* example;
		std::function<CFixedPoint()> value;
		CFixedPoint expected;
	} cases[] = {
		{"tax factor below 0 counts as 0",
			[this] {
				Province(5)->SetBaseTax(CFixedPoint(4), false);
				Province(5)->AddProvinceModifier("thrift", -1);
				CountryModifier(OST).SetValue(MODIFIER_GLOBAL_TAX_MODIFIER, CFixedPoint(-1));
				return Province(5)->GetTaxIncome();
			},
			CFixedPoint()},
		{"under rebels the owner's tax modifier counts: (4 + 1 + 0.4 provincial) x (-0.5 + 1 + 0.5)",
			[this] {
				Province(5)->SetController(Tag(REB), Today(), false);
				CountryModifier(OST).SetValue(MODIFIER_GLOBAL_TAX_MODIFIER, Fixed("0.5"));
				CountryModifier(REB).SetValue(MODIFIER_GLOBAL_TAX_MODIFIER, CFixedPoint(-1));
				return Province(5)->GetTaxIncome();
			},
			Fixed("5.4")},
		{"manpower 2 is 120 men",
			[this] {
				Province(2)->SetManpower(CFixedPoint(2), false);
				return Province(2)->GetTotalManpower();
			},
			CFixedPoint(120)},
		{"local manpower 0.5 is 500 men",
			[this] {
				Province(8)->AddProvinceModifier("levies", -1);
				return Province(8)->GetTotalManpower();
			},
			CFixedPoint(500)},
		{"revolt risk 1 - 5 never below 0",
			[this] {
				Province(3)->SetRevoltRisk(CFixedPoint(1), false);
				Province(3)->AddProvinceModifier("unrest", -1);
				return Province(3)->GetRevoltRisk();
			},
			CFixedPoint()},
		{"revolt risk raised to a minimum of 3",
			[this] {
				Province(3)->AddProvinceModifier("order", -1);
				return Province(3)->GetRevoltRisk();
			},
			CFixedPoint(3)},
		{"no city is worth nothing", [this] { return CFixedPoint(Province(1)->GetValue()); }, CFixedPoint()},
		{"an unowned city is worth 1",
			[this] {
				Province(8)->SetCity(true, false);
				return CFixedPoint(Province(8)->GetValue());
			},
			CFixedPoint(1)},
		{"a capital: (3 x 2 forts + 5 tax + 1 road + 2 development + 0.6 men cut + 1) x 2",
			[this] {
				ReadInto(*Province(4), "city = yes\nbase_tax = 5.000\nmanpower = 5.000\n");
				Province(4)->AddProvinceModifier("works", -1);
				return CFixedPoint(Province(4)->GetValue());
			},
			CFixedPoint(30)},
		{"a garrison of -5 is 0",
			[this] {
				Province(1)->SetGarrison(CFixedPoint(-5));
				return Province(1)->GetGarrison();
			},
			CFixedPoint()},
		{"without a fort the garrison is full", [this] { return Province(1)->GetGarrisonRatio(); }, CFixedPoint(1)},
		{"nationalism stops at 10",
			[this] {
				Province(1)->AddNationalism(20);
				return CFixedPoint(Province(1)->GetNationalism());
			},
			CFixedPoint(10)},
		{"a cored province's nationalism years are its own, at most 5 + 3",
			[this] {
				ReadInto(*Province(2), "nationalism = 3\n");
				return CFixedPoint(Province(2)->GetNationalismYears());
			},
			CFixedPoint(3)},
		{"x 10 and x 990 on a map 1000 wide are 20 apart: 400 / 144",
			[] { return CFixedPoint(CMap::GetRoughDistance(CPoint{10, 50}, CPoint{990, 50}, 1000)); }, CFixedPoint(2)},
	};
	for (const auto& c : cases)
		EXPECT_EQ(c.value(), c.expected) << c.example;
}

// The supply limit's coefficient by the first rule that holds: home, allied (a coalition, an overlord, access
// or a core, before control), controlled, or none.
TEST_F(ProvinceValues, TheSupplyLimitTakesTheFirstRuleThatHolds)
{
	const CDefineOverride base(NMilitary::SUPPLY_BASE, CFixedPoint(4));
	const CDefineOverride home(NMilitary::SUPPLY_HOMECOEFF, CFixedPoint(1));
	const CDefineOverride allied(NMilitary::SUPPLY_ALLIEDCOEFF, Fixed("0.75"));
	const CDefineOverride controlled(NMilitary::SUPPLY_CONTROLLEDCOEFF, Fixed("0.5"));
	Province(2)->SetController(Tag(VAL), Today(), false);
	Province(5)->SetController(Tag(VAL), Today(), false);
	Country(NAR)->SetOverlordTag(Tag(VAL));
	Country(GBR)->GetRelation(VAL)->SetMilitaryAccess(true);
	struct
	{
		int province;
		int country;
		bool home;
		const char* limit;
	} cases[] = {{2, OST, true, "4"}, {4, VAL, false, "4"}, {2, VAL, false, "3"}, {2, NAR, false, "3"},
		{2, GBR, false, "3"}, {5, VAL, false, "2"}, {2, OST, false, "4"}};
	for (const auto& c : cases)
	{
		EXPECT_EQ(Province(c.province)->GetSupplyLimit(Tag(c.country), c.home), Fixed(c.limit))
			<< c.province << " " << c.country;
	}
	EXPECT_EQ(Province(2)->GetHomeSupplyLimit(), CFixedPoint(4));
}

// Ships mend in an owned port: the controller's, and others' with the ability to repair in allied ports, at
// 0.010 times the factor; at sea and in other ports not at all.
TEST_F(ProvinceValues, ShipsAreRepairedInPorts)
{
	auto ideas = ReaderOver("naval_ideas = { dockyards = { allow_repair_in_allied_ports = yes } }\n", "ideas.txt");
	IdeaDatabase::GetInstance()->Load(*ideas);
	ReadInto(*Country(OST), "naval_ideas = 1\n", "OST.txt");
	// The adopted ideas grant their abilities once the country sums its modifiers.
	Country(OST)->UpdateModifiers();
	Province(1)->CreatePort(1);
	CountryModifier(OST).SetValue(MODIFIER_GLOBAL_SHIP_REPAIR, CFixedPoint(1));
	struct
	{
		int province;
		int country;
		const char* rate;
	} cases[] = {{1, FRA, "0.01"}, {1, GBR, "0"}, {1, OST, "0.02"}, {SEA, FRA, "0"}, {2, FRA, "0"}};
	for (const auto& c : cases)
		EXPECT_EQ(Province(c.province)->GetShipRepairRate(Tag(c.country)), Fixed(c.rate)) << c.province << " " << c.country;
}

// Winter strikes the owner's enemies (less with winter supplies) and spares its friends.
TEST_F(ProvinceValues, WinterStrikesOnlyTheOwnersEnemies)
{
	const CDefineOverride multiplier(NMilitary::WINTER_SUPPLY_MULTIPLIER, Fixed("0.5"));
	auto ideas = ReaderOver("winter_ideas = { furs = { winter_supplies = yes } }\n", "ideas.txt");
	IdeaDatabase::GetInstance()->Load(*ideas);
	ReadInto(*Country(GBR), "winter_ideas = 1\n", "GBR.txt");
	// The adopted ideas grant their abilities once the country sums its modifiers.
	Country(GBR)->UpdateModifiers();
	War({VAL}, {FRA});
	War({GBR}, {FRA});
	ReadInto(*Province(2), "winter = 2\n");
	Province(2)->UpdateModifiers();
	// normal winter 1 and no neighbour held with a link 0.5
	struct
	{
		int country;
		const char* attrition;
	} cases[] = {{FRA, "0.5"}, {OST, "0.5"}, {VAL, "1.5"}, {REB, "1.5"}, {GBR, "1"}};
	for (const auto& c : cases)
		EXPECT_EQ(Province(2)->GetAttrition(Tag(c.country)), Fixed(c.attrition)) << c.country;
	Province(4)->UpdateModifiers();
	EXPECT_EQ(Province(4)->GetAttrition(Tag(VAL)), Province(4)->GetModifier().GetValue(MODIFIER_LOCAL_ATTRITION));
}

// A month without siege: the garrison grows by fort level x GARRISON_SIZE x growth (the land province's growth
// under rebels), the walls mend by SIEGE_MONTHLY_REPAIR (one less in a blockaded port) and a breach closes when the
// walls were whole or the garrison is at least GARRISON_SIZE. Revolt risk falls by 0.083, not below 0.
TEST_F(ProvinceValues, AMonthMendsGarrisonWallsAndRevoltRisk)
{
	const CDefineOverride size(NMilitary::GARRISON_SIZE, CFixedPoint(1000));
	const CDefineOverride repair(NSiege::SIEGE_MONTHLY_REPAIR, 1);
	Province(1)->AddBuilding(Building("fort2"), true);
	// fort_level 2 scales the fort modifier's growth 0.1 to 0.2: 2 x 0.2 x 1000 = 400 men a month.
	ReadInto(*Province(1), "garrison = 100.000\nrevolt_risk = 0.100\n");
	Province(1)->MonthlyUpdate();
	EXPECT_EQ(Province(1)->GetGarrison(), CFixedPoint(500));
	EXPECT_EQ(Province(1)->GetStoredRevoltRisk(), Fixed("0.017"));
	Province(1)->MonthlyUpdate();
	EXPECT_EQ(Province(1)->GetStoredRevoltRisk(), CFixedPoint());
	for (int month = 0; month < 5; ++month)
		Province(1)->MonthlyUpdate();
	EXPECT_EQ(Province(1)->GetGarrison(), CFixedPoint(2000)) << "the limit";

	Province(1)->CreatePort(1);
	Province(SEA)->GetTemplate()->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, 1));
	War({GBR}, {FRA});
	CFleet fleet(Tag(GBR), 3);
	struct
	{
		int siegeResult;
		bool blockaded;
		const char* garrison;
		int breach;
		int siegeAfter;
		int breachAfter;
	} cases[] = {{2, false, "400", 1, 1, 1}, {2, true, "999.999", 1, 2, 1}, {2, true, "1000", 1, 2, 0}, {0, false, "400", 2, 0, 1},
		{5, false, "400", 0, 4, 0}};
	for (const auto& c : cases)
	{
		if (c.blockaded)
			Province(SEA)->AddUnit(&fleet);
		ReadInto(*Province(1), "siege_result = " + std::to_string(c.siegeResult) + "\nbreach = " + std::to_string(c.breach) + "\n");
		// The month adds its 400 men before the breach is looked at.
		Province(1)->SetGarrison(Fixed(c.garrison) - CFixedPoint(400));
		Province(1)->MonthlyUpdate();
		EXPECT_EQ(Province(1)->GetSiegeResult(), c.siegeAfter) << c.siegeResult << " " << c.blockaded << " " << c.garrison;
		EXPECT_EQ(Province(1)->GetBreach(), c.breachAfter) << c.siegeResult << " " << c.blockaded << " " << c.garrison;
		if (c.blockaded)
			Province(SEA)->RemoveUnit(&fleet);
	}
}

// Under rebels the garrison grows by the land province's growth: fort level x GARRISON_SIZE x 0.3.
TEST_F(ProvinceValues, RebelGarrisonsGrowByTheLandProvinceRate)
{
	const CDefineOverride size(NMilitary::GARRISON_SIZE, CFixedPoint(1000));
	CModifierDatabase::GetInstance()->GetModifier("land_province")->SetValue(MODIFIER_GARRISON_GROWTH, Fixed("0.3"));
	Province(1)->AddBuilding(Building("fort2"), true);
	Province(1)->SetController(Tag(REB), Today(), false);
	Province(1)->MonthlyUpdate();
	EXPECT_EQ(Province(1)->GetGarrison(), CFixedPoint(600));
}

// Nationalism of a city fades by one each January once YEARS_OF_NATIONALISM years have passed since its owner took
// it (the history dates nothing, so always); a province that is no city keeps it.
TEST_F(ProvinceValues, NationalismFadesEachJanuary)
{
	const CDefineOverride years(NBase::YEARS_OF_NATIONALISM, 5);
	ReadInto(*Province(1), "city = yes\nnationalism = 3\n");
	ReadInto(*Province(2), "nationalism = 3\n");
	for (const char* date : {"1700.1.1", "1700.2.1", "1700.12.1", "1701.1.1"})
	{
		SetDate(date);
		Province(1)->MonthlyUpdate();
		Province(2)->MonthlyUpdate();
	}
	EXPECT_EQ(Province(1)->GetNationalism(), 1);
	EXPECT_EQ(Province(2)->GetNationalism(), 3);
}

// Hostile ships with a ship aboard in the port's sea zone blockade the port, and the owner's share of blockaded
// ports follows; each month they take three quarters of the base tax, shared by ship, raised by their country's
// blockade efficiency, and the war's last action becomes today.
TEST_F(ProvinceValues, HostileShipsBlockadeAndLootAPort)
{
	Province(1)->CreatePort(1);
	Province(SEA)->GetTemplate()->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, 1));
	Province(1)->SetBaseTax(CFixedPoint(6), false);
	CWar& war = War({GBR}, {FRA});
	CFleet empty(Tag(GBR), 0);
	CFleet friendly(Tag(OST), 4);
	Province(SEA)->AddUnit(&empty);
	Province(SEA)->AddUnit(&friendly);
	EXPECT_FALSE(Province(1)->IsBlockaded());
	// Passing through: a hostile fleet on its way elsewhere.
	CFleet passing(Tag(GBR), 2);
	CList<int> onward;
	onward.PushBack(1);
	passing.SetPath(onward, true);
	ASSERT_TRUE(passing.IsMoving());
	Province(SEA)->AddUnit(&passing);
	EXPECT_FALSE(Province(1)->IsBlockaded());
	Province(SEA)->RemoveUnit(&passing);
	CFleet raiders(Tag(GBR), 3);
	CFleet pirates(Tag(REB), 1);
	Province(SEA)->AddUnit(&raiders);
	Province(SEA)->AddUnit(&pirates);
	EXPECT_TRUE(Province(1)->IsBlockaded());
	EXPECT_EQ(Country(FRA)->GetBlockadedPortShare(), CFixedPoint(1));

	SetDate("1702.5.1");
	CountryModifier(GBR).SetValue(MODIFIER_BLOCKADE_EFFICIENCY, Fixed("0.5"));
	const CFixedPoint before = Country(GBR)->GetTreasury();
	Province(1)->MonthlyUpdate();
	// 6 x 0.75 = 4.5 shared by 4 ships: 1.125 each; 3 ships x 1.125 x 1.5
	EXPECT_EQ(Country(GBR)->GetTreasury() - before, Fixed("5.062"));
	EXPECT_EQ(Country(REB)->GetTreasury(), Fixed("1.125"));
	EXPECT_EQ(war.GetActionDate(), Today());

	Province(SEA)->RemoveUnit(&raiders);
	Province(SEA)->RemoveUnit(&pirates);
	EXPECT_FALSE(Province(1)->IsBlockaded());
	EXPECT_EQ(Country(FRA)->GetBlockadedPortShare(), CFixedPoint());
	for (CFleet* fleet : {&empty, &friendly})
		Province(SEA)->RemoveUnit(fleet);
}

// At war a blockaded port weighs twice its base tax against a tax base in which ports count twice: a port of 6 and
// an inland province of 3 leave 12 of 15 cut off. At peace nothing is cut off.
TEST_F(ProvinceValues, ABlockadeWeighsOnTheCountryAtWar)
{
	auto modifier = ReaderOver("total_blockaded = { global_tax_modifier = -1 }\n", "static_modifiers.txt");
	CModifierDatabase::GetInstance()->ReadFile(*modifier);
	Province(1)->CreatePort(1);
	Province(SEA)->GetTemplate()->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, 1));
	Province(1)->SetBaseTax(CFixedPoint(6), false);
	Province(2)->SetBaseTax(CFixedPoint(3), false);
	War({GBR}, {FRA});
	CFleet raiders(Tag(GBR), 3);
	Province(SEA)->AddUnit(&raiders);
	ASSERT_TRUE(Province(1)->IsBlockaded());
	Country(FRA)->UpdateWarState();
	ASSERT_TRUE(Country(FRA)->IsAtWar());
	Country(FRA)->UpdateModifiers();
	EXPECT_EQ(CountryModifier(FRA).GetValue(MODIFIER_GLOBAL_TAX_MODIFIER), Fixed("-0.8"));
	Country(FRA)->SetAtWar(false);
	Country(FRA)->UpdateModifiers();
	EXPECT_EQ(CountryModifier(FRA).GetValue(MODIFIER_GLOBAL_TAX_MODIFIER), CFixedPoint());
	Province(SEA)->RemoveUnit(&raiders);
}

// The same seed gives the same winters: a province of climate 0 never freezes, winter spreads from frozen
// neighbours, rises no higher than the climate, and never thaws from September to January, when nothing is drawn.
TEST_F(ProvinceValues, WinterFollowsTheSeededStream)
{
	const int chain[] = {1, 2, 3, 4, 5};
	for (int i = 0; i < 5; ++i)
	{
		CProvinceTemplate& province = *Province(chain[i])->GetTemplate();
		province.SetClimate(i == 0 ? 0 : 2 + i % 2);
		province.SetWinterStrength(18);
		if (i > 0)
			province.AddAdjacency(Border(CAdjacency::KIND_ORDINARY, chain[i - 1]));
		if (i < 4)
			province.AddAdjacency(Border(CAdjacency::KIND_ORDINARY, chain[i + 1]));
	}
	const auto winters = [this, &chain] {
		std::vector<int> levels;
		SetSynchedRandomSeed(1805);
		ReseedSynchedRandom();
		for (int id : chain)
			ReadInto(*Province(id), "winter = 0\n");
		CDate week = CDate::FromString("1700.1.1");
		for (int w = 0; w < 52; ++w)
		{
			CGameState::GetInstance()->SetDate(week);
			for (int id : chain)
			{
				Province(id)->UpdateWinter();
				levels.push_back(Province(id)->GetWinter());
				EXPECT_LE(Province(id)->GetWinter(), Province(id)->GetTemplate()->GetClimate()) << id;
			}
			week.AddHours(7 * CDate::HOURS_PER_DAY);
		}
		return levels;
	};
	const std::vector<int> first = winters();
	EXPECT_EQ(winters(), first);
	EXPECT_NE(std::count_if(first.begin(), first.end(), [](int level) { return level > 0; }), 0);
	for (std::size_t i = 0; i < first.size(); i += 5)
		EXPECT_EQ(first[i], 0) << "climate 0";

	SetDate("1700.10.1");
	ReadInto(*Province(2), "winter = 2\n");
	Province(2)->GetTemplate()->SetWinterStrength(-30);
	const std::uint32_t draws = GetSynchedRandomDrawCount();
	Province(2)->UpdateWinter();
	EXPECT_EQ(Province(2)->GetWinter(), 2);
	EXPECT_EQ(GetSynchedRandomDrawCount(), draws) << "no thaw in October";
	ReadInto(*Province(3), "winter = 3\n");
	Province(3)->RaiseWinter();
	EXPECT_EQ(Province(3)->GetWinter(), 3);
}

// A province's worth in a peace: 200 times its value against the owner's whole, capped at the value and at
// least 1; an occupation the history does not date counts as old and takes the define's largest share.
TEST_F(ProvinceValues, APeaceWeighsAProvinceAgainstItsOwnersWhole)
{
	const CDefineOverride decay(NDiplomacy::OCCUPATION_PROV_VAL_DECAY, Fixed("0.02"));
	const CDefineOverride most(NDiplomacy::OCCUPATION_PROV_VAL_DECAY_MAX, Fixed("0.5"));
	// FRA's capital is worth (4 + 1) x 2 = 10 and its other city 96: 200 x 10 / 106 is more than 10.
	ReadInto(*Province(1), "city = yes\nbase_tax = 4.000\n");
	ReadInto(*Province(2), "city = yes\nbase_tax = 95.000\n");
	EXPECT_EQ(Province(1)->GetPeaceValue(), CFixedPoint(10));
	EXPECT_EQ(Province(2)->GetPeaceValue(), CFixedPoint(96));
	// GBR's capital alone is worth (200 + 1) x 2 = 402: 200 x 402 / 402.
	ReadInto(*Province(3), "city = yes\nbase_tax = 200.000\n");
	EXPECT_EQ(Province(3)->GetPeaceValue(), CFixedPoint(200));
	EXPECT_EQ(Province(5)->GetPeaceValue(), CFixedPoint(1)) << "no city, an owner worth nothing";
	Province(2)->SetController(Tag(GBR), Today(), false);
	EXPECT_EQ(Province(2)->GetPeaceValue(), CFixedPoint(48));
}

// Fog of war covers the province and its template; the map is asked once per change.
TEST_F(ProvinceValues, FogOfWarAsksTheMapOncePerChange)
{
	class CRefreshes : public CNullIdlerServices
	{
	public:
		void RequestRefresh(int kind, int provinceId) override { kinds.push_back(kind * 1000 + provinceId); }
		std::vector<int> kinds;
	} refreshes;
	CGameState::GetInstance()->SetIdler(&refreshes);
	Province(4)->SetFogOfWar(true);
	Province(4)->SetFogOfWar(true);
	EXPECT_TRUE(Province(4)->IsUnderFogOfWar());
	EXPECT_TRUE(Province(4)->GetTemplate()->IsFogged());
	EXPECT_EQ(refreshes.kinds, std::vector<int>{2004});
	CGameState::GetInstance()->SetIdler(nullptr);
}
