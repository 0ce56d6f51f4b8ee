// A small world for the tests of scripts: countries, provinces with borders, a coalition and units, with
// short localised texts.
#pragma once

#include "../source/country/CountryTestSupport.h"

#include "diplomacy/Coalition.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "rules/Settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Countries "---", FRA, GBR, VAL, OST, REB and NAR (no provinces); provinces 0 to 8:
// 1 FRA capital, a city named Port Wester, port on sea 7, borders 2, 3 (impassable) and 7 at cost 1; 2 FRA, cores
// FRA and VAL; 3 GBR capital;
// 4 VAL capital; 5 OST; 6 held by the rebels; 7 sea; 8 unowned land. FRA and GBR form a coalition.
class CScriptTestWorld : public ::testing::Test
{
public:
	// Public: fixtures name them as template arguments of their bases.
	enum
	{
		FRA = 1,
		GBR,
		VAL,
		OST,
		REB,
		NAR
	};

protected:
	// The one sea province.
	static constexpr int SEA = 7;

	void SetUp() override
	{
		CSettings::GetInstance()->GetGui().SetLanguage(1);
		CTextDatabase::Create(Texts(), 1);
		std::string countries;
		for (const char* letters : {"FRA", "GBR", "VAL", "OST", "REB", "NAR"})
			countries += std::string(letters) + " = { graphical_culture = latingfx }\n";
		LoadCountryDatabase(countries);
		for (int id = 0; id <= 8; ++id)
		{
			m_Templates.push_back(std::make_unique<CProvinceTemplate>(id, 0, id != SEA));
			m_Provinces.push_back(std::make_unique<CProvince>(id, m_Templates.back().get()));
		}
		std::vector<CProvince*> provinces;
		for (const auto& province : m_Provinces)
			provinces.push_back(province.get());
		CGameState::GetInstance()->SetProvinces(provinces);

		Own(FRA, 1);
		Own(FRA, 2);
		Own(GBR, 3);
		Own(VAL, 4);
		Own(OST, 5);
		Country(REB)->AddOwnedProvince(6);
		Province(6)->SetController(Tag(REB), CDate::InitNull(), false);
		Core(FRA, 1);
		Core(FRA, 2);
		Core(VAL, 2);
		Country(FRA)->SetCapital(1);
		Country(GBR)->SetCapital(3);
		Country(VAL)->SetCapital(4);
		Country(FRA)->AddNeighbour(Tag(GBR));
		Country(FRA)->AddNeighbour(Tag(VAL));
		m_Templates[1]->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, 2, CFixedPoint(1)));
		m_Templates[1]->AddAdjacency(Border(CAdjacency::KIND_IMPASSABLE, 3, CFixedPoint(1)));
		m_Templates[1]->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, SEA, CFixedPoint(1)));
		m_Templates[1]->SetPortSeaZone(SEA);
		// Start-up gives a port to every province whose template has a port sea zone.
		Province(1)->CreatePort(1);
		m_Coalition.AddMember(Tag(FRA));
		m_Coalition.AddMember(Tag(GBR));
		m_Coalition.Register();
	}

	void TearDown() override
	{
		CGameState::DestroyInstance();
		CountryDatabase::DestroyInstance();
		SetTextDatabase(nullptr);
	}

	// The localised texts the tests compare with.
	static std::string Texts()
	{
		return "AND_TRIGGER_STARTS;All of;\nOR_TRIGGER_STARTS;One of;\nALWAYS_TRUE;Always;\nALWAYS_FALSE;Never;\n"
			   "IS;Is ;\nIS_NOT;Is not ;\nPROVINCE_IS;Province is ;\nPROVINCE_IS_NOT;Province is not ;\n"
			   "ANY_PROVINCE_STARTS;Any province;\nNEIGHBOR_PROVINCE_STARTS;Any neighbour;\n"
			   "RIVAL_COUNTRY_STARTS;Any rival;\nTRIGGER_OWNER;The owner;\nTRIGGER_ALLY;An ally;\n"
			   "FRA;Frankmark;\nGBR;Brennish Crown;\nVAL;Valdoria;\nPROV1;Westreach;\nPROV1_CITY;Port Wester;\nPROV2;Lowfield;\n"
			   "PROV4;Vale;\nsouthern_vales;Southern Vales;\n"
			   "ATWAR;At war;\nATPEACE;At peace;\nIS_BANKRUPT;Bankrupt;\nIS_NOT_BANKRUPT;Solvent;\n"
			   "HAVE_PRESTIGE_MORE_THAN;Prestige at least ;\nHAVE_PRESTIGE_LESS_THAN;Prestige below ;\n"
			   "WAR_EXHAUSTION_MORE_THAN;Weariness at least ;\nWAR_EXHAUSTION_LESS_THAN;Weariness below ;\n";
	}

	static CCountryTag Tag(int index) { return CountryDatabase::GetInstance()->GetCountries()[index]->GetTag(); }
	static CCountry* Country(int index) { return CountryDatabase::GetInstance()->GetCountries()[index]; }
	CProvince* Province(int id) const { return m_Provinces[id].get(); }

	void Own(int country, int province)
	{
		Province(province)->SetOwner(Tag(country), CDate::InitNull(), false, true, false);
	}

	void Core(int country, int province)
	{
		Province(province)->AddCore(Tag(country), false);
	}

	static CAdjacency Border(int kind, int neighbour, CFixedPoint cost = CFixedPoint())
	{
		CAdjacency border;
		border.kind = kind;
		border.neighbour = neighbour;
		border.cost = cost;
		return border;
	}

	// Moves a scope to a country (0 for none) and a province.
	static void Place(CScriptScope& scope, int country, int province)
	{
		scope.SetCountry(country == 0 ? CCountryTag() : Tag(country));
		scope.SetProvinceId(province);
	}

	CCapturedLog m_Log;
	CCoalition m_Coalition;

private:
	std::vector<std::unique_ptr<CProvinceTemplate>> m_Templates;
	std::vector<std::unique_ptr<CProvince>> m_Provinces;
};
