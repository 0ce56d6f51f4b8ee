// The event tests' world: the effect world with its countries in the game, ids registered, the game's commands
// and a single-play session (machine 1) that runs what is posted, message types that reach the log, and events,
// decisions and on-actions read from text.
#pragma once

#include "EffectTestSupport.h"

#include "ai/AIController.h"
#include "country/CountryDatabase.h"
#include "effects/DecisionDatabase.h"
#include "effects/Event.h"
#include "effects/EventManager.h"
#include "effects/EventWindow.h"
#include "gamestate/GameCommands.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageType.h"
#include "gamestate/MessageValue.h"
#include "gamestate/NullIdlerServices.h"
#include "network/CommandRegistry.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "rules/OnActionDatabase.h"
#include "rules/RebelTypeDatabase.h"
#include "script/IdRegistry.h"

#include <memory>
#include <string>
#include <vector>

// Keeps the messages of the log and the event windows the game opens; its clock is set by the tests.
class CEventIdler : public CNullIdlerServices
{
public:
	using CNullIdlerServices::CNullIdlerServices;
	bool AddLogMessage(const CMessageValue& message) override
	{
		types.push_back(message.GetType()->GetName());
		parameters.push_back(message.GetParameters());
		return true;
	}
	void AddEventWindow(std::unique_ptr<CEventWindow> window) override { windows.push_back(std::move(window)); }
	bool HasEventWindow(const CEvent& event) const override
	{
		for (const auto& window : windows)
		{
			if (&window->GetEvent() == &event)
				return true;
		}
		return false;
	}
	float GetClockSeconds() const override { return clock; }

	// The value of the parameter of the last message; empty when it has none.
	std::string LastParameter(const std::string& key) const
	{
		return parameters.empty() ? std::string() : parameters.back().GetValue(key);
	}

	std::vector<std::string> types;
	std::vector<CMessageParameterList> parameters;
	std::vector<std::unique_ptr<CEventWindow>> windows;
	float clock = 0.0f;
};

class CEventWorld : public CEffectWorld
{
protected:
	void SetUp() override
	{
		CEffectWorld::SetUp();
		InitIds(0, 1);
		CGameState* state = CGameState::GetInstance();
		state->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		CTextDatabase::Create(Texts() + ProvinceTexts() + EffectTexts() + EventTexts(), 1);
		CommandRegistryDeleteAll();
		RegisterGameCommands();
		auto types = ReaderOver("EVENTHAPPENUS = { log = yes }\nEVENTHAPPENOTHER = { log = yes }\n"
								"EVENTHAPPENOTHEROPTION = { log = yes }\nMAJOREVENTHAPPENOTHER = { log = yes }\n"
								"MAJOREVENTHAPPENOTHEROPTION = { log = yes }\nDECISIONUS = { log = yes }\n"
								"DECISIONOTHER = { log = yes }\nPROVDECISIONUS = { log = yes }\nPROVDECISIONOTHER = { log = yes }\n"
								"EVENTLAPSED = { log = yes }\n",
			"messagetypes.txt");
		CMessageHandler::GetInstance()->ReadMessageTypes(*types);
		state->SetIdler(&m_Idler);
	}

	void TearDown() override
	{
		for (CCountry* country : CGameState::GetInstance()->GetCountries())
			country->SetAIController(nullptr);
		m_Idler.windows.clear();
		CGameState::GetInstance()->SetIdler(nullptr);
		CEventManager::DestroyInstance();
		CDecisionDatabase::DestroyInstance();
		CRebelTypeDatabase::DestroyInstance();
		COnActionDatabase::DestroyInstance();
		CMessageHandler::DestroyInstance();
		CommandRegistryDeleteAll();
		CEffectWorld::TearDown();
	}

	static std::string EventTexts()
	{
		return "EVT_TITLE;A $COUNTRY$ event in $YEAR$;\nEVT_DESC;Something happens;\nOPT_A;First;\nOPT_B;Second;\n"
			   "SPAWN_EVENT;Leads to $WHICH$;\nDEFINE_RULER_EFFECT;$NAME$ $ADM$/$MIL$/$DIP$;\nLOCAL_LEADER;Local Lord;\n"
			   "OUR_RULER;our ruler;\nTHEIR_RULER;their ruler;\nMON_TEXT;$MONARCH$;\nFROM_TEXT;$FROMCOUNTRY$;\n"
			   "YEAR_TEXT;$YEAR$;\nREB_TEXT;[$LIKELYREBELS$];\nCITY_TEXT;$PROVINCECAPITAL$|$CAPITAL_CITY$;\npeasants_title;Peasant Mob;\ndecide_title;Decide for $COUNTRY$;\ndecide_desc;A decision;\n";
	}

	// Reads the text as an event file.
	static void ReadEvents(const std::string& text)
	{
		auto reader = ReaderOver(text, "events/test.txt");
		CEventManager::GetInstance()->ReadFile(*reader);
	}

	static void ReadDecisions(const std::string& text)
	{
		auto reader = ReaderOver(text, "decisions/test.txt");
		CDecisionDatabase::GetInstance()->ReadFile(*reader);
	}

	static CEvent& Event(int id) { return *CEvent::Find(id); }

	// The choice a firing of the event in the scope awaits, as every machine notes it when the event fires.
	static void AwaitChoice(CEvent& event, const CScriptScope& scope)
	{
		CEventManager::GetInstance()->AddAwaitedChoice(event, scope, CGameState::GetInstance()->GetDate());
	}

	// The computer leads the country on this machine.
	void GiveToComputer(int country)
	{
		m_Controllers.push_back(std::make_unique<CAIController>(Tag(country)));
		Country(country)->SetAIController(m_Controllers.back().get());
	}

	// Runs what was posted.
	void RunPosted() { m_Session.Update(); }

	bool HasFlag(int country, const char* flag) const { return Country(country)->GetFlags().HasFlag(flag); }

	CSession m_Session{CGameInfo("single", "", 0, "game", 0, BASIC_TYPE_LOCAL)};
	CEventIdler m_Idler{&m_Session};
	std::vector<std::unique_ptr<CAIController>> m_Controllers;
};
