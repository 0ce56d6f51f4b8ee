// The message tests' world: a running single-play game with a recording main-loop state, three countries
// (Frankmark with its capital in province 3, the Brennish Crown with its capital in 5, Kessaly without one),
// provinces 0 to 6, the texts of a few message types, and types read from text.
#pragma once

#include "../rules/RulesTestSupport.h"
#include "GameStateTestSupport.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageType.h"
#include "gamestate/MessageValue.h"
#include "rules/Settings.h"
#include "script/TextDatabase.h"

#include <memory>
#include <string>
#include <vector>

// The names of the types, in their order.
inline std::vector<std::string> TypeNames(const std::vector<CMessageType*>& types)
{
	std::vector<std::string> names;
	for (const CMessageType* type : types)
		names.push_back(type->GetName());
	return names;
}

class CMessageTest : public CGameStateTest
{
protected:
	static constexpr int PROVINCE_COUNT = 7;

	void SetUp() override
	{
		CGameStateTest::SetUp();
		CSettings::GetInstance()->GetGui().SetLanguage(1);
		CTextDatabase::Create("January;January;\n"
							  "FRA;Frankmark;\n"
							  "GBR;Brennish Crown;\n"
							  "KES;Kessaly;\n"
							  "MY;My;\n"
							  "GLORY;Glory and honour;\n"
							  "NEWS_LOG;$COUNTRY$ hears of $EVENT$ in $PROV$.;\n"
							  "NEWS_MAP;$EVENT$!;\n"
							  "NEWS_SETUP;News of the realm;\n"
							  "BANKRUPT_LOG;$COUNTRY$ has gone bankrupt.;\n",
			1);
		auto countries = ReaderOver("FRA = { capital = 3 }\nGBR = { capital = 5 }\nKES = { }\n"
									"REB = { graphical_culture = latingfx }\n",
			"countries.txt");
		CountryDatabase::GetInstance()->Load(*countries);
		std::vector<CProvince*> provinces;
		for (int id = 0; id < PROVINCE_COUNT; ++id)
		{
			m_Provinces.push_back(std::make_unique<CProvince>(id));
			provinces.push_back(m_Provinces.back().get());
		}
		m_State->SetProvinces(provinces);
		m_State->SetDate(CDate(CDate::FromString("1805.1.1").GetHours() + 9));
		m_State->AddPlayer(CPlayerInfo("Anna", m_Session.GetOwnMachineId()));
		m_State->SetPlayerTag(Tag("FRA"));
		m_Handler = CMessageHandler::GetInstance();
	}

	void TearDown() override
	{
		CMessageHandler::DestroyInstance();
		CountryDatabase::DestroyInstance();
		SetTextDatabase(nullptr);
		CGameStateTest::TearDown();
	}

	static CCountryTag Tag(const char* letters) { return CountryDatabase::GetInstance()->FindTag(letters); }
	CProvince* Province(int id) const { return m_Provinces[static_cast<std::size_t>(id)].get(); }

	// Reads the types of the text as the types file of that name.
	void ReadTypes(const std::string& text, const std::string& fileName = "messagetypes.txt")
	{
		auto reader = ReaderOver(text, fileName);
		m_Handler->ReadMessageTypes(*reader);
	}

	// A message of the type about the two countries, with COUNTRY, EVENT and PROV as parameters.
	CMessageValue News(const std::string& type, const char* first = "FRA", CProvince* province = nullptr,
		const char* second = "---") const
	{
		CMessageParameterList parameters;
		parameters.Add("COUNTRY", "Frankmark");
		parameters.Add("EVENT", "GLORY");
		parameters.Add("PROV", "Calvaran");
		return CMessageValue(m_Handler->GetMessageType(type), parameters, Tag(first), 0, province, Tag(second), 0, "");
	}

	std::vector<std::unique_ptr<CProvince>> m_Provinces;
	CMessageHandler* m_Handler = nullptr;
};
