// What a province shows on the map: which unit stands for each display state, the models of forts, ports and
// constructions by graphical culture, the blockade marker and the floating texts of battles.
#include "ProvinceGraphicsWorld.h"

#include "graphics/RenderObject.h"
#include "map/MilitaryConstruction.h"
#include "military/Navy.h"

#include <string>
#include <vector>

namespace
{
class ProvinceGraphicsTest : public CProvinceGraphicsWorld
{
protected:
	static constexpr int LAND = 2;
	static constexpr int IDLE_SLOT = 7;

	std::string ModelName(CObjectType* type) const { return type != nullptr ? type->GetName() : std::string(); }
	int Culture(const char* name) const { return CGraphicalCultureTypeDatabase::GetInstance().GetByName(name)->GetId(); }
};
}

// Per display state the unit of the highest relation to the player stands for the rest, the first in the province
// on a tie; the strength shown sums the units of that relation only. An own idle army goes before an enemy's.
TEST_F(ProvinceGraphicsTest, ShowsTheHighestRelationAndTheFirstOnTies)
{
	struct SRaised
	{
		int country;
		bool selected;
	};
	struct
	{
		const char* name;
		std::vector<SRaised> units;
		int shown;
		int summed;
	} cases[] = {
		{"own over rebel", {{REB, false}, {FRA, false}}, 1, 1},
		{"own first", {{FRA, false}, {REB, false}}, 0, 1},
		{"enemy over neutral", {{GBR, false}, {REB, false}}, 1, 1},
		{"first of two neutrals", {{GBR, false}, {VAL, false}}, 0, 2},
		{"selected over own", {{FRA, false}, {FRA, true}}, 1, 1},
		{"own armies summed", {{REB, false}, {FRA, false}, {FRA, false}}, 1, 2},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::vector<CArmy*> armies;
		for (const SRaised& raised : c.units)
		{
			armies.push_back(RaiseArmy(raised.country, LAND));
			armies.back()->SetRegistered(raised.selected);
		}
		const CProvinceGraphics& graphics = Update(LAND);
		EXPECT_EQ(graphics.GetShownUnit(0), armies[static_cast<std::size_t>(c.shown)]);
		EXPECT_EQ(graphics.GetShownStrength(0), c.summed * armies[0]->GetTotalStrengthInt());
		EXPECT_EQ(SlotModel(LAND, IDLE_SLOT), "latingfx_infantry");
		for (CArmy* army : armies)
			Delete(army);
		Update(LAND);
		EXPECT_EQ(graphics.GetShownUnit(0), nullptr);
		EXPECT_EQ(m_Provinces[LAND]->GetSlotModel(IDLE_SLOT), nullptr);
	}
}

// A selected unit carries one selection marker, kept while it stays selected and gone in the frame it is not.
TEST_F(ProvinceGraphicsTest, ASelectedUnitCarriesOneMarker)
{
	CArmy* army = RaiseArmy(FRA, LAND);
	army->SetRegistered(true);
	Update(LAND);
	const std::vector<CProvinceGraphics::SUnitEntry>& entries = m_Provinces[LAND]->GetUnitEntries();
	ASSERT_EQ(entries.size(), 1u);
	const CRenderObject* marker = entries[0].object;
	EXPECT_EQ(entries[0].kind, 5);
	Update(LAND);
	ASSERT_EQ(entries.size(), 1u);
	EXPECT_EQ(entries[0].object, marker);
	army->SetRegistered(false);
	Update(LAND);
	EXPECT_TRUE(entries.empty());
}

// With the fog-of-war switch off, units stay visible in a fogged province, while buildings under construction stay
// hidden there.
TEST_F(ProvinceGraphicsTest, TheFogSwitchShowsUnitsButNotConstructions)
{
	RaiseArmy(FRA, LAND);
	Province(LAND)->AddConstruction(std::make_unique<CMilitaryConstruction>(CBrigadeDatabase::GetInstance()->GetBrigade("line"), CIdPair(), CIdPair()));
	struct
	{
		bool hide;
		bool fogOfWar;
		bool unit;
		bool construction;
	} cases[] = {{false, true, true, true}, {true, true, false, false}, {true, false, true, false}, {false, false, true, true}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "hide " << c.hide << " fog " << c.fogOfWar);
		Update(LAND, 0.0f, c.hide, c.fogOfWar);
		EXPECT_EQ(!SlotModel(LAND, IDLE_SLOT).empty(), c.unit);
		EXPECT_EQ(SlotModel(LAND, CProvinceGraphics::SLOT_BUILD_MILITARY), c.construction ? "Build_Military" : "");
		EXPECT_EQ(m_Provinces[LAND]->GetSlotModel(CProvinceGraphics::SLOT_BUILD_SHIP), nullptr);
	}
}

