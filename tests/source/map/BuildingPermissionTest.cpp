#include "ProvinceWorld.h"

#include <string>
#include <thread>
#include <vector>

namespace
{
class BuildingPermission : public CProvinceWorld
{
protected:
	static const CBuilding& Academy() { return *Building("academy"); }

	static std::string Reason(const CBuilding& building, const CProvince& province, bool* allowed)
	{
		std::string reason = "untouched";
		*allowed = building.IsAllowed(province, &reason);
		return reason;
	}
};
}

// The checks in their order: the building below, one to a country (built or under construction elsewhere),
// then the conditions; a one-per-country building that stands in the very province goes on to the conditions.
TEST_F(BuildingPermission, ChecksTheBuildingBelowThenOnePerCountryThenTheConditions)
{
	bool allowed = true;
	EXPECT_EQ(Reason(*Building("fort2"), *Province(2), &allowed), "untouched");
	EXPECT_FALSE(allowed);

	Province(2)->AddBuilding(&Academy(), false);
	EXPECT_EQ(Reason(Academy(), *Province(1), &allowed), "One per country");
	EXPECT_FALSE(allowed);
	const std::string conditions = Reason(Academy(), *Province(2), &allowed);
	EXPECT_FALSE(allowed);
	EXPECT_NE(conditions.find("Province is "), std::string::npos) << conditions;

	Country(GBR)->AddBuildingConstructionCount(Academy());
	EXPECT_EQ(Reason(Academy(), *Province(3), &allowed), "One per country");
	EXPECT_FALSE(allowed);

	Province(2)->RemoveBuilding(&Academy(), false);
	EXPECT_EQ(Reason(Academy(), *Province(1), &allowed), "untouched");
	EXPECT_TRUE(allowed);
}

// The cost shows green when the treasury holds exactly the cost, red below it; the restrictions name the province
// that already has the building and the conditions.
TEST_F(BuildingPermission, TheTooltipShowsTheCostAndWhatStandsInTheWay)
{
	Province(2)->AddBuilding(&Academy(), false);
	Country(FRA)->SetTreasury(CFixedPoint(50));
	const std::string text = Academy().GetTooltip(true, true, Province(1));
	const std::string start = "A seat of learning.\n\nCost \xA7G" "50.00\xA7W in 30 days\n\nAlready in Lowfield\nConditions:\n";
	EXPECT_EQ(text.substr(0, start.size()), start) << text;
	EXPECT_NE(text.find("Local tax"), std::string::npos) << text;

	Country(FRA)->SetTreasury(CFixedPoint::FromRaw(49999));
	EXPECT_NE(Academy().GetTooltip(true, false, Province(1)).find("Cost \xA7R" "50.00"), std::string::npos);
	EXPECT_EQ(Academy().GetTooltip(false, false, nullptr).find("Cost"), std::string::npos);
}

// The cost is the owner's, after its "build_cost"; an owner whose rules forbid building hears that first.
TEST_F(BuildingPermission, TheTooltipShowsTheOwnersCostAndRules)
{
	auto reader = ReaderOver("thrift = { build_cost = -0.2 }\n", "event_modifiers.txt");
	CModifierDatabase::GetInstance()->ReadFile(*reader);
	CCountry& france = *Country(FRA);
	france.AddCountryModifier("thrift", -1);
	france.SetTreasury(CFixedPoint(40));
	const std::string cost = Academy().GetTooltip(true, false, Province(1));
	EXPECT_NE(cost.find("Cost \xA7G" "40.00\xA7W in 30 days"), std::string::npos) << cost;
	france.SetTreasury(CFixedPoint::FromRaw(39999));
	EXPECT_NE(Academy().GetTooltip(true, false, Province(1)).find("Cost \xA7R" "40.00"), std::string::npos);

	france.GetRuleSet().Set(RULE_CAN_NOT_BUILD_BUILDINGS, true);
	const std::string text = Academy().GetTooltip(false, true, Province(1));
	const std::string start = "A seat of learning.\n\nCannot build\nConditions:\n";
	EXPECT_EQ(text.substr(0, start.size()), start) << text;
}

// Each evaluation of the computer player's weight has a scope of its own, so worker threads may weigh buildings
// for different provinces at once.
TEST_F(BuildingPermission, WeightsAreEvaluatedInAScopeOfTheirOwn)
{
	EXPECT_FLOAT_EQ(Academy().GetAIWillDo(*Province(1)), 6.0f);
	EXPECT_FLOAT_EQ(Academy().GetAIWillDo(*Province(2)), 2.0f);
	std::vector<int> wrong(4, 0);
	std::vector<std::thread> workers;
	for (int worker = 0; worker < 4; ++worker)
	{
		workers.emplace_back([this, worker, &wrong] {
			for (int round = 0; round < 2000; ++round)
			{
				const int id = (worker + round) % 2 + 1;
				if (Academy().GetAIWillDo(*Province(id)) != (id == 1 ? 6.0f : 2.0f))
					++wrong[static_cast<std::size_t>(worker)];
			}
		});
	}
	for (std::thread& worker : workers)
		worker.join();
	EXPECT_EQ(wrong, (std::vector<int>{0, 0, 0, 0}));
}
