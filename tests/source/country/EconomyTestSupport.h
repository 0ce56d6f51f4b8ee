// The world of the economy, loan, modifier and ruler tests: a running game on 1.1.1700 with provinces 0 to 5,
// four countries (Frankmark and Brennish Crown under kings, Venmark a merchant republic with four-year terms,
// the rebels), static modifiers whose every source gives its own value, three cultures in two groups, and a main-loop
// state that records the messages the countries post. Frankmark is the local player's.
#pragma once

#include "CountryTestSupport.h"

#include "core/SynchedRandom.h"
#include "country/Loan.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageType.h"
#include "gamestate/MessageValue.h"
#include "gamestate/NullIdlerServices.h"
#include "map/Province.h"
#include "rules/Brigade.h"
#include "rules/CultureDatabase.h"
#include "rules/Defines.h"
#include "rules/ModifierDatabase.h"
#include "rules/SubUnitDatabase.h"
#include "rules/SubUnitType.h"
#include "rules/TriggeredModifierDatabase.h"
#include "script/IdRegistry.h"

#include <memory>
#include <string>
#include <vector>

// Each source of a country's modifier gives a key of its own, so that a test sees which sources were added.
inline const char* const kEconomyModifiers = "base_values = { diplomats = 0.2 land_morale = 1 max_war_exhaustion = 20 "
											 "casualty_trickleback = 0.1 global_manpower = 2 }\n"
											 "bankruptcy = { land_morale = -0.5 interest = 2 }\n"
											 "war = { global_revolt_risk = 1 }\n"
											 "peace = { global_revolt_risk = -1 }\n"
											 "war_exhaustion = { global_tax_modifier = -0.01 }\n"
											 "bank_loan = { interest = 1 }\n"
											 "cancelled_loan = { prestige = -0.2 }\n"
											 "very_easy_player = { naval_morale = 1 }\n"
											 "easy_player = { naval_morale = 2 }\n"
											 "hard_player = { naval_morale = 3 }\n"
											 "very_hard_player = { naval_morale = 4 }\n"
											 "very_easy_ai = { naval_morale = 10 }\n"
											 "easy_ai = { naval_morale = 20 }\n"
											 "hard_ai = { naval_morale = 30 }\n"
											 "very_hard_ai = { naval_morale = 40 }\n"
											 "land_dominant = { range = 1 }\n"
											 "naval_dominant = { range = 2 }\n"
											 "monarch_adm = { global_tax_modifier = 0.01 }\n"
											 "monarch_dip = { diplomatic_skill = 0.1 }\n"
											 "monarch_mil = { land_morale = 0.05 }\n"
											 "cheap_credit = { interest = -5 }\n"
											 "royal_wedding = { prestige = 1 }\n"
											 "defeatism = { max_war_exhaustion = -25 }\n"
											 "famine = { global_manpower = -10 }\n"
											 "good_harvest = { global_tax_modifier = 0.5 }\n"
											 "thrift = { build_cost = -0.25 }\n"
											 "extravagance = { build_cost = -1.5 }\n"
											 "recruiting_drive = { global_regiment_cost = 0.1 infantry_cost = 0.2 "
											 "global_regiment_recruit_speed = -0.5 infantry_build_time = -0.25 }\n";

inline const char* const kEconomyGovernments = "absolute_monarchy = { monarchy = yes diplomats = 0.2 }\n"
											   "merchant_republic = { republic = yes republican_name = yes duration = 4 "
											   "diplomats = 1 }\n";

// The message types the countries post, each logged.
inline const char* const kEconomyMessageTypes = "NEWMON = { log = yes }\nNEWMONOTHER = { log = yes }\n"
												"BANKRUPT = { log = yes }\nBANKRUPT_OTHER = { log = yes }\n"
												"COUNTRYMODEXP = { log = yes }\nLEADER_ARRIVED = { log = yes }\n"
												"TRIGMOD = { log = yes }\nTRIGMODLOST = { log = yes }\n";

inline const char* const kEconomyCultures = "western = { frankish valdorian }\ninsular = { brennish }\n";

// A fixed-point value written as a real number.
inline CFixedPoint Fixed(double value)
{
	return CFixedPoint::FromReal(static_cast<float>(value));
}