// A fort shows the model of its level in the owner's culture, a city's one level lower; a culture without its own
// fort of a level takes the western one, and levels beyond the models take the nearest.
TEST_F(ProvinceGraphicsTest, FortModelsFollowTheLevelAndTheCity)
{
	struct
	{
		int fortLevel;
		bool city;
		const char* model;
	} cases[] = {{0, false, ""}, {0, true, "westerngfx_fort_0"}, {1, true, "westerngfx_fort_0"}, {1, false, "latingfx_fort_1"},
		{6, true, "westerngfx_fort_3"}, {6, false, "westerngfx_fort_3"}};
	for (const auto& c : cases)
	{
		int level = 0;
		const bool shown = CProvinceGraphics::GetFortModelLevel(c.fortLevel, c.city, level);
		EXPECT_EQ(shown ? ModelName(m_Models->GetFortModel(Culture("latingfx"), level)) : std::string(), c.model)
			<< c.fortLevel << (c.city ? " city" : "");
	}
}

// The culture's models by name with their fallbacks: forts below 0 and above 3 take the nearest level, ports the
// generic one, every naval kind the ship; the default type has none.
TEST_F(ProvinceGraphicsTest, CultureModelsFallBackByName)
{
	const int latin = Culture("latingfx");
	EXPECT_EQ(m_Models->GetFortModel(latin, -1), m_Models->GetFortModel(latin, 0));
	EXPECT_EQ(m_Models->GetFortModel(latin, 7), m_Models->GetFortModel(latin, 3));
	EXPECT_EQ(ModelName(m_Models->GetFortModel(Culture("easterngfx"), 1)), "westerngfx_fort_1");
	EXPECT_EQ(ModelName(m_Models->GetPortModel(latin)), "building_port");
	EXPECT_EQ(ModelName(m_Models->GetPortModel(Culture("northerngfx"))), "northerngfx_building_port");
	for (int type = SUBUNIT_BIG_SHIP; type <= SUBUNIT_TRANSPORT; ++type)
		for (int part = 0; part < CGraphicalCultureModels::PART_COUNT; ++part)
			EXPECT_EQ(ModelName(m_Models->GetUnitModel(Culture("easterngfx"), type, part)), "ship") << type << " " << part;
	EXPECT_EQ(ModelName(m_Models->GetUnitModel(latin, SUBUNIT_CAVALRY, CGraphicalCultureModels::PART_BODY)), "latingfx_cavalry");
	EXPECT_EQ(m_Models->GetUnitModel(latin, SUBUNIT_CAVALRY, CGraphicalCultureModels::PART_HELMET), nullptr);
	EXPECT_EQ(m_Models->GetFortModel(0, 0), nullptr);
	EXPECT_EQ(m_Models->GetPortModel(0), nullptr);
	EXPECT_EQ(m_Models->GetUnitModel(latin, NUM_SUBUNIT_TYPES, 0), nullptr);
}

// The blockade marker stands while the port is blockaded and goes in the frame the blockade ends.
TEST_F(ProvinceGraphicsTest, ABlockadeEndingRemovesItsMarkerInTheSameFrame)
{
	CNavy* navy = RaiseNavy(REB);
	Province(1)->RecomputeBlockade();
	ASSERT_TRUE(Province(1)->IsBlockaded());
	Update(1);
	EXPECT_EQ(SlotModel(1, CProvinceGraphics::SLOT_BLOCKADE), "blockade");
	Delete(navy);
	Province(1)->RecomputeBlockade();
	Update(1);
	EXPECT_EQ(m_Provinces[1]->GetSlotModel(CProvinceGraphics::SLOT_BLOCKADE), nullptr);
}

// The port model of the owner's culture stands at the port slot of a province with a port, none without.
TEST_F(ProvinceGraphicsTest, APortShowsItsCulturesModel)
{
	m_Provinces[1]->UpdatePortModel(Frame(), *Province(1));
	EXPECT_EQ(SlotModel(1, CProvinceGraphics::SLOT_PORT), "building_port");
	m_Provinces[LAND]->UpdatePortModel(Frame(), *Province(LAND));
	EXPECT_EQ(m_Provinces[LAND]->GetSlotModel(CProvinceGraphics::SLOT_PORT), nullptr);
}

