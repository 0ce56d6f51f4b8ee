#include "ProvinceWorld.h"

#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "gamestate/NullIdlerServices.h"
#include "military/Army.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "rules/Defines.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Names = std::vector<std::string>;

class ProvinceModifiers : public CProvinceWorld
{
protected:
	// Province 1 of the world (FRA's capital, next to FRA's province 2) after the text of a saved block.
	CProvince& Westreach(const std::string& text = "")
	{
		ReadInto(*Province(1), text);
		return *Province(1);
	}
};

// A unit of a country standing in a province, of one sub-unit of the strength.
template <class T>
std::unique_ptr<CUnit> Stationed(const CCountryTag& country, CProvince& province, const char* strength)
{
	auto unit = std::make_unique<T>();
	auto* subUnit = new CSubUnit();
	subUnit->SetStrength(CFixedPoint::Parse(strength));
	unit->InsertSubUnits({subUnit}, CUnit::FLANK_CENTRE);
	unit->SetCountry(country);
	unit->SetLocation(&province, false);
	return unit;
}

// Keeps the messages the game logs for the player.
class CMessageLog : public CNullIdlerServices
{
public:
	bool AddLogMessage(const CMessageValue& message) override
	{
		entries.push_back(message.GetParameters().GetValue("MOD") + " in " + message.GetParameters().GetValue("PROV"));
		return true;
	}
	std::vector<std::string> entries;
};
}

// The sum takes its parts in the order of the rules: buildings from the top of each chain down, core, geography,
// roads and development, land, tax, levels, manpower, city and capital, the timed modifiers; each scaled
// modifier by its own figure.
TEST_F(ProvinceModifiers, TheSumTakesItsPartsInOrder)
{
	CProvince& province = Westreach("fort2 = yes\ncity = yes\nbase_tax = 5.000\nmanpower = 2.000\nculture = frankish\n"
									"modifier = { modifier = \"good_harvest\" date = \"1700.6.1\" }\n");
	province.UpdateModifiers();
	EXPECT_EQ(Sources(province), (Names{"building_fort2", "Palisade", "core", "non_coastal", "transport_none", "dev_wild",
									 "land_province", "provincial_tax_income", "fort_level", "manpower", "city",
									 "capital_city", "good_harvest"}));
	EXPECT_EQ(Value(province, MODIFIER_TAX_INCOME), CFixedPoint::FromRaw(500));
	EXPECT_EQ(Value(province, MODIFIER_GARRISON_GROWTH), CFixedPoint::FromRaw(200));
	EXPECT_EQ(Value(province, MODIFIER_LOCAL_MANPOWER), CFixedPoint::FromRaw(500));
	EXPECT_EQ(Value(province, MODIFIER_LOCAL_TAX_MODIFIER), CFixedPoint::FromRaw(200));
}

// The whole years since the controller took the province, 1 to 5: a controller the history does not date has
// held it since year 1. Rebels occupy nothing. The owner's core adds 0.1 to the tax modifier.
TEST_F(ProvinceModifiers, OccupationCountsOneToFiveYears)
{
	struct
	{
		const char* date;
		const char* controller;
		int factor;
	} cases[] = {{"1.6.1", "GBR", 1}, {"4.1.1", "GBR", 3}, {"10.1.1", "GBR", 5}, {"1700.1.1", "REB", 0}};
	for (const auto& c : cases)
	{
		SetDate(c.date);
		CProvince& province = Westreach(std::string("controller = ") + c.controller + "\n");
		province.UpdateModifiers();
		EXPECT_EQ(Value(province, MODIFIER_LOCAL_TAX_MODIFIER), CFixedPoint::FromRaw(100 - 200 * c.factor)) << c.date;
	}
}

// Whole levels scale the level modifiers: a fort level of 0.999 adds none, three forts add three.
TEST_F(ProvinceModifiers, FortLevelsCountWhole)
{
	struct
	{
		const char* buildings;
		int growth;
	} cases[] = {{"earthwork = yes\n", 0}, {"fort1 = yes\n", 100}, {"fort1 = yes\nearthwork = yes\n", 100},
		{"fort3 = yes\n", 300}};
	for (const auto& c : cases)
	{
		Province(2)->Reset();
		ReadInto(*Province(2), c.buildings);
		Province(2)->UpdateModifiers();
		EXPECT_EQ(Value(*Province(2), MODIFIER_GARRISON_GROWTH), CFixedPoint::FromRaw(c.growth)) << c.buildings;
	}
}

