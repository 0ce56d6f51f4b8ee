// The tooltip of a province on the map: its title with owner and controller, the supply lines of the selected armies,
// the lines of the map mode shown, and the panel a click on the province opens.
#include "ProvinceWorld.h"

#include "gamestate/NullIdlerServices.h"
#include "map/Area.h"
#include "map/ProvinceTemplate.h"
#include "map/TerrainCategory.h"
#include "map/TerrainShareText.h"
#include "map/MapSelection.h"
#include "military/Army.h"
#include "military/SubUnit.h"

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{
// The state the tooltip asks: its selection, its map mode, and the provinces a click opened.
class CTooltipState : public CNullIdlerServices
{
public:
	const CMapSelection* GetMapSelection() const override { return &m_Selection; }
	int GetMapMode() const override { return m_Mode; }
	void SelectProvince(CProvince* province) override { m_Opened.push_back(province->GetId()); }
	CMapSelection m_Selection;
	int m_Mode = 1;
	std::vector<int> m_Opened;
};

class ProvinceMapTooltip : public CProvinceWorld
{
protected:
	void SetUp() override
	{
		CProvinceWorld::SetUp();
		CTextDatabase::Create(Texts() + ProvinceTexts() +
				"PW_SUPPLY_LIMIT;Supply limit;\nLEVEL_WITH;with;\nAND;and ;\nSUPPLY_LIMIT_TIP_AND_OTHERS; and $VALUE$ others;\n"
				"RELATION;Relation: $RELATION$;\nNEUTRAL;Neutral;\nDIPLO_MM_TIP_WE_COSIDER_CORE;$PROVINCE$ is our core;\n"
				"DIPLO_MM_TIP_WE_DONT_COSIDER_CORE;$PROVINCE$ is not our core;\nLAND_DOMINANT_MAPMODE_IRO;$WHAT$ is a goal of $WHO$;\n"
				"WASTELAND;Wasteland;\nWASTELAND_DESC;Nobody passes;\nNO_SUPPLY_SOURCE;No source;\n"
				"SUPPLIED_FROM;From $CITY$ at $SUPPLY$;\nCC_NO_CITY_CONNECTION;No city;\nCC_CITY_NEIGHBORS;Beside:$WHO$;\n"
				"inland_ocean;Inland Sea;\nGALLEY_INLAND_DICE_BONUS;Galleys $VALUE$;\n",
			1);
		CGameState* state = CGameState::GetInstance();
		state->SetPlayerTag(Tag(FRA));
		state->SetIdler(&m_State);
		state->SetGameRunning(true);
	}

	void TearDown() override
	{
		m_State.m_Selection.Clear();
		CGameState::GetInstance()->SetGameRunning(false);
		CGameState::GetInstance()->SetIdler(nullptr);
		CProvinceWorld::TearDown();
	}

	// A selected army of the player's with regiments of that strength, standing in the province.
	CArmy& SelectArmy(const std::string& name, CFixedPoint strength, int province)
	{
		auto army = std::make_unique<CArmy>();
		army->SetCountry(Tag(FRA));
		army->SetName(name);
		auto* regiment = new CSubUnit();
		regiment->SetStrength(strength);
		army->InsertSubUnits({regiment}, CUnit::FLANK_CENTRE);
		Province(province)->AddUnit(army.get());
		m_State.m_Selection.Select(army.get());
		m_Units.push_back(std::move(army));
		return static_cast<CArmy&>(*m_Units.back());
	}

	std::string Text(int province) const { return Province(province)->GetTooltip(0).text; }

	CTooltipState m_State;
	std::vector<std::unique_ptr<CUnit>> m_Units;
};
}

// An owned land province names its owner's flag, an occupied one the controller's flag first, an unowned one none.
TEST_F(ProvinceMapTooltip, TheTitleNamesOwnerAndController)
{
	Province(2)->SetController(Tag(GBR), CDate::InitNull(), false);
	const struct
	{
		int province;
		std::string title;
	} cases[] = {
		{1, Province(1)->GetName() + " (" + Tag(FRA).GetName() + ") - ( @FRA)"},
		{2, Province(2)->GetName() + " (" + Tag(FRA).GetName() + ") - ( @GBR/@FRA)"},
		{8, Province(8)->GetName()},
		{7, Province(7)->GetName()},
	};
	for (const auto& c : cases)
		EXPECT_EQ(Text(c.province), c.title) << c.province;
}

