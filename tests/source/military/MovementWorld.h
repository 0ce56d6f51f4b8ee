// The military test world with a geography for marches: centres and priced borders, a single-play session whose
// idler records the news and map texts, the unit commands registered, and the defines of movement and supply set
// to plain values.
#pragma once

#include "MilitaryTestWorld.h"

#include "../gamestate/GameStateTestSupport.h"

#include "core/SynchedRandom.h"
#include "diplomacy/Relation.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "map/Adjacency.h"
#include "military/UnitCommands.h"

#include <memory>
#include <string>
#include <vector>

// Geography on top of the script world: 1 (FRA) - 2 (FRA) - 4 (VAL) - 5 (OST) - 8 (unowned) by land, 4 - 6 (rebels),
// sea 7 off the ports of 1 and 4 and open sea 9 beyond it, every border at cost 1. Centres lie 10 pixels apart along the road. FRA has
// military access to VAL and OST.
class CMovementWorld : public CMilitaryTestWorld
{
protected:
	void SetUp() override
	{
		CMilitaryTestWorld::SetUp();
		CTextDatabase::Create(Texts() + MilitaryTexts() + MovementTexts(), 1);
		CommandRegistryDeleteAll();
		RegisterUnitCommands();
		SetSynchedRandomSeed(0);
		ReseedSynchedRandom();
		CGameState* state = CGameState::GetInstance();
		state->SetIdler(&m_Idler);
		state->SetDate(CDate::FromString("1700.1.1"));
		state->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		const int centres[][2] = {{1, 1}, {10, 10}, {20, 10}, {10, 20}, {30, 10}, {40, 10}, {30, 20}, {15, 30}, {50, 10}};
		for (int id = 0; id <= 8; ++id)
			SetCentre(id, centres[id][0], centres[id][1]);
		Link(2, 1, CFixedPoint(1));
		Link(2, 4, CFixedPoint(1));
		Link(4, 5, CFixedPoint(1));
		Link(5, 8, CFixedPoint(1));
		Link(4, 6, CFixedPoint(1));
		Link(SEA, 1, CFixedPoint(1));
		Link(SEA, 4, CFixedPoint(1));
		// The open sea beyond the gulf.
		m_OpenSeaTemplate = std::make_unique<CProvinceTemplate>(OPEN_SEA, 0, false);
		m_OpenSea = std::make_unique<CProvince>(OPEN_SEA, m_OpenSeaTemplate.get());
		std::vector<CProvince*> provinces = state->GetProvinces();
		provinces.push_back(m_OpenSea.get());
		state->SetProvinces(provinces);
		SetCentre(OPEN_SEA, 15, 40);
		Link(SEA, OPEN_SEA, CFixedPoint(1));
		Province(4)->GetTemplate()->SetPortSeaZone(SEA);
		Province(4)->CreatePort(4);
		Province(SEA)->GetTemplate()->MarkCoastal();
		// FRA's armies may march through Valdoria and Ostmark.
		Country(FRA)->GetRelation(VAL)->SetMilitaryAccess(true);
		Country(FRA)->GetRelation(OST)->SetMilitaryAccess(true);
		NMilitary::MOVEMENT_SPEED_SCALE = CFixedPoint(1);
		NMilitary::MOVEMENT_RETREAT_BONUS = FIXED_0_5;
		NMilitary::UNLOAD_COST_FRIENDLY = CFixedPoint(3);
		NMilitary::UNLOAD_COST_ENEMY = CFixedPoint(6);
		NMilitary::DAILY_ATTRITION_MULTIPLIER = FIXED_0_1;
		NMilitary::DAYS_AT_SEA_ATTRITION_MULTIPLIER = FIXED_0_2;
		NMilitary::NAVAL_SUPPLY_RANGE = CFixedPoint(3);
		NMilitary::SUPPLY_BASE = CFixedPoint(2);
		NMilitary::SUPPLY_HOMECOEFF = CFixedPoint(1);
		NMilitary::SUPPLY_ALLIEDCOEFF = CFixedPoint(1);
		NMilitary::SUPPLY_CONTROLLEDCOEFF = CFixedPoint(1);
		NMilitary::DAILY_REINFORCE = FIXED_0_1;
		NMilitary::HALF_STRENGTH_FOREIGN_REINFORCE_MULTIPLIER = FIXED_0_5;
	}

	void TearDown() override
	{
		CMessageHandler::DestroyInstance();
		CMilitaryTestWorld::TearDown();
		m_OpenSea.reset();
		m_OpenSeaTemplate.reset();
		CommandRegistryDeleteAll();
	}

	static constexpr int OPEN_SEA = 9;

	CProvince* At(int id) const { return id == OPEN_SEA ? m_OpenSea.get() : Province(id); }