// The owner's primary and accepted cultures cost nothing; another culture of the same group costs less than a
// foreign one, and nothing in a group the owner unites.
TEST_F(ProvinceModifiers, CulturesTheOwnerDoesNotAcceptAreResented)
{
	struct
	{
		const char* culture;
		const char* owner;
		int revoltRisk;
	} cases[] = {{"frankish", "", 0}, {"valdorian", "", 1000}, {"brennish", "", 3000},
		{"brennish", "accepted_culture = brennish", 0}, {"valdorian", "culture_group_union = western", 0}};
	for (const auto& c : cases)
	{
		Country(FRA)->Reset();
		ReadInto(*Country(FRA), std::string("primary_culture = frankish\n") + c.owner);
		CProvince& province = Westreach(std::string("culture = ") + c.culture + "\n");
		province.UpdateModifiers();
		EXPECT_EQ(Value(province, MODIFIER_LOCAL_REVOLT_RISK), CFixedPoint::FromRaw(c.revoltRisk))
			<< c.culture << " " << c.owner;
	}
}

// A province whose controller may not treat any neighbour as friendly stands alone; so does one without a
// controller. Land by the sea is coastal; a sea zone by the land is coastal sea.
TEST_F(ProvinceModifiers, NeighboursAndTheSeaShapeTheProvince)
{
	Province(2)->UpdateModifiers();
	EXPECT_EQ(Value(*Province(2), MODIFIER_LOCAL_ATTRITION), CFixedPoint::FromRaw(500));
	Province(1)->GetTemplate()->MarkCoastal();
	Province(1)->UpdateModifiers();
	EXPECT_EQ(Value(*Province(1), MODIFIER_LOCAL_ATTRITION), CFixedPoint());
	EXPECT_EQ(Value(*Province(1), MODIFIER_SUPPLY_LIMIT), CFixedPoint(5));
	Province(SEA)->GetTemplate()->MarkCoastal();
	Province(SEA)->UpdateModifiers();
	EXPECT_EQ(Value(*Province(SEA), MODIFIER_NAVAL_ATTRITION), CFixedPoint::FromRaw(-500));
}

// The country whose rules apply adds its revolt risk: the controller, or the owner while rebels hold the province.
// The risk never drops below 0, and a province nobody controls has only its own.
TEST_F(ProvinceModifiers, TheRuleCountryAddsItsRevoltRisk)
{
	auto reader = ReaderOver("unrest = { global_revolt_risk = 2 }\ncalm = { global_revolt_risk = -5 }\n", "event_modifiers.txt");
	CModifierDatabase::GetInstance()->ReadFile(*reader);
	Country(FRA)->AddCountryModifier("unrest", -1);
	Country(GBR)->AddCountryModifier("calm", -1);
	struct
	{
		const char* controller;
		int risk;
	} cases[] = {{"FRA", 3000}, {"REB", 3000}, {"GBR", 0}};
	for (const auto& c : cases)
	{
		CProvince& province = Westreach(std::string("revolt_risk = 1\ncontroller = ") + c.controller + "\n");
		EXPECT_EQ(province.GetRevoltRisk(), CFixedPoint::FromRaw(c.risk)) << c.controller;
	}
	ReadInto(*Province(8), "revolt_risk = 1\n");
	EXPECT_EQ(Province(8)->GetRevoltRisk(), CFixedPoint(1));
}

