// The small script world set up for diplomacy: every country with diplomats, land for all but the rebels, neutral
// relations, the news the game posts recorded, and a local session that runs commands as every machine does.
#pragma once

#include "NewsRecorder.h"
#include "ScriptTestWorld.h"

#include "diplomacy/Diplomacy.h"
#include "diplomacy/DiplomaticAction.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/GuaranteeAgreement.h"
#include "diplomacy/Relation.h"
#include "diplomacy/VassalAgreement.h"
#include "gamestate/GameCommands.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageType.h"
#include "gamestate/MessageValue.h"
#include "gamestate/NullIdlerServices.h"
#include "network/CommandRegistry.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "rules/Defines.h"

#include <functional>
#include <string>
#include <vector>

// Fixture for tests that send diplomatic actions. An action goes through Send into the session as
// a command, the session's update runs it, and the news it causes ends in m_Idler. SetUp changes
// process-wide state (the registry, message types, idler and defines), so TearDown undoes it
// before handing over to the base.
class CDiplomacyTestWorld : public CScriptTestWorld
{
protected:
	void SetUp() override
	{
		CScriptTestWorld::SetUp();
		// The base class brings this coalition; it is taken out so that tests start without one.
		m_Coalition.Unregister();
		// An action towards a country without land makes no valid command, so NAR needs a province
		// to be a usable target.
		Own(NAR, 8);
		CommandRegistryDeleteAll();
		RegisterGameCommands();
		// Builds one script line per key, such as "WEDECLWAR = { log = yes }", and feeds the text
		// to the normal message type reader.
		std::string types;
		for (const char* type : NewsTypes())
			types += std::string(type) + " = { log = yes }\n";
		CMessageHandler::GetInstance()->ReadMessageTypes(*ReaderOver(types, "messagetypes.txt"));
		State()->SetIdler(&m_Idler);
		State()->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		State()->SetDate(Day("1700.1.10"));
		// The inner loop covers ordered pairs, a country with itself included, so both directions
		// start at zero.
		for (int country : {FRA, GBR, VAL, OST, NAR})
		{
			Country(country)->AddEnvoys(0, CFixedPoint(3));
			State()->SetController(Tag(country), country, CGameState::CONTROLLER_AI);
			for (int other : {FRA, GBR, VAL, OST, NAR})
				Country(country)->GetRelation(other)->SetValue(CFixedPoint());
		}
		// Has to follow the loop, which made FRA computer-run like the others.
		State()->SetController(Tag(FRA), FRA, CGameState::CONTROLLER_LOCAL_PLAYER);
		State()->SetPlayerTag(Tag(FRA));
		Define(NDiplomacy::RELATION_MIN, CFixedPoint(-200));
		Define(NDiplomacy::RELATION_MAX, CFixedPoint(200));
		Define(NDiplomacy::TRUST_MAX, 100);
		Define(NDiplomacy::TRUCE_MONTHS, 60);
	}
	void TearDown() override
	{
		// Runs backwards so that a define set twice ends at its first value: -200 set here, then
		// -100 by a test, restores -200 first and the original last.
		for (auto restore = m_Restores.rbegin(); restore != m_Restores.rend(); ++restore)
			(*restore)();
		// The state holds a bare pointer to a member of this fixture, which is destroyed after
		// TearDown.
		State()->SetIdler(nullptr);
		CommandRegistryDeleteAll();
		CMessageHandler::DestroyInstance();
		CScriptTestWorld::TearDown();
	}

	static std::vector<const char*> NewsTypes()
	{
		return {"WEDECLWAR", "DECLWAR", "DECLWAROTHER", "MILALLHONOUR", "WEMILALLHONOUR", "ENEMYMILALLHONOUR",
			"OTHERMILALLHONOUR", "MILALLDISHONOUR", "WEMILALLDISHONOUR", "OTHERMILALLDISHONOUR",
			"COALITION_CREATE_WE_LEADER", "COALITION_CREATE_WE_TARGET", "COALITION_CREATE_OTHER",
			"COALITION_DISBAND_WE_LEADER", "COALITION_DISBAND_WE_MEMBER", "COALITION_DISBAND_WE_TARGET",
			"COALITION_DISBAND_OTHER", "MILALLACCEPT", "MILALLJOINACCEPT", "MILALLWEACCEPT", "MILALLJOINWEACCEPT",
			"MILLALLINVACCEPTOTHER", "MILALLJOINREJECT", "MILALLREJECT", "MILALLJOINWEREJECT", "MILALLWEREJECT",
			"MILLALLJOINREJECTOTHER", "COALITION_WE_KICK", "MILALLWEBAN", "COALITION_WE_KICKED", "MILALLBAN",
			"MILALLBANOTHER"};
	}

	static CGameState* State() { return CGameState::GetInstance(); }
	static CDate Day(const char* text) { return CDate::FromString(text); }
	static CRelation* RelationOf(int from, int to) { return Country(from)->GetRelation(to); }

	// Posts the action's command and runs it as every machine does.
	void Send(CDiplomaticAction& action)
	{
		// The command is given up to the session as a raw pointer; it runs in the update that
		// follows, not on posting.
		m_Session.PostCommand(action.MakeCommand().release());
		m_Session.Update();
	}
	// The answer to a request, run through the session.
	void Answer(const CDiplomaticAction& request, int answer)
	{
		// The answer is set on a copy, so the caller's request stays unanswered and the terms of
		// both remain equal.
		std::unique_ptr<CDiplomaticAction> reply = request.Clone();
		reply->SetAnswer(answer);
		Send(*reply);
	}

	// Puts the bond in place directly, with no command and no diplomat spent. The agreement is
	// initialised before it is added, and applied last; nothing here deletes it.
	static void MakeVassalBond(int overlord, int vassal)
	{
		auto* agreement = new CVassalAgreement();
		agreement->Init(Tag(overlord), Tag(vassal), State()->GetDate());
		State()->GetDiplomacy().AddAgreement(agreement, true);
		agreement->Apply();
	}
	// Same direct route as MakeVassalBond; the guaranteeing country comes first.
	static void Guarantee(int guarantor, int guaranteed)
	{
		auto* agreement = new CGuaranteeAgreement();
		agreement->Init(Tag(guarantor), Tag(guaranteed), State()->GetDate());
		State()->GetDiplomacy().AddAgreement(agreement, true);
		agreement->Apply();
	}
	// The pending actions of that kind queued with the country.
	static int CountPending(int country, int type)
	{
		int count = 0;
		for (const auto& action : Country(country)->GetDiplomaticActions())
			count += action->GetType() == type ? 1 : 0;
		return count;
	}

	// Sets a define for the test; the old value comes back when it ends.
	template <class T>
	void Define(T& define, T value)
	{
		m_Restores.push_back([&define, old = define] { define = old; });
		define = value;
	}

	CSession m_Session{CGameInfo("single", "", 0, "game", 0, BASIC_TYPE_LOCAL)};
	CNewsRecorder m_Idler{&m_Session};

private:
	std::vector<std::function<void()>> m_Restores;
};
