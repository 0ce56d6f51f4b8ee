#include "../map/ProvinceWorld.h"

#include "diplomacy/Diplomacy.h"
#include "diplomacy/GuaranteeAgreement.h"
#include "diplomacy/SubsidiesAgreement.h"
#include "map/BuildingConstruction.h"
#include "map/Port.h"

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{
class CountryTexts : public CProvinceWorld
{
protected:
	void SetUp() override
	{
		CProvinceWorld::SetUp();
		CTextDatabase::Create(Texts() + ProvinceTexts() + CountryTextKeys(), 1);
		// The game state lists the countries of a running game.
		CGameState::GetInstance()->SetCountries(CountryDatabase::GetInstance()->GetCountries());
	}

	static std::string CountryTextKeys()
	{
		return "AND;and ;\nBASE;Base;\nWC_CAPITAL_LOST;Capital lost: ;\nWC_MILITARY_RATIO;Military balance: ;\n"
			   "WC_REBEL_OCCUPATION;Rebel occupation: ;\nWC_WAR_EXHAUSTION;War exhaustion: ;\n"
			   "BUILD_BUILDING_TIP_NOT_PROVINCE_OWNER;Not held by its owner;\n"
			   "BUILD_BUILDING_TIP_ALREADY_BUILDING;Under construction;\n"
			   "BUILD_BUILDING_TIP_ALREADY_BUILT;Already built;\nBUILD_BUILDING_TIP_PREREQUISITES;Needs the one below;\n"
			   "CV_BLOCKADED_PORTS;Blockaded ports;\nPORTS_BLOCKADED;$VALUE$ of $MAX$ ports blockaded;\n"
			   "ATWARWITH;At war with $LIST$;\nTRUCEWITH;Truce with $LIST$;\nALLIEDWITH;In a coalition with $LIST$;\n"
			   "LEADVASSAL;Overlord of $LIST$;\nAMVASSAL;Vassal of $LIST$;\nGUARANTEED;Guaranteed by $LIST$;\n"
			   "GUARANTING;Guarantees $LIST$;\nPAYSUB;Pays $LIST$;\nGETSUB;Paid by $LIST$;\n"
			   "CD_GIVESACCESS;Gives access to $LIST$;\nCD_HASACCESS;Has access to $LIST$;\n"
			   "RIVALSWITH;Rivals $LIST$;\nTHREATENEDBY;Threatened by $LIST$;\n";
	}

	// Manpower makes the military strength of a country without units, generals or ideas whose ruler has no
	// military skill: a fiftieth of it.
	static void SetStrength(int country, int strength)
	{
		auto ruler = std::make_unique<CMonarch>(Tag(country));
		ruler->SetSkills(3, 0, 3);
		Country(country)->SetMonarchValue(std::move(ruler), false);
		Country(country)->SetManpower(CFixedPoint(strength * 50));
	}

	// A workshop in province 1's queue that ends in so many days.
	void RaiseWorkshop(int days)
	{
		auto item = std::make_unique<CBuildingConstruction>(Building("workshop"));
		CDate end = Today();
		end.AddHours(days * CDate::HOURS_PER_DAY);
		item->SetDates(Today(), end);
		Province(1)->AddConstruction(std::move(item));
	}

	// An agreement of the first country with the second, in force.
	template <class T>
	static void Agree(int first, int second)
	{
		auto* agreement = new T();
		agreement->Init(Tag(first), Tag(second), Today());
		CGameState::GetInstance()->GetDiplomacy().AddAgreement(agreement, true);
		agreement->Apply();
	}

	std::string Refusal(int country, const char* building, int province, bool* allowed)
	{
		std::string reason = "untouched";
		*allowed = Country(country)->CanBuildBuilding(*Building(building), *Province(province), &reason);
		return reason;
	}
};
}

// One example of the war capacity: FRA's capital held by the rebels with two provinces of others occupied, FRA's
// war exhaustion, one war of the attackers against the defenders, and strengths given to countries.
struct SWarCapacityCase
{
	const char* example;
	bool capitalLost;
	int exhaustion;
	std::vector<int> attackers;
	std::vector<int> defenders;
	std::vector<std::pair<int, int>> strengths;
	const char* tooltip;
	int capacity;
};

void PrintTo(const SWarCapacityCase& c, std::ostream* out)
{
	*out << c.example;
}