// A modifier given for -1 days never expires; one given for 0 days goes at the first rebuild after the hour.
TEST_F(ProvinceModifiers, TimedModifiersExpireAfterTheirDays)
{
	CProvince& province = Westreach();
	province.AddProvinceModifier("good_harvest", -1);
	province.AddProvinceModifier("bad_harvest", 0);
	ASSERT_EQ(province.GetTimedModifiers().size(), 2u);
	EXPECT_TRUE(province.GetTimedModifiers()[0].IsPermanent());
	province.UpdateModifiers();
	EXPECT_TRUE(province.HasModifier(*Modifier("bad_harvest")));
	CGameState::GetInstance()->SetDate(CDate(CGameState::GetInstance()->GetDate().GetHours() + 1));
	province.UpdateModifiers();
	EXPECT_FALSE(province.HasModifier(*Modifier("bad_harvest")));
	SetDate("1850.1.1");
	province.UpdateModifiers();
	EXPECT_TRUE(province.HasModifier(*Modifier("good_harvest")));
	EXPECT_EQ(Value(province, MODIFIER_LOCAL_TAX_MODIFIER), CFixedPoint::FromRaw(200));

	province.AddProvinceModifier("no_such_modifier", 5);
	EXPECT_EQ(province.GetTimedModifiers().size(), 1u);
	province.RemoveProvinceModifier(*Modifier("good_harvest"));
	EXPECT_TRUE(province.GetTimedModifiers().empty());
	EXPECT_EQ(Value(province, MODIFIER_LOCAL_TAX_MODIFIER), CFixedPoint::FromRaw(100));
}

// The news of an ended modifier goes to the local player who owns the province, and to nobody else.
TEST_F(ProvinceModifiers, OnlyTheLocalOwnerHearsOfAnEndedModifier)
{
	CMessageLog log;
	CGameState::GetInstance()->SetIdler(&log);
	CMessageHandler* handler = CMessageHandler::GetInstance();
	handler->EnableDisplay();
	auto types = ReaderOver("PROVMODEXP = { log = yes }\n", "messagetypes.txt");
	handler->ReadMessageTypes(*types);
	for (const char* player : {"GBR", "FRA"})
	{
		CGameState::GetInstance()->SetPlayerTag(CountryDatabase::GetInstance()->FindTag(player));
		for (int id : {1, 4})
		{
			SetDate("1700.1.1");
			Province(id)->AddProvinceModifier("good_harvest", 1);
			SetDate("1700.1.3");
			Province(id)->UpdateModifiers();
		}
	}
	EXPECT_EQ(log.entries, (std::vector<std::string>{"good_harvest in Westreach"}));
	CGameState::GetInstance()->SetIdler(nullptr);
	CMessageHandler::DestroyInstance();
}

// Scorched earth lasts the define's months and feeds the sum at once; the daily pass ends it.
TEST_F(ProvinceModifiers, ScorchedEarthLastsItsMonths)
{
	const int months = NMilitary::SCORCHED_EARTH_MONTHS;
	NMilitary::SCORCHED_EARTH_MONTHS = 12;
	CProvince& province = Westreach();
	province.ApplyScorchedEarth();
	EXPECT_TRUE(province.IsScorched());
	EXPECT_EQ(province.GetScorchedEnd().GetTotalMonths() - CGameState::GetInstance()->GetDate().GetTotalMonths(),
		12);
	EXPECT_EQ(Value(province, MODIFIER_SUPPLY_LIMIT), CFixedPoint(-1));
	CGameState::GetInstance()->SetDate(province.GetScorchedEnd());
	province.DailyUpdate();
	EXPECT_FALSE(province.IsScorched());
	NMilitary::SCORCHED_EARTH_MONTHS = months;
}

// The daily pass rebuilds the sum on the first day of each week only, and takes the controller from an
// unowned province that is no city.
TEST_F(ProvinceModifiers, TheDailyPassRebuildsWeekly)
{
	CDate day = CDate::FromString("1700.1.1");
	while (day.GetWeekday() != 1)
		day.AddHours(CDate::HOURS_PER_DAY);
	CGameState::GetInstance()->SetDate(day);
	Province(2)->DailyUpdate();
	EXPECT_TRUE(Province(2)->GetModifier().GetContributors().IsEmpty());
	day.AddHours(6 * CDate::HOURS_PER_DAY);
	CGameState::GetInstance()->SetDate(day);
	Province(2)->DailyUpdate();
	EXPECT_FALSE(Province(2)->GetModifier().GetContributors().IsEmpty());

	ASSERT_TRUE(Province(6)->GetController().IsRebel());
	Province(6)->DailyUpdate();
	EXPECT_FALSE(Province(6)->GetController().IsValid());
}