// Keeps the messages the message log is given.
class CMessageRecorder : public CNullIdlerServices
{
public:
	bool AddLogMessage(const CMessageValue& message) override
	{
		messages.push_back(message.Clone());
		return true;
	}
	// The types of the messages, in order.
	std::vector<std::string> Types() const
	{
		std::vector<std::string> types;
		for (const auto& message : messages)
			types.push_back(message->GetType()->GetName());
		return types;
	}
	std::vector<std::unique_ptr<CMessageValue>> messages;
};

class CEconomyTest : public ::testing::Test
{
protected:
	static constexpr int PROVINCE_COUNT = 6;

	void SetUp() override
	{
		CSettings::GetInstance()->GetGui().SetLanguage(1);
		CTextDatabase::Create("FRA;Frankmark;\nGBR;Brennish Crown;\nVEN;Venmark;\nMY;My;\n"
							  "absolute_monarchy_ruler;King;\nmerchant_republic_ruler;Doge;\n"
							  "LOCAL_LEADER;Regent;\nCURRENT_MONARCH;Current ruler;\n"
							  "MONARCH_HOW_KING;inherits;\nMONARCH_ACTION_KING;is crowned;\n"
							  "MONARCH_HOW_PRES;is elected;\nMONARCH_ACTION_PRES;takes office;\n"
							  "NEWMON_MOURN;Farewell $OLD$.;\nNEWMON_INFERIOR;Inferior;\nNEWMON_AVARAGE;Average;\n"
							  "NEWMON_SUPERIOR;Superior $MONARCHNAME$;\nNEWMON_GOODMIL;Soldier $MONARCHNAME$;\n"
							  "NEWMON_GOODADM;Steward $MONARCHNAME$;\nNEWMON_GOODDIP;Envoy $MONARCHNAME$;\n"
							  "LAND_MORALE;Land morale;\nMESSAGE_HEAD_GOV;The Treasury;\n"
							  "weariness;War weariness;\ndesc_weariness;The people tire of war.;\n",
			1);
		BuildModifierKeys();
		InitSubUnitTypeTables();
		InitIds(0, 1);
		SetSynchedRandomSeed(0);
		ReseedSynchedRandom();
		m_Defines = {NBase::BANKRUPCY_YEARS, NBase::BANKRUPCY_PRESTIGE_COST, NMilitary::BUILD_COST_DIVIDER_LAND_UNIT,
			NMilitary::BUILD_COST_DIVIDER_NAVAL_UNIT, NMilitary::LAND_MAINTENANCE_FACTOR, NMilitary::NAVAL_MAINTENANCE_FACTOR};
		NBase::BANKRUPCY_YEARS = 5;
		NBase::BANKRUPCY_PRESTIGE_COST = -50;
		NMilitary::BUILD_COST_DIVIDER_LAND_UNIT = CFixedPoint(2);
		NMilitary::BUILD_COST_DIVIDER_NAVAL_UNIT = CFixedPoint(3);
		NMilitary::LAND_MAINTENANCE_FACTOR = CFixedPoint::FromRaw(100);
		NMilitary::NAVAL_MAINTENANCE_FACTOR = CFixedPoint::FromRaw(150);

		auto modifiers = ReaderOver(kEconomyModifiers, "static_modifiers.txt");
		CModifierDatabase::GetInstance()->ReadFile(*modifiers);
		auto governments = ReaderOver(kEconomyGovernments, "governments.txt");
		GovernmentDatabase::GetInstance()->Load(*governments);
		auto ideas = ReaderOver(kIdeas, "ideas.txt");
		IdeaDatabase::GetInstance()->Load(*ideas);
		auto cultures = ReaderOver(kEconomyCultures, "cultures.txt");
		CultureDatabase::GetInstance()->Load(*cultures);
		LoadCountryDatabase("FRA = { government = absolute_monarchy graphical_culture = latingfx }\n"
							"GBR = { government = absolute_monarchy graphical_culture = latingfx }\n"
							"VEN = { government = merchant_republic graphical_culture = latingfx }\n"
							"REB = { graphical_culture = latingfx }\n");

		m_State = CGameState::GetInstance();
		std::vector<CProvince*> provinces;
		for (int id = 0; id < PROVINCE_COUNT; ++id)
		{
			m_Provinces.push_back(std::make_unique<CProvince>(id, nullptr));
			provinces.push_back(m_Provinces.back().get());
		}
		m_State->SetProvinces(provinces);
		m_State->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		m_State->SetDate(CDate::FromString("1700.1.1"));
		m_State->SetPlayerTag(Tag("FRA"));
		m_State->SetController(Tag("FRA"), Tag("FRA").GetIndex(), CGameState::CONTROLLER_LOCAL_PLAYER);
		m_State->SetGameRunning(true);
		m_State->SetIdler(&m_Recorder);
		auto types = ReaderOver(kEconomyMessageTypes, "messagetypes.txt");
		CMessageHandler::GetInstance()->ReadMessageTypes(*types);
	}