class WarCapacity : public CountryTexts, public ::testing::WithParamInterface<SWarCapacityCase>
{
public:
	static std::vector<SWarCapacityCase> Cases()
	{
		return {{"at peace", false, 0, {}, {}, {}, "Base \xA7G+100\xA7!\nMilitary balance: \xA7Y" "0\xA7!\n", 100},
			{"capital lost to rebels, a third held by rebels, exhausted", true, 10, {}, {}, {},
				"Base \xA7G+100\xA7!\nCapital lost: \xA7R-25\xA7!\nMilitary balance: \xA7Y" "0\xA7!\n"
				"Rebel occupation: \xA7R-33\xA7!\nWar exhaustion: \xA7R-30\xA7!\n",
				12},
			{"an enemy of strength 6 against none: 62.5 rounds to 62", false, 0, {FRA}, {GBR}, {{GBR, 6}},
				"Base \xA7G+100\xA7!\nMilitary balance: \xA7R-38\xA7!\n", 62},
			{"an ally counts a fifth", false, 0, {VAL}, {FRA, OST}, {{VAL, 20}, {OST, 50}},
				"Base \xA7G+100\xA7!\nMilitary balance: \xA7R-33\xA7!\n", 67},
			{"twice as strong counts half the excess", false, 0, {FRA}, {GBR}, {{FRA, 10}},
				"Base \xA7G+100\xA7!\nMilitary balance: \xA7G+50\xA7!\n", 100},
			{"hopeless odds count as 0.34", false, 0, {FRA}, {GBR}, {{GBR, 1000}},
				"Base \xA7G+100\xA7!\nMilitary balance: \xA7R-66\xA7!\n", 34}};
	}
};

// The war capacity's tooltip, step by step: the base, a lost capital, the military balance of the wars (an ally
// counts a fifth, a ratio above 1 half its excess, rounding ties to even), rebel occupation and war exhaustion.
TEST_P(WarCapacity, ExplainsEachStep)
{
	const SWarCapacityCase& c = GetParam();
	if (c.capitalLost)
	{
		Province(1)->SetController(Tag(REB), Today(), false);
		Province(3)->SetController(Tag(FRA), Today(), false);
		Province(4)->SetController(Tag(FRA), Today(), false);
	}
	Country(FRA)->GetModifier().SetValue(MODIFIER_MAX_WAR_EXHAUSTION, CFixedPoint(20));
	Country(FRA)->AddWarExhaustion(CFixedPoint(c.exhaustion));
	if (!c.attackers.empty())
	{
		CWar& war = War({c.attackers.front()}, {c.defenders.front()});
		for (int country : c.attackers)
			war.AddAttacker(Tag(country));
		for (int country : c.defenders)
			war.AddDefender(Tag(country));
	}
	for (const auto& [country, strength] : c.strengths)
		SetStrength(country, strength);
	std::string tooltip;
	EXPECT_EQ(Country(FRA)->GetWarCapacity(&tooltip), c.capacity);
	EXPECT_EQ(tooltip, c.tooltip);
	EXPECT_EQ(Country(FRA)->GetWarCapacity(), c.capacity);
}

INSTANTIATE_TEST_SUITE_P(CountryTexts, WarCapacity, ::testing::ValuesIn(WarCapacity::Cases()),
	[](const ::testing::TestParamInfo<SWarCapacityCase>& info) { return "Example" + std::to_string(info.index); });

// A country that controls nothing stops after the military balance with 0.
TEST_F(CountryTexts, WarCapacityOfACountryThatControlsNothingIsZero)
{
	std::string tooltip;
	EXPECT_EQ(Country(NAR)->GetWarCapacity(&tooltip), 0);
	EXPECT_EQ(tooltip, "Base \xA7G+100\xA7!\nCapital lost: \xA7R-25\xA7!\nMilitary balance: \xA7Y" "0\xA7!\n");
}