	static std::string MovementTexts()
	{
		return "ARMY;Army;\nNAVY;Navy;\nMESSAGE_HEAD_MARS;Marshal;\nMESSAGE_HEAD_ADM;Admiralty;\nPROV1;Westreach;\n"
			   "PROV7;Gulf;\nINTERCEPT_MAP_TEXT;Intercepted!;\nESTIMATE_ARIVAL;to $PROV$ on $DATE$;\n"
			   "LANDUNIT_ONMAP_TOOLTIP_MENCOUNT; ($INF$/$CAV$/$ART$;\n"
			   "LANDUNIT_ONMAP_TOOLTIP_TOTAL_MENCOUNT;All $INF$/$CAV$/$ART$;\nFLEET_ONMAP_TOOLTIP_TOTAL_COUNT;Fleet:;\n"
			   "FLEET_ONMAP_TOOLTIP_ONBOARD_TOTAL;aboard $COUNT$ of $MEN$;\nUNITHALTED_STRAIT;strait to $PROV$ held;\n"
			   "UNITHALTED_NO_SHIP;no ship to $PROV$;\nUNITHALTED_NO_ENTRY;no entry to $PROV$;\n"
			   "UNITREFUSED_NO_WAY;no way to $PROV$;\nUNITREFUSED_NO_ENTRY;may not enter $PROV$;\n"
			   "UNITREFUSED_NO_PORT;no port at $PROV$;\n";
	}

	// Reads the message types the unit news needs, shown in the message log.
	static void LoadMessageTypes()
	{
		auto types = ReaderOver("UNITARRIVED = { log = yes }\nUNITHALTED = { log = yes }\nUNITREFUSED = { log = yes }\n"
								"SHIPSUNK = { log = yes }\nDISBAND = { log = yes }\n",
			"messagetypes.txt");
		CMessageHandler::GetInstance()->ReadMessageTypes(*types);
	}

	// The types of the messages the log was given, in order.
	std::vector<std::string> LoggedTypes() const
	{
		std::vector<std::string> types;
		for (const auto& message : m_Idler.logEntries)
			types.push_back(message->GetType()->GetName());
		return types;
	}

	void SetCentre(int id, int x, int y)
	{
		CProvinceTemplate* provinceTemplate = At(id)->GetTemplate();
		provinceTemplate->ClearPixels();
		provinceTemplate->AddPixel(CPoint{x, y});
		provinceTemplate->ComputeCentre();
	}

	// A border both ways at the cost; a border the script world has drawn already must be the same.
	void Link(int a, int b, CFixedPoint cost, int kind = CAdjacency::KIND_ORDINARY, int through = 0)
	{
		for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}})
		{
			CAdjacency border = Border(kind, to, cost);
			border.through = through;
			CProvinceTemplate& provinceTemplate = *At(from)->GetTemplate();
			const int drawn = provinceTemplate.FindAdjacency(to);
			if (drawn < 0)
				provinceTemplate.AddAdjacency(border);
			else
				EXPECT_TRUE(IsSameBorder(provinceTemplate.GetAdjacency(drawn), border))
					<< "the border " << from << " - " << to << " is drawn already with another kind or cost";
		}
	}

	static bool IsSameBorder(const CAdjacency& drawn, const CAdjacency& declared)
	{
		return drawn.kind == declared.kind && drawn.through == declared.through && drawn.cost == declared.cost;
	}

	void DeclareWar(int first, int second)
	{
		StartWar(first, second);
		Country(first)->SetAtWar(true);
		Country(second)->SetAtWar(true);
	}

	// The local player leads the country.
	void PlayAs(int country)
	{
		CGameState::GetInstance()->SetPlayerTag(Tag(country));
		CGameState::GetInstance()->SetController(Tag(country), country, CGameState::CONTROLLER_LOCAL_PLAYER);
	}

	// The next draws of the synchronised stream, which is then put back where it was.
	static std::vector<int> NextDraws(int count)
	{
		const std::uint32_t drawn = GetSynchedRandomDrawCount();
		std::vector<int> draws;
		for (int i = 0; i < count; ++i)
			draws.push_back(GetSynchedRandom());
		SetSynchedRandomDrawCount(drawn);
		RestoreSynchedRandom();
		return draws;
	}

	// A unit's day as the country's pass runs it.
	static void PassDay(CUnit& unit) { unit.DailyUpdate(); }

	void RunCommands() { m_Session.Update(); }

	CSession m_Session{CGameInfo("single", "", 0, "game", 0, BASIC_TYPE_LOCAL)};
	CRecordingIdler m_Idler{&m_Session};

private:
	std::unique_ptr<CProvinceTemplate> m_OpenSeaTemplate;
	std::unique_ptr<CProvince> m_OpenSea;
};
