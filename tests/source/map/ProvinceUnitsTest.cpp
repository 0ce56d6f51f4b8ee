#include "ProvinceWorld.h"

#include "core/LogChannels.h"
#include "gamestate/NullIdlerServices.h"
#include "map/MapSelection.h"
#include "map/Port.h"
#include "military/Army.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "rules/SubUnitTypeCounts.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
class ProvinceUnits : public CProvinceWorld
{
protected:
	void SetUp() override
	{
		CProvinceWorld::SetUp();
		CGameState::GetInstance()->SetPlayerTag(Tag(FRA));
	}

	void TearDown() override
	{
		CGameState::GetInstance()->SetIdler(nullptr);
		CProvinceWorld::TearDown();
	}

	// A named unit of a country.
	template <class T>
	T& Raise(int country, const char* name)
	{
		auto unit = std::make_unique<T>();
		unit->SetCountry(Tag(country));
		unit->SetName(name);
		T& raised = *unit;
		m_Units.push_back(std::move(unit));
		return raised;
	}

	static std::vector<std::string> Names(const CUnitList& units)
	{
		std::vector<std::string> names;
		for (const CUnit* unit : units)
			names.push_back(unit->GetName());
		return names;
	}

	using Names_t = std::vector<std::string>;
	std::vector<std::unique_ptr<CUnit>> m_Units;
	CNullIdlerServices m_Idler;
};
}

// The units stand in the order they came; the display lists the local player's first, the others after them in
// the order they came. A navy in a land province lies in the port, or, without one, stays listed with a line.
TEST_F(ProvinceUnits, ThePlayersUnitsAreShownFirst)
{
	CArmy& guard = Raise<CArmy>(GBR, "Guard");
	CArmy& host = Raise<CArmy>(FRA, "Host");
	CArmy& levy = Raise<CArmy>(VAL, "Levy");
	for (CUnit* unit : {static_cast<CUnit*>(&guard), static_cast<CUnit*>(&host), static_cast<CUnit*>(&levy)})
		Province(2)->AddUnit(unit);
	EXPECT_EQ(Names(Province(2)->GetUnits()), (Names_t{"Guard", "Host", "Levy"}));
	EXPECT_EQ(Names(Province(2)->GetDisplayUnits()), (Names_t{"Host", "Guard", "Levy"}));
	Province(2)->RemoveUnit(&host);
	EXPECT_EQ(Names(Province(2)->GetDisplayUnits()), (Names_t{"Guard", "Levy"}));

	CNavy& swift = Raise<CNavy>(FRA, "Swift");
	Province(2)->AddUnit(&swift);
	EXPECT_EQ(Names(Province(2)->GetDisplayUnits()), (Names_t{"Guard", "Levy", "Swift"}));
	EXPECT_EQ(m_Log.On(LOG_ERROR), (Names_t{"Impossible to place naval unit: Swift in land region:Lowfield\n"}));
	Province(1)->CreatePort(1);
	Province(1)->AddUnit(&swift);
	EXPECT_EQ(Names(Province(1)->GetPort()->GetShips()), Names_t{"Swift"});
	EXPECT_EQ(Names(Province(1)->GetUnits()), Names_t{"Swift"});
	Province(1)->RemoveUnit(&swift);
	EXPECT_TRUE(Province(1)->GetPort()->GetShips().IsEmpty());
	EXPECT_TRUE(Province(1)->GetUnits().IsEmpty());
	EXPECT_EQ(m_Log.On(LOG_ERROR).size(), 1u);
}

// The province panel asks for a country's armies: the first one, or with the filter the first one hiding in the
// fortress, and the regiments of all such armies.
TEST_F(ProvinceUnits, ACountrysArmiesAreFoundAndCountedWithOrWithoutTheFortressFilter)
{
	auto raise = [this](int country, const char* name, int regiments) -> CArmy& {
		CArmy& army = Raise<CArmy>(country, name);
		for (int i = 0; i < regiments; ++i)
		{
			auto* regiment = new CSubUnit();
			regiment->SetStrength(CFixedPoint(1));
			army.InsertSubUnits({regiment}, CUnit::FLANK_CENTRE);
		}
		Province(2)->AddUnit(&army);
		return army;
	};
	raise(GBR, "Guard", 5);
	CArmy& host = raise(FRA, "Host", 3);
	CArmy& hidden = raise(FRA, "Hidden", 2);
	hidden.SetHidden(true);
	raise(FRA, "Keep", 4).SetHideInFortress(true);
	EXPECT_EQ(Province(2)->GetUnitOf(Tag(FRA), false), &host);
	EXPECT_EQ(Province(2)->GetUnitOf(Tag(FRA), true), &hidden);
	EXPECT_EQ(Province(2)->GetUnitOf(Tag(VAL), false), nullptr);
	struct
	{
		bool filter;
		int regiments;
	} cases[] = {{false, 9}, {true, 6}};
	for (const auto& c : cases)
	{
		CSubUnitTypeCounts counts;
		Province(2)->SumUnitsOf(Tag(FRA), c.filter, counts);
		EXPECT_EQ(counts.GetTotal(), c.regiments) << c.filter;
	}
}

// An empty port cannot be selected and shows "PORT"; otherwise it shows its first ship and, clicked, selects the
// local player's ships in turn (the second first), never a foreign one while the player has ships there.
TEST_F(ProvinceUnits, APortSelectsThePlayersShipsInTurn)
{
	CGameState::GetInstance()->SetIdler(&m_Idler);
	Province(1)->CreatePort(1);
	CPort& port = *Province(1)->GetPort();
	EXPECT_FALSE(port.IsSourceValid());
	EXPECT_EQ(port.GetTooltip(0).text, "Port");
	EXPECT_EQ(port.GetName(), "Westreach");
	for (const auto& [country, name] : {std::pair{FRA, "First"}, std::pair{GBR, "Foreign"}, std::pair{FRA, "Second"}})
		Province(1)->AddUnit(&Raise<CNavy>(country, name));
	EXPECT_TRUE(port.IsSourceValid());
	EXPECT_EQ(port.GetTooltip(0).text, "First");

	CMapSelection selection;
	std::vector<std::string> picked;
	for (int click = 0; click < 3; ++click)
	{
		selection.Select(&port);
		ASSERT_EQ(selection.GetCount(), 1);
		EXPECT_FALSE(port.IsRegistered());
		picked.push_back(selection.GetHead()->m_Value->GetName());
		selection.Clear();
	}
	EXPECT_EQ(picked, (Names_t{"Second", "First", "Second"}));
}

// The crossings are the template's sea crossings, in border order, with the sea zone they pass.
TEST_F(ProvinceUnits, CrossingsAreTheSeaCrossingsOfTheTemplate)
{
	CAdjacency strait = Border(CAdjacency::KIND_SEA_CROSSING, 4);
	strait.through = SEA;
	Province(1)->GetTemplate()->AddAdjacency(strait);
	EXPECT_EQ(Province(1)->RebuildCrossings(), (std::vector<CProvince::SCrossing>{{4, SEA}}));
	EXPECT_TRUE(Province(2)->RebuildCrossings().empty());
}

// A scheduled decision is listed once per schedule and taken out by its name.
TEST_F(ProvinceUnits, HistoryDecisionsComeAndGo)
{
	Province(2)->AddHistoryDecision("found_the_guild");
	Province(2)->AddHistoryDecision("open_the_port");
	Province(2)->RemoveHistoryDecision("found_the_guild");
	Province(2)->RemoveHistoryDecision("unknown");
	EXPECT_EQ(Province(2)->GetHistoryDecisions(), Names_t{"open_the_port"});
}