// One selected army is named alone, two to five are listed with "and" before the last, six name the first and count
// the other five.
TEST_F(ProvinceMapTooltip, TheSupplyLineNamesOneArmyOrTheFirstOfSix)
{
	SelectArmy("Host", CFixedPoint(1), 1);
	EXPECT_NE(Text(2).find("with Host ("), std::string::npos) << Text(2);
	SelectArmy("Second", CFixedPoint(1), 1);
	SelectArmy("Third", CFixedPoint(1), 1);
	EXPECT_NE(Text(2).find("with Host, Second and Third ("), std::string::npos) << Text(2);
	for (const char* name : {"Fourth", "Fifth", "Sixth"})
		SelectArmy(name, CFixedPoint(1), 1);
	EXPECT_NE(Text(2).find("with Host and 5 others ("), std::string::npos) << Text(2);
	m_State.m_Selection.Clear();
	EXPECT_EQ(Text(2).find("Supply limit"), std::string::npos) << "no line without a selection";
}

// The weight is green up to the supply limit and red above it.
TEST_F(ProvinceMapTooltip, AWeightAtTheLimitIsGreenAndAboveItRed)
{
	CArmy& army = SelectArmy("Host", CFixedPoint(1), 1);
	const std::regex weightPattern("\\(\xA7(G|R)(\\d+)\xA7!/\xA7Y(\\d+)\xA7!\\)");
	bool sawEqual = false;
	bool sawAbove = false;
	for (int strength = 0; strength <= 60; ++strength)
	{
		army.GetSubUnits().front()->SetStrength(CFixedPoint(strength * 1000));
		const std::string text = Text(2);
		std::smatch match;
		ASSERT_TRUE(std::regex_search(text, match, weightPattern)) << text;
		const int weight = std::stoi(match[2]);
		const int limit = std::stoi(match[3]);
		EXPECT_EQ(match[1], weight > limit ? "R" : "G") << text;
		sawEqual = sawEqual || weight == limit;
		sawAbove = sawAbove || weight > limit;
	}
	EXPECT_TRUE(sawEqual);
	EXPECT_TRUE(sawAbove);
}

// The weight counts thousands of men, as the supply limit beside it does: 9,000 more men weigh 9 more, not 9000.
TEST_F(ProvinceMapTooltip, TheWeightCountsThousandsOfMenAsTheLimitDoes)
{
	CArmy& army = SelectArmy("Host", CFixedPoint(), 1);
	const std::regex weightPattern("\\(\xA7[GR](\\d+)\xA7!/\xA7Y\\d+\xA7!\\)");
	const auto weight = [&] {
		const std::string text = Text(2);
		std::smatch match;
		return std::regex_search(text, match, weightPattern) ? std::stoi(match[1]) : -1;
	};
	const int empty = weight();
	ASSERT_GE(empty, 0) << Text(2);
	// The army's own weight per thousand men (its attrition factors scale it, here by a small whole number).
	int perThousand = 0;
	const int thousands[] = {1, 9, 13};
	for (int count : thousands)
	{
		while (static_cast<int>(army.GetSubUnits().size()) < count)
			army.InsertSubUnits({new CSubUnit()}, CUnit::FLANK_CENTRE);
		for (CSubUnit* regiment : army.GetSubUnits())
			regiment->SetStrength(CFixedPoint(1000));
		if (count == 1)
		{
			perThousand = weight() - empty;
			EXPECT_GE(perThousand, 1) << Text(2);
			EXPECT_LE(perThousand, 3) << "a thousand men weigh a few, not a thousand: " << Text(2);
		}
		EXPECT_EQ(weight(), empty + count * perThousand) << count << " thousand men: " << Text(2);
	}
}

// In the diplomacy mode the player's own province shows no relation, but still the core line.
TEST_F(ProvinceMapTooltip, TheDiplomacyModeOnAnOwnProvinceShowsOnlyTheCore)
{
	m_State.m_Mode = 2;
	const std::string own = Text(1);
	EXPECT_EQ(own.find("Relation"), std::string::npos) << own;
	EXPECT_NE(own.find(Province(1)->GetName() + " is our core"), std::string::npos) << own;
	const std::string other = Text(4);
	EXPECT_NE(other.find("Relation: "), std::string::npos) << other;
	EXPECT_NE(other.find(Province(4)->GetName() + " is not our core"), std::string::npos) << other;
}

// In the dominance mode an objective of the player's replaces the whole title.
TEST_F(ProvinceMapTooltip, TheDominanceModeReplacesTheTitleOfAnObjective)
{
	ReadInto(*Country(FRA), "land_dominance = 3\n");
	m_State.m_Mode = 3;
	EXPECT_EQ(Text(3), Province(3)->GetName() + " is a goal of " + Tag(FRA).GetName());
	EXPECT_EQ(Text(4).rfind(Province(4)->GetName(), 0), 0u);
}

