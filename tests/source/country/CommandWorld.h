// The world of the country and province command tests: the economy world with regiments, ships and buildings to
// order, the game's commands registered, and a single-play session (machine 1) that runs what is posted.
#pragma once

#include "EconomyTestSupport.h"

#include "country/Ledger.h"
#include "gamestate/GameCommands.h"
#include "map/Construction.h"
#include "network/Command.h"
#include "network/CommandRegistry.h"
#include "network/CommandStream.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "rules/BrigadeDatabase.h"
#include "rules/BuildingDatabase.h"

#include <memory>
#include <string>

// Keeps the messages the message log is given, and the due loans the player is asked about, in a session.
class CSessionRecorder : public CNullIdlerServices
{
public:
	using CNullIdlerServices::CNullIdlerServices;
	bool AddLogMessage(const CMessageValue& message) override
	{
		types.push_back(message.GetType()->GetName());
		parameters.push_back(message.GetParameters());
		return true;
	}
	bool IsBuildingInstantly() const override { return instant; }
	void ShowRepayLoanDialog(CLoan& loan, const CCountryTag& country, const CDate&) override
	{
		dueLoans.emplace_back(&loan, country);
	}
	std::vector<std::string> types;
	// The loans the local player was asked to repay, with the debtor.
	std::vector<std::pair<const CLoan*, CCountryTag>> dueLoans;
	std::vector<CMessageParameterList> parameters;
	bool instant = false;
};

class CCommandWorld : public CEconomyTest
{
protected:
	void SetUp() override
	{
		CEconomyTest::SetUp();
		CommandRegistryDeleteAll();
		RegisterGameCommands();
		auto units = ReaderOver("infantry_brigade = { type = infantry build_cost = 15 build_cost_manpower = 0.8 "
								"build_time = 3 }\n"
								"frigate = { type = light_ship build_cost = 100 build_time = 2 }\n"
								"garrison_brigade = { type = militia garrison = yes build_cost = 1 build_time = 1 }\n",
			"units.txt");
		CSubUnitDatabase::GetInstance()->ReadFile(*units);
		auto brigades = ReaderOver("FRA = { brigade = { name = Line type = infantry_brigade count = 1000 }\n"
								   "brigade = { name = Frigates type = frigate count = 2 }\n"
								   "brigade = { name = Garrison type = garrison_brigade count = 1000 } }\n",
			"brigades/FRA.txt");
		CBrigadeDatabase::GetInstance()->ReadFile(*brigades);
		auto buildings = ReaderOver("fort1 = { cost = 40 time = 1 modifier = { fort_level = 1 } }\n"
									"workshop = { cost = 50 time = 2 }\n"
									"academy = { one_per_country = yes cost = 20 time = 1 }\n",
			"buildings.txt");
		BuildingDatabase::GetInstance()->Load(*buildings);
		for (auto& province : m_Provinces)
			province->Reset();
		auto types = ReaderOver("UNIT_CONSTRUCTED = { log = yes }\nBUILDING_DONE = { log = yes }\n"
								"BANKLOAN = { log = yes }\nCANCELLOAN = { log = yes }\nREPAIDLOAN = { log = yes }\n"
								"NEWIDEAWE = { log = yes }\nNEWIDEAOTHER = { log = yes }\n",
			"messagetypes.txt");
		CMessageHandler::GetInstance()->ReadMessageTypes(*types);
		m_State->SetIdler(&m_Idler);
	}
	void TearDown() override
	{
		for (auto& province : m_Provinces)
			province->Reset();
		m_State->SetIdler(nullptr);
		CBrigadeDatabase::DestroyInstance();
		BuildingDatabase::DestroyInstance();
		CommandRegistryDeleteAll();
		CEconomyTest::TearDown();
	}

	static const CBrigade* Brigade(const char* name) { return CBrigadeDatabase::GetInstance()->GetBrigade(name); }
	static const CBuilding* Building(const char* name) { return BuildingDatabase::GetInstance()->GetBuilding(name); }

	// Posts the command; the session runs it as every machine does.
	void Run(CCommand* command)
	{
		m_Session.PostCommand(command);
		m_Session.Update();
	}

	// Days pass: each day the date moves on and the province runs its daily pass.
	void PassDays(int province, int days)
	{
		for (int day = 0; day < days; ++day)
		{
			CDate date = m_State->GetDate();
			date.AddHours(CDate::HOURS_PER_DAY);
			m_State->SetDate(date);
			Province(province).DailyUpdate();
		}
	}

	// The text of the command and the text of its copy read back from the text form.
	static std::pair<std::string, std::string> TextRoundTrip(const CCommand& command)
	{
		CMemoryWriter writer;
		WriteCommand(writer.Writer(), command);
		auto reader = ReaderOver(writer.Bytes(), "packet.txt");
		std::unique_ptr<CCommand> read(ReadCommand(*reader));
		if (read == nullptr)
			return {writer.Bytes(), std::string()};
		CMemoryWriter again;
		WriteCommand(again.Writer(), *read);
		return {writer.Bytes(), again.Bytes()};
	}

	CSession m_Session{CGameInfo("single", "", 0, "game", 0, BASIC_TYPE_LOCAL)};
	CSessionRecorder m_Idler{&m_Session};
};