// The reasons in the order of the checks: held by the owner, a building under construction, the country's rules,
// built already, the building below, then the building's own conditions.
TEST_F(CountryTexts, BuildingPermissionGivesTheFirstReason)
{
	Province(1)->AddBuilding(Building("fort2"), false);
	struct
	{
		const char* example;
		std::function<void()> setUp;
		int province;
		const char* building;
		bool allowed;
		const char* reason;
	} cases[] = {
		{"held by an enemy, even with rules that forbid building",
			[this] {
				Province(2)->SetController(Tag(GBR), Today(), false);
				Country(FRA)->GetRuleSet().Set(RULE_CAN_NOT_BUILD_BUILDINGS, true);
			},
			2, "fort1", false, "Not held by its owner"},
		{"a building under construction, even with rules that forbid building",
			[this] {
				Country(FRA)->GetRuleSet().Set(RULE_CAN_NOT_BUILD_BUILDINGS, true);
				RaiseWorkshop(2);
			},
			1, "fort3", false, "Under construction"},
		{"a building whose end date has come no longer counts", [this] { RaiseWorkshop(0); }, 1, "fort3", true,
			"untouched"},
		{"rules that forbid building, even where it stands",
			[] { Country(FRA)->GetRuleSet().Set(RULE_CAN_NOT_BUILD_BUILDINGS, true); }, 1, "fort2", false, "Cannot build"},
		{"a higher one of the chain stands", [] {}, 1, "fort1", false, "Already built"},
		{"the building itself stands", [] {}, 1, "fort2", false, "Already built"},
		{"the building below is missing", [] {}, 2, "fort2", false, "Needs the one below"},
		{"the next of the chain", [] {}, 1, "fort3", true, "untouched"},
		{"the building's own conditions", [] {}, 2, "academy", false, nullptr},
		{"allowed", [] {}, 1, "academy", true, "untouched"},
	};
	for (const auto& c : cases)
	{
		Province(2)->SetController(Tag(FRA), Today(), false);
		Country(FRA)->GetRuleSet().Set(RULE_CAN_NOT_BUILD_BUILDINGS, false);
		Province(1)->ClearConstructions();
		c.setUp();
		bool allowed = !c.allowed;
		const std::string reason = Refusal(FRA, c.building, c.province, &allowed);
		EXPECT_EQ(allowed, c.allowed) << c.example;
		if (c.reason != nullptr)
			EXPECT_EQ(reason, c.reason) << c.example;
		else
			EXPECT_NE(reason.find("Province is "), std::string::npos) << c.example << ": " << reason;
	}
	bool allowed = true;
	EXPECT_FALSE(Country(FRA)->CanBuildBuildingHere(*Building("fort2"), *Province(1), nullptr));
	EXPECT_EQ(Refusal(FRA, "fort1", 2, &allowed), "untouched");
}

// The blockaded ports by name, then how many of the owned ports they are.
TEST_F(CountryTexts, BlockadedPortsAreNamed)
{
	EXPECT_EQ(Country(FRA)->GetBlockadedPortsTooltip(), "Blockaded ports:\n\xA7Y\xA7!" "0 of 1 ports blockaded");
	Province(1)->SetController(Tag(GBR), Today(), false);
	EXPECT_EQ(Country(FRA)->GetBlockadedPortsTooltip(), "Blockaded ports:\n\xA7YWestreach\n\xA7!" "1 of 1 ports blockaded");
	EXPECT_EQ(Country(VAL)->GetBlockadedPortsTooltip(), "Blockaded ports:\n\xA7Y\xA7!" "0 of 0 ports blockaded");
}

// Peace without agreements, coalition or rivals says nothing.
TEST_F(CountryTexts, DiplomaticStatusOfAQuietCountryIsEmpty)
{
	EXPECT_TRUE(Country(VAL)->GetDiplomaticStatusLines().empty());
	EXPECT_EQ(Country(VAL)->GetDiplomaticStatusText(), "");
}

