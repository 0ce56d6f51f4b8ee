// Helpers of the country tests: a localisation table of known texts, the modifier keys, the country, government and
// idea databases read from text, the text an object writes, and everything deleted again when a test ends.
#pragma once

#include "../rules/RulesTestSupport.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/GovernmentDatabase.h"
#include "country/IdeaDatabase.h"
#include "rules/GraphicalCultureTypeDatabase.h"
#include "gamestate/GameState.h"
#include "rules/Settings.h"
#include "script/TextDatabase.h"

#include <gtest/gtest.h>

#include <string>

// A small world: two governments, two idea groups and the texts their tooltips and messages use.
inline const char* const kGovernments = "absolute_monarchy = {\n"
										"\tmonarchy = yes\n"
										"\tadm_efficiency = 0.5\n"
										"\tallowed_conversion = { merchant_republic = 1 absolute_monarchy = 0.5 }\n"
										"\tglobal_tax_modifier = 0.1\n"
										"}\n"
										"merchant_republic = {\n"
										"\trepublic = yes\n"
										"\trepublican_name = yes\n"
										"\tmercantile_diplomacy = yes\n"
										"\tduration = 4\n"
										"\tvalid_for_new_country = no\n"
										"\tallowed_conversion = { absolute_monarchy = 1 }\n"
										"}\n";

inline const char* const kIdeas = "land_ideas = {\n"
								  "\tgrand_battery = { artillery_attack = 0.1 }\n"
								  "\tforced_marches = { may_force_march = yes }\n"
								  "}\n"
								  "naval_ideas = {\n"
								  "\ttrigger = { war = yes }\n"
								  "\tnaval_dockyards = { sea_repair = yes pontoneers = yes ai_chance = { factor = 2 } }\n"
								  "\tpress_gangs = { sea_repair = no }\n"
								  "\tline_of_battle = { }\n"
								  "}\n";

// The text an object writes of its members.
inline std::string WrittenMembers(const CPersistent& object)
{
	CMemoryWriter memory;
	object.WriteMembers(memory.Writer());
	return memory.Bytes();
}

// The graphical culture types of the sample world, which the test countries name.
inline void LoadGraphicalCultureTypes(const std::string& text = "westerngfx latingfx northerngfx easterngfx\n")
{
	auto reader = ReaderOver(text, "graphicalculturetype.txt");
	CGraphicalCultureTypeDatabase::GetInstance().Load(*reader);
}

// Builds the country database from the text, read as "countries.txt", after the sample world's graphical culture
// types; the text names the rebels "REB".
inline CountryDatabase& LoadCountryDatabase(const std::string& text)
{
	LoadGraphicalCultureTypes();
	auto reader = ReaderOver(text, "countries.txt");
	CountryDatabase::GetInstance()->Load(*reader);
	return *CountryDatabase::GetInstance();
}

// Deletes the country, idea and government databases, the game state, the modifier keys and the localisation.
inline void DestroyCountryWorld()
{
	CountryDatabase::DestroyInstance();
	IdeaDatabase::DestroyInstance();
	GovernmentDatabase::DestroyInstance();
	CGameState::DestroyInstance();
	DestroyModifierKeys();
	SetTextDatabase(nullptr);
}

class CCountryTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		CSettings::GetInstance()->GetGui().SetLanguage(1);
		CTextDatabase::Create("FRA;Frankmark;\n"
							  "FRA_ADJ;Frankish;\n"
							  "GBR;Brennish Crown;\n"
							  "MY;My;\n"
							  "absolute_monarchy;Absolute Monarchy;\n"
							  "absolute_monarchy_ruler;King;\n"
							  "absolute_monarchy_ruler_female;Queen;\n"
							  "absolute_monarchy_ruler_vassal;Duke;\n"
							  "merchant_republic;Merchant Republic;\n"
							  "merchant_republic_ruler;Doge;\n"
							  "merchant_republic_vassal;Free City;\n"
							  "TERM_DURATION;Term of $YEARS$ years;\n"
							  "TERM_FOR_LIFE;For life;\n"
							  "MERCANTILE_DIPLO;Mercantile;\n"
							  "ADM_EFF_EFFECT;Efficiency;\n"
							  "MAY_SEA_REPAIR;Sea repair;\n"
							  "MAY_PONTONEERS;Pontoneers;\n"
							  "land_ideas;Land Ideas;\n"
							  "grand_battery;Grand Battery;\n",
			1);
		BuildModifierKeys();
	}

	void TearDown() override { DestroyCountryWorld(); }

	static void LoadGovernments(const std::string& text = kGovernments)
	{
		auto reader = ReaderOver(text, "governments.txt");
		GovernmentDatabase::GetInstance()->Load(*reader);
	}

	static void LoadIdeas(const std::string& text = kIdeas)
	{
		auto reader = ReaderOver(text, "ideas.txt");
		IdeaDatabase::GetInstance()->Load(*reader);
	}

	// The countries of the text followed by the rebels.
	static CountryDatabase& LoadCountries(const std::string& text)
	{
		return LoadCountryDatabase(text + "\nREB = { graphical_culture = latingfx }\n");
	}

	static CCountry& Country(const char* tag) { return *CountryDatabase::GetInstance()->FindTag(tag).GetCountry(); }
};