// A battle's losses float over the attacker's slot 9 and the defender's slot 10, 20 above them; an empty text and a
// fogged province show none, and a finished text is deleted.
TEST_F(ProvinceGraphicsTest, CombatLossTextsFloatOverSlotsNineAndTen)
{
	CProvinceGraphics& graphics = *m_Provinces[LAND];
	graphics.AddMapText(Frame(), *Province(LAND), "CombatLoss", CProvinceGraphics::SLOT_ATTACKER_TEXT, false, "-120");
	graphics.AddMapText(Frame(), *Province(LAND), "CombatLoss", CProvinceGraphics::SLOT_DEFENDER_TEXT, false, "-80");
	graphics.AddMapText(Frame(), *Province(LAND), "CombatLoss", CProvinceGraphics::SLOT_DEFENDER_TEXT, false, "");
	ASSERT_EQ(graphics.GetRunningTexts().size(), 2u);
	const int slots[2] = {CProvinceGraphics::SLOT_ATTACKER_TEXT, CProvinceGraphics::SLOT_DEFENDER_TEXT};
	for (int i = 0; i < 2; ++i)
	{
		const SMatrix& world = graphics.GetRunningTexts()[static_cast<std::size_t>(i)]->GetWorldMatrix();
		const SVector3& slot = graphics.GetSlotPosition(slots[i]);
		EXPECT_EQ(world.m[3][0], slot.x);
		EXPECT_EQ(world.m[3][1], slot.y + 20.0f);
		EXPECT_EQ(world.m[3][2], slot.z);
	}
	Province(LAND)->SetFogOfWar(true);
	graphics.AddMapText(Frame(), *Province(LAND), "CombatLoss", CProvinceGraphics::SLOT_ATTACKER_TEXT, false, "-5");
	EXPECT_EQ(graphics.GetRunningTexts().size(), 2u);
	Province(LAND)->SetFogOfWar(false);
	for (int frame = 0; frame < 1000 && !graphics.GetRunningTexts().empty(); ++frame)
		Update(LAND, 0.1f);
	EXPECT_TRUE(graphics.GetRunningTexts().empty());
}

// A waiting text starts once the texts before it have begun, one a frame.
TEST_F(ProvinceGraphicsTest, WaitingTextsStartOneAFrame)
{
	CProvinceGraphics& graphics = *m_Provinces[LAND];
	graphics.AddMapText(Frame(), *Province(LAND), "CombatLoss", CProvinceGraphics::SLOT_ATTACKER_TEXT, true, "first");
	graphics.AddMapText(Frame(), *Province(LAND), "CombatLoss", CProvinceGraphics::SLOT_ATTACKER_TEXT, true, "second");
	EXPECT_FALSE(graphics.GetWaitingTexts()[0]->IsShown());
	Update(LAND);
	EXPECT_EQ(graphics.GetWaitingTexts().size(), 1u);
	EXPECT_EQ(graphics.GetRunningTexts().size(), 1u);
	EXPECT_TRUE(graphics.GetRunningTexts()[0]->IsShown());
	Update(LAND);
	EXPECT_TRUE(graphics.GetWaitingTexts().empty());
}

// The display states in their order of tests, and the slot of each.
TEST_F(ProvinceGraphicsTest, DisplayStatesAndTheirSlots)
{
	CArmy* idle = RaiseArmy(FRA, LAND);
	EXPECT_EQ(CProvinceGraphics::GetUnitDisplayState(*idle), 0);
	idle->SetPath(Path({1}), true);
	EXPECT_EQ(CProvinceGraphics::GetUnitDisplayState(*idle), 1);
	CArmy* hidden = RaiseArmy(FRA, LAND);
	hidden->SetHidden(true);
	EXPECT_EQ(CProvinceGraphics::GetUnitDisplayState(*hidden), 4);
	CNavy* navy = Raise<CNavy>(FRA, 1, {"transports"}, "Port fleet");
	EXPECT_EQ(CProvinceGraphics::GetUnitDisplayState(*navy), 6);
	const int slots[][2] = {{0, 7}, {1, 8}, {2, 9}, {3, 10}, {4, 15}, {5, 11}, {6, 14}, {8, 16}, {7, 17}, {-1, 17}};
	for (const auto& s : slots)
		EXPECT_EQ(CProvinceGraphics::SlotForDisplayState(s[0]), s[1]) << s[0];
}