// The lines in their order: one per war (its enemies, each war's leader marked across all wars), then truces, the
// coalition, vassals, overlord, access both ways, rivals and threats; alternating white and yellow.
TEST_F(CountryTexts, DiplomaticStatusListsWarsThenTheOtherLines)
{
	War({VAL, OST}, {FRA});
	War({FRA}, {GBR, VAL});
	Country(FRA)->GetRelation(NAR)->SetTruceEnd(CDate::FromString("1705.1.1"));
	Country(OST)->SetOverlordTag(Tag(FRA));
	Country(FRA)->GetRelation(OST)->SetMilitaryAccess(true);
	Country(OST)->GetRelation(FRA)->SetMilitaryAccess(true);
	Country(VAL)->GetRelation(FRA)->SetMilitaryAccess(true);
	Country(FRA)->GetCountryAI().AddRival(Tag(GBR), 5);
	const std::vector<std::string> expected = {"At war with Brennish Crown* and Valdoria*",
		"At war with Valdoria* and OST", "In a coalition with Frankmark and Brennish Crown", "Overlord of OST",
		"Gives access to Valdoria and OST", "Has access to OST", "Rivals Brennish Crown"};
	EXPECT_EQ(Country(FRA)->GetDiplomaticStatusLines(), expected);
	EXPECT_EQ(Country(OST)->GetDiplomaticStatusLines(),
		(std::vector<std::string>{"At war with Frankmark*", "Vassal of Frankmark", "Gives access to Frankmark",
			"Has access to Frankmark"}));
	EXPECT_EQ(Country(GBR)->GetDiplomaticStatusText(),
		"\xA7WAt war with Frankmark*\n\xA7YIn a coalition with Frankmark and Brennish Crown\n");
}

// Every war is a line of its own, also a second war against the same enemy; guarantees and subsidies are listed
// both ways after the vassal lines.
TEST_F(CountryTexts, DiplomaticStatusListsEveryWarAndTheAgreements)
{
	War({GBR}, {FRA});
	War({FRA}, {GBR, VAL});
	Agree<CGuaranteeAgreement>(GBR, FRA);
	Agree<CGuaranteeAgreement>(FRA, OST);
	Agree<CSubsidiesAgreement>(FRA, VAL);
	Agree<CSubsidiesAgreement>(OST, FRA);
	const std::string coalition = "In a coalition with Frankmark and Brennish Crown";
	struct
	{
		int country;
		std::vector<std::string> lines;
	} cases[] = {
		{FRA, {"At war with Brennish Crown*", "At war with Brennish Crown* and Valdoria", coalition,
				  "Guaranteed by Brennish Crown", "Guarantees OST", "Pays Valdoria", "Paid by OST"}},
		{GBR, {"At war with Frankmark*", "At war with Frankmark*", coalition, "Guarantees Frankmark"}},
		{VAL, {"At war with Frankmark*", "Paid by Frankmark"}},
		{OST, {"Guaranteed by Frankmark", "Pays Frankmark"}},
	};
	for (const auto& c : cases)
		EXPECT_EQ(Country(c.country)->GetDiplomaticStatusLines(), c.lines) << c.country;
}

// A truce with a country that owns provinces is listed; a defender lists the attackers with their leader marked.
TEST_F(CountryTexts, DiplomaticStatusListsTrucesAndTheAttackersOfADefender)
{
	War({GBR, OST}, {VAL});
	Country(VAL)->GetRelation(FRA)->SetTruceEnd(CDate::FromString("1705.1.1"));
	Country(VAL)->GetRelation(NAR)->SetTruceEnd(CDate::FromString("1705.1.1"));
	EXPECT_EQ(Country(VAL)->GetDiplomaticStatusLines(),
		(std::vector<std::string>{"At war with Brennish Crown* and OST", "Truce with Frankmark"}));
}

// Rivals and threats that own no province are passed over; the first four that own provinces are listed.
TEST_F(CountryTexts, DiplomaticStatusListsFourRivalsAndThreatsThatOwnProvinces)
{
	CCountryAI& ai = Country(VAL)->GetCountryAI();
	int value = 10;
	for (int country : {NAR, GBR, FRA, OST, REB})
	{
		ai.AddRival(Tag(country), value);
		ai.AddThreat(Tag(country), value--);
	}
	EXPECT_EQ(Country(VAL)->GetDiplomaticStatusLines(),
		(std::vector<std::string>{"Rivals Brennish Crown, Frankmark and OST",
			"Threatened by Brennish Crown, Frankmark, OST and REB"}));
}

// Six times the manpower of a great country lies beyond the range of a value: the strength is summed in 64 bits.
TEST_F(CountryTexts, MilitaryStrengthOfAGreatCountryDoesNotWrap)
{
	SetStrength(GBR, 0);
	Country(GBR)->GetModifier().SetValue(MODIFIER_GLOBAL_MANPOWER, CFixedPoint(1000));
	Country(GBR)->UpdateMaxManpower();
	ASSERT_EQ(Country(GBR)->GetMaxManpower(), CFixedPoint(1000000));
	EXPECT_EQ(Country(GBR)->GetMilitaryStrength(), CFixedPoint(120000));
}