// A terrain's share: green above 0.400, yellow above 0.100, grey otherwise.
TEST_F(ProvinceMapTooltip, TerrainSharesAreColouredByTheirSize)
{
	const struct
	{
		int raw;
		std::string colour;
	} cases[] = {{401, "\xA7G"}, {400, "\xA7Y"}, {101, "\xA7Y"}, {100, "\xA7g"}, {0, "\xA7g"}};
	for (const auto& c : cases)
		EXPECT_EQ(CTerrainShareText::GetShareColour(CFixedPoint::FromRaw(c.raw)), c.colour) << c.raw;
}

// A wasteland shows its lines and nothing else while a game is played.
TEST_F(ProvinceMapTooltip, AWastelandEndsItsTooltipAfterItsLines)
{
	SelectArmy("Host", CFixedPoint(1), 1);
	Province(5)->GetTemplate()->SetImpassable(true);
	const CTooltipInfo tooltip = Province(5)->GetTooltip(0);
	EXPECT_NE(tooltip.text.find("\n\xA7YWasteland\xA7W"), std::string::npos) << tooltip.text;
	EXPECT_EQ(tooltip.description, "Nobody passes");
	EXPECT_EQ(tooltip.text.find("Supply limit"), std::string::npos);
}

// A click on land opens the province through the state; on sea or wasteland it empties the selection.
TEST_F(ProvinceMapTooltip, AClickOnLandOpensTheProvinceAndOnSeaClears)
{
	CMapSelection selection;
	selection.Select(Province(2));
	EXPECT_EQ(m_State.m_Opened, std::vector<int>{2});
	EXPECT_EQ(selection.GetCount(), 1);
	selection.Clear();
	Province(5)->GetTemplate()->SetImpassable(true);
	for (int province : {7, 5})
	{
		selection.Select(Province(province));
		EXPECT_TRUE(selection.IsEmpty()) << province;
	}
	EXPECT_EQ(m_State.m_Opened, std::vector<int>{2});
}

// The supply mode names the area's centre and how full its stores are, or that there is no source; the supply-area
// mode names the centre and the area's controller, and nothing without an area.
TEST_F(ProvinceMapTooltip, TheSupplyModesNameTheAreaOrItsAbsence)
{
	m_State.m_Mode = 9;
	const std::string alone = Text(1);
	EXPECT_EQ(alone.substr(alone.size() - std::string("No source").size()), "No source") << alone;
	m_State.m_Mode = 18;
	EXPECT_EQ(Text(1), Province(1)->GetName() + " (" + Tag(FRA).GetName() + ") - ( @FRA)") << "no area, no line";

	CArea area;
	area.AddProvince(Province(1));
	Province(1)->SetArea(&area);
	const std::string centre = Province(area.GetCentre())->GetName();
	EXPECT_NE(Text(1).find("\nSupply: " + centre + "\n" + Tag(FRA).GetName()), std::string::npos) << Text(1);
	m_State.m_Mode = 9;
	EXPECT_NE(Text(1).find("From " + centre + " at "), std::string::npos) << Text(1);
	Province(1)->SetArea(nullptr);
}

// The province-group mode says the province belongs to no city, with its neighbours in the description.
TEST_F(ProvinceMapTooltip, TheProvinceGroupModeListsTheNeighbours)
{
	m_State.m_Mode = 15;
	const CTooltipInfo tooltip = Province(1)->GetTooltip(0);
	EXPECT_NE(tooltip.text.find("\xA7W\nNo city"), std::string::npos) << tooltip.text;
	ASSERT_FALSE(Province(1)->GetTemplate()->GetAdjacencies().empty());
	const int neighbour = Province(1)->GetTemplate()->GetAdjacencies().front().neighbour;
	EXPECT_EQ(tooltip.description.rfind("Beside:\xA7W\n" + Province(neighbour)->GetName() + "\n", 0), 0u) << tooltip.description;
}

// An inland sea says so, with the galleys' dice bonus in the description.
TEST_F(ProvinceMapTooltip, AnInlandSeaNamesTheGalleysBonus)
{
	CTerrainCategory category("inland", 0);
	ReadInto(category, "inland_sea = yes\n");
	Province(7)->GetTemplate()->SetTerrainCategory(&category);
	const CTooltipInfo tooltip = Province(7)->GetTooltip(0);
	Province(7)->GetTemplate()->SetTerrainCategory(nullptr);
	EXPECT_NE(tooltip.text.find("\n\xA7YInland Sea\xA7!"), std::string::npos) << tooltip.text;
	EXPECT_EQ(tooltip.description, "Galleys \xA7G+2\xA7!");
}
