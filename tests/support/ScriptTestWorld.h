// A small world for the tests of scripts: countries, provinces with borders, a coalition and units, with
// short localised texts, and readers and writers of script text in memory.
#pragma once

#include "CapturedLog.h"

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/Coalition.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "rules/Settings.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextDatabase.h"
#include "script/TextLexer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A reader over script text, as a data file of that name.
inline std::unique_ptr<CScriptReader> ScriptTextReader(const std::string& text, const std::string& fileName = "test.txt")
{
	auto file = new CMemoryFile(new CByteBuffer(text.data(), text.size()), false, FILE_TEXT, true);
	file->SetName(fileName);
	return std::make_unique<CScriptReader>(new CTextLexer(file, true), "UNNAMED_SESSION", true);
}

// The text an object writes of its members.
inline std::string WrittenMembers(const CPersistent& object)
{
	CByteBuffer buffer;
	{
		CMemoryFile file(&buffer, true, FILE_TEXT, false);
		CScriptWriter writer(&file, false);
		object.WriteMembers(writer);
	}
	return std::string(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

// Countries "---", FRA, GBR, VAL, OST, REB and NAR (no provinces); provinces 0 to 8:
// 1 FRA capital, port on sea 7, borders 2, 3 (impassable) and 7; 2 FRA, cores FRA and VAL; 3 GBR capital;
// 4 VAL capital; 5 OST; 6 held by the rebels; 7 sea; 8 unowned land. FRA and GBR form a coalition.
class CScriptTestWorld : public ::testing::Test
{
protected:
	enum
	{
		FRA = 1,
		GBR,
		VAL,
		OST,
		REB,
		NAR
	};

	void SetUp() override
	{
		CSettings::GetInstance()->GetGui().SetLanguage(1);
		CTextDatabase::Create(Texts(), 1);
		CountryDatabase* countries = CountryDatabase::GetInstance();
		for (const char* letters : {"FRA", "GBR", "VAL", "OST", "REB", "NAR"})
			countries->AddCountry(letters);
		for (int id = 0; id <= 8; ++id)
		{
			m_Templates.push_back(std::make_unique<CProvinceTemplate>(id));
			m_Provinces.push_back(std::make_unique<CProvince>(id));
			m_Provinces.back()->SetTemplate(m_Templates.back().get());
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
		Country(REB)->GetOwnedProvinces().PushBack(6);
		Province(6)->SetController(Tag(REB));
		Core(FRA, 1);
		Core(FRA, 2);
		Core(VAL, 2);
		Country(FRA)->SetCapital(1);
		Country(GBR)->SetCapital(3);
		Country(VAL)->SetCapital(4);
		Country(FRA)->GetNeighbours().PushBack(Tag(GBR));
		Country(FRA)->GetNeighbours().PushBack(Tag(VAL));
		m_Templates[1]->AddAdjacency({0, 2, 0});
		m_Templates[1]->AddAdjacency({3, 3, 0});
		m_Templates[1]->AddAdjacency({0, 7, 0});
		m_Templates[1]->SetPortSeaZone(7);
		m_Coalition.AddMember(Tag(FRA));
		m_Coalition.AddMember(Tag(GBR));
		m_Coalition.Register();
	}

	void TearDown() override
	{
		CGameState::DestroyInstance();
		for (CCountry* country : CountryDatabase::GetInstance()->GetCountries())
			delete country;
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
			   "FRA;Frankmark;\nGBR;Brennish Crown;\nVAL;Valdoria;\nPROV1;Westreach;\nPROV2;Lowfield;\n"
			   "PROV4;Vale;\n";
	}

	static CCountryTag Tag(int index) { return CountryDatabase::GetInstance()->GetCountries()[index]->GetTag(); }
	static CCountry* Country(int index) { return CountryDatabase::GetInstance()->GetCountries()[index]; }
	CProvince* Province(int id) const { return m_Provinces[id].get(); }

	void Own(int country, int province)
	{
		Province(province)->SetOwner(Tag(country));
		Province(province)->SetController(Tag(country));
		Country(country)->GetOwnedProvinces().PushBack(province);
	}

	void Core(int country, int province)
	{
		Province(province)->GetCores().PushBack(Tag(country));
		Country(country)->GetCoreProvinces().PushBack(province);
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