	void TearDown() override
	{
		CMessageHandler::DestroyInstance();
		CTriggeredModifierDatabase::DestroyInstance();
		CSubUnitDatabase::DestroyInstance();
		CModifierDatabase::DestroyInstance();
		DestroyCountryWorld();
		m_Provinces.clear();
		CultureDatabase::DestroyInstance();
		ShutdownIds();
		NBase::BANKRUPCY_YEARS = m_Defines.bankruptcyYears;
		NBase::BANKRUPCY_PRESTIGE_COST = m_Defines.bankruptcyPrestigeCost;
		NMilitary::BUILD_COST_DIVIDER_LAND_UNIT = m_Defines.landDivider;
		NMilitary::BUILD_COST_DIVIDER_NAVAL_UNIT = m_Defines.navalDivider;
		NMilitary::LAND_MAINTENANCE_FACTOR = m_Defines.landMaintenance;
		NMilitary::NAVAL_MAINTENANCE_FACTOR = m_Defines.navalMaintenance;
	}

	static CCountryTag Tag(const char* letters) { return CountryDatabase::GetInstance()->FindTag(letters); }
	static CCountry& Country(const char* letters) { return *Tag(letters).GetCountry(); }
	static const CCulture* Culture(const char* name) { return CultureDatabase::GetInstance()->GetCulture(name); }
	CProvince& Province(int id) { return *m_Provinces[static_cast<std::size_t>(id)]; }

	// The province belongs to the owner and is held by the controller.
	void Own(const char* owner, int id, const char* controller = nullptr)
	{
		Province(id).SetOwner(Tag(owner), CDate::InitNull(), false, true, false);
		Province(id).SetController(Tag(controller != nullptr ? controller : owner), CDate::InitNull(), false);
		Country(owner).AddOwnedProvince(id);
	}

	// Reads the statements into the province as its saved block gives them.
	void ReadProvince(int id, const std::string& text)
	{
		auto reader = ReaderOver(text + "\n}", "save.txt");
		Province(id).Read(*reader);
	}

	// Gives the province the value under the key, in place of the one the test gave before: each province takes
	// an event modifier of its own for good, which the test fills, and the province's sum is rebuilt.
	void SetProvinceValue(int id, int key, double value)
	{
		const std::string name = "test_province_" + std::to_string(id);
		CModifierDatabase& modifiers = *CModifierDatabase::GetInstance();
		if (modifiers.GetModifier(name) == nullptr)
		{
			auto reader = ReaderOver(name + " = { }\n", "event_modifiers.txt");
			modifiers.ReadFile(*reader);
		}
		CNamedModifier& modifier = *modifiers.GetModifier(name);
		modifier.SetValue(key, Fixed(value));
		modifier.MarkNotEmpty();
		if (Province(id).HasModifier(modifier))
			Province(id).UpdateModifiers();
		else
			Province(id).AddProvinceModifier(name, -1);
	}

	// A loan of the lender of that amount and interest, falling due after the months.
	static std::unique_ptr<CLoan> Loan(const char* lender, int amount, int interest = 4, int months = CLoan::BANK_LOAN_MONTHS)
	{
		return std::make_unique<CLoan>(Tag(lender), CIdPair(), CFixedPoint(interest), amount, months, false);
	}

	void SetDate(const char* date) { m_State->SetDate(CDate::FromString(date)); }

	// The value of a parameter of the last message.
	std::string LastParameter(const char* key) const { return m_Recorder.messages.back()->GetParameters().GetValue(key); }

	// The defines the tests set, as they were before.
	struct SDefines
	{
		int bankruptcyYears;
		int bankruptcyPrestigeCost;
		CFixedPoint landDivider;
		CFixedPoint navalDivider;
		CFixedPoint landMaintenance;
		CFixedPoint navalMaintenance;
	};

	SDefines m_Defines{};
	CGameState* m_State = nullptr;
	CMessageRecorder m_Recorder;
	std::vector<std::unique_ptr<CProvince>> m_Provinces;
};