// Level 3 into an empty slot brings levels 1 and 2 along, each counted for the owner; with history the sum is
// rebuilt, without it not.
TEST_F(ProvinceModifiers, AChainIsAlwaysCompleteFromTheBottom)
{
	CProvince& province = Westreach();
	province.AddBuilding(Building("fort3"), false);
	for (const char* level : {"fort1", "fort2", "fort3"})
	{
		EXPECT_TRUE(province.HasBuilding(*Building(level))) << level;
		EXPECT_EQ(Country(FRA)->GetNumProvincesWithBuilding(*Building(level)), 1) << level;
	}
	EXPECT_TRUE(province.GetModifier().GetContributors().IsEmpty());
	Province(2)->AddBuilding(Building("fort2"), true);
	EXPECT_EQ(Value(*Province(2), MODIFIER_GARRISON_GROWTH), CFixedPoint::FromRaw(200));
	EXPECT_EQ(Country(FRA)->GetNumProvincesWithBuilding(*Building("fort1")), 2);
}

// Only the highest building of a slot can be taken away, and it leaves the one below.
TEST_F(ProvinceModifiers, OnlyTheTopOfAChainIsRemoved)
{
	CProvince& province = Westreach("fort3 = yes\n");
	const int slot = Building("fort1")->GetSlot();
	province.RemoveBuilding(Building("fort1"), true);
	EXPECT_EQ(province.GetBuildingInSlot(slot), Building("fort3"));
	province.RemoveBuilding(Building("fort3"), true);
	EXPECT_EQ(province.GetBuildingInSlot(slot), Building("fort2"));
	EXPECT_EQ(Country(FRA)->GetNumProvincesWithBuilding(*Building("fort3")), 0);
	EXPECT_EQ(Country(FRA)->GetNumProvincesWithBuilding(*Building("fort2")), 1);
	EXPECT_EQ(Value(province, MODIFIER_GARRISON_GROWTH), CFixedPoint::FromRaw(200));
	province.RemoveBuilding(Building("fort2"), false);
	province.RemoveBuilding(Building("fort1"), false);
	EXPECT_FALSE(province.GetBuildingInSlot(slot)->IsValid());
	EXPECT_EQ(Country(FRA)->GetNumProvincesWithBuilding(*Building("fort1")), 0);
}

// The owner's building counts move with the province when its owner changes.
TEST_F(ProvinceModifiers, BuildingCountsFollowTheOwner)
{
	CProvince& province = Westreach("fort2 = yes\nowner = VAL\n");
	EXPECT_EQ(Country(FRA)->GetNumProvincesWithBuilding(*Building("fort1")), 0);
	EXPECT_EQ(Country(VAL)->GetNumProvincesWithBuilding(*Building("fort1")), 1);
	EXPECT_EQ(Country(VAL)->GetNumProvincesWithBuilding(*Building("fort2")), 1);
	EXPECT_EQ(province.GetController().GetText(), "FRA");
}

// The owner's armies and those of countries it treats as friendly calm the province, 4,000 men for each whole
// figure and no more than 20,000 men; fleets in the port and armies of strangers count for nothing.
TEST_F(ProvinceModifiers, FriendlyRegimentsCountUpToTwentyThousandMen)
{
	auto modifier = ReaderOver("friendly_regiments = { local_regiment_cost = -1 }\n", "static_modifiers.txt");
	CModifierDatabase::GetInstance()->ReadFile(*modifier);
	struct SStationed
	{
		int country;
		bool navy;
		const char* strength;
	};
	struct
	{
		std::vector<SStationed> units;
		int cost;
	} cases[] = {{{{FRA, false, "3.000"}}, -750}, {{{FRA, false, "10.000"}, {GBR, false, "20.000"}}, -5000},
		{{{VAL, false, "8.000"}, {FRA, true, "8.000"}}, 0}, {{}, 0}};
	for (const auto& c : cases)
	{
		CProvince& province = Westreach();
		std::vector<std::unique_ptr<CUnit>> units;
		for (const SStationed& stationed : c.units)
		{
			units.push_back(stationed.navy ? Stationed<CNavy>(Tag(stationed.country), province, stationed.strength)
										   : Stationed<CArmy>(Tag(stationed.country), province, stationed.strength));
		}
		province.UpdateModifiers();
		EXPECT_EQ(Value(province, MODIFIER_LOCAL_REGIMENT_COST), CFixedPoint::FromRaw(c.cost)) << c.units.size();
		const Names sources = Sources(province);
		EXPECT_EQ(std::count(sources.begin(), sources.end(), "friendly_regiments"), c.cost != 0 ? 1 : 0);
	}
}
