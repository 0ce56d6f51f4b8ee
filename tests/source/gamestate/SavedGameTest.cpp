#include "../military/MilitaryTestWorld.h"

#include "core/LogChannels.h"
#include "core/Logger.h"
#include "core/StopRequest.h"
#include "core/SynchedRandom.h"
#include "country/Monarch.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/War.h"
#include "gamestate/SaveGameFiles.h"
#include "script/Id.h"
#include "script/IdRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The keys of the statements that stand at the top level of a save, in order.
std::vector<std::string> TopLevelKeys(const std::string& text)
{
	std::vector<std::string> keys;
	std::istringstream lines(text);
	for (std::string line; std::getline(lines, line);)
	{
		const std::size_t equals = line.find('=');
		if (!line.empty() && line[0] != '\t' && line[0] != '{' && line[0] != '}' && equals != std::string::npos)
			keys.push_back(line.substr(0, equals));
	}
	return keys;
}

// The line of the text on which the piece starts.
int LineOf(const std::string& text, const std::string& piece)
{
	const std::size_t at = text.find(piece);
	return at == std::string::npos ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
	const std::size_t at = text.find(from);
	return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The line of the text on which the nth piece (from 1) starts.
int LineOfNth(const std::string& text, const std::string& piece, int nth)
{
	std::size_t at = text.find(piece);
	for (int i = 1; i < nth && at != std::string::npos; ++i)
		at = text.find(piece, at + 1);
	return at == std::string::npos ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// The text with every id number of an id block or a leader set to the number.
std::string WithEveryId(const std::string& text, const std::string& number)
{
	// "$01": the first group, whatever digits follow.
	return std::regex_replace(text, std::regex("(\t+id=)[0-9]+\n"), "$01" + number + "\n");
}

// The text without the top-level block of that key.
std::string WithoutBlock(std::string text, const std::string& key)
{
	const std::size_t at = text.find("\n" + key + "=\n{\n");
	const std::size_t end = text.find("\n}\n", at + 1);
	return at == std::string::npos || end == std::string::npos ? text : text.erase(at + 1, end + 2 - at);
}
}

// A game in progress on the small world: a date, flags, settings and statistics of its own, countries with
// money, flags, a ruler, leaders, armies and a navy that carries one, a rebel rising, and a random stream
// that has drawn.
class CSavedGameTest : public CMilitaryTestWorld
{
protected:
	void SetUp() override
	{
		CMilitaryTestWorld::SetUp();
		m_State = CGameState::GetInstance();
		m_State->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		SetSynchedRandomSeed(1234);
		SetSynchedRandomDrawCount(0);
		RestoreSynchedRandom();
		CMonarch::SetNextId(1);
		m_State->SetStartDate(CDate::FromString("1700.1.1"));
		m_State->SetDate(CDate::FromString("1703.5.9.11"));
		m_State->GetGlobalFlags().SetFlag("straits_closed", CDate::FromString("1701.2.3"));
		m_State->GetGameplaySettings().SetOptions({1, 3});
		m_State->GetIncomeStatistics().AddPoint("FRA", 120, 1701);
		m_State->GetNationSizeStatistics().AddPoint("GBR", 4, 1702);
		Country(FRA)->SetTreasury(CFixedPoint::FromRaw(1234567));
		Country(GBR)->GetFlags().SetFlag("sea_lords", CDate::FromString("1702.7.1"));
		auto ruler = std::make_unique<CMonarch>(Tag(FRA));
		ruler->SetName("Aurel");
		ruler->AssignNextId();
		Country(FRA)->SetMonarch(std::move(ruler));
		RaiseForces();
		for (int draw = 0; draw < 5; ++draw)
			GetSynchedRandom();
	}

	// FRA: a general leading an army of two regiments, an admiral leading a navy that carries a second army,
	// and a general without a unit; GBR: an army; the rebels: an army of their rising.
	void RaiseForces()
	{
		CArmy* field = RaiseArmy(FRA, 1, {"line", "horse"});
		CLeader* general = NewGeneral("name = \"LEADER_FRA_MORVAUX\" add_trait = tactician_1");
		Country(FRA)->AddLeader(general, false, false);
		field->SetFlankLeader(CUnit::SLOT_COMMANDER, general);
		CNavy* navy = RaiseNavy(FRA, {"transports", "liners"});
		CLeader* admiral = NewAdmiral("name = admiral");
		Country(FRA)->AddLeader(admiral, false, false);
		navy->SetFlankLeader(CUnit::SLOT_COMMANDER, admiral);
		navy->AddArmy(RaiseArmy(FRA, SEA));
		Country(FRA)->AddLeader(NewGeneral("name = reserve"), false, false);
		RaiseArmy(GBR, 3, {"line", "line"});
		auto rising = std::make_unique<CRebelFaction>();
		rising->AddArmy(RaiseArmy(REB, 6)->GetPair());
		m_State->AddRebelFaction(std::move(rising));
	}

	std::string Save() const { return CSaveGameFiles::WriteText(*m_State); }

	std::vector<int32_t> Checksums() const
	{
		std::vector<int32_t> list;
		m_State->BuildChecksumList(list);
		return list;
	}

	bool Load(const std::string& text, std::string& error) { return m_State->LoadSaveGame(text, "test.vrn", error); }

	CGameState* m_State = nullptr;
};

// The keys at the top of a save, in their order: the game's own values, every province and country, then the
// diplomacy, the combats and the fired events (empty blocks when there are none), the wars, the statistics and the
// coalitions when there are any.
TEST_F(CSavedGameTest, WritesTheTopLevelKeysInTheirOrder)
{
	const std::vector<std::string> head = {"date", "player", "monarch", "leader", "rebel", "unit", "flags", "gameplaysettings",
		"start_date", "seed", "count", "rebel_faction", "1", "2", "3", "4", "5", "6", "7", "8", "FRA", "GBR", "VAL", "OST", "REB",
		"NAR", "diplomacy", "combat", "fired_events"};
	const struct
	{
		const char* name;
		std::function<void(CGameState&)> change;
		std::vector<std::string> tail;
	} cases[] = {
		{"a game of no wars, fired events or coalitions", [](CGameState&) {},
			{"income_statistics", "nation_size_statistics"}},
		{"a game of wars, fired events and a coalition",
			[](CGameState& state) {
				state.MarkFired(12);
				state.AddWar(std::make_unique<CWar>())->AddAttacker(Tag(FRA));
				state.AddPreviousWar(std::make_unique<CWar>())->AddAttacker(Tag(GBR));
				state.AddWar(std::make_unique<CWar>())->AddAttacker(Tag(VAL));
				state.AddCoalition(std::make_unique<CCoalition>())->AddMember(Tag(OST));
			},
			{"active_war", "active_war", "previous_war", "income_statistics", "nation_size_statistics", "coalitions"}},
	};
	for (const auto& c : cases)
	{
		c.change(*m_State);
		const std::string saved = Save();
		std::vector<std::string> expected = head;
		expected.insert(expected.end(), c.tail.begin(), c.tail.end());
		EXPECT_EQ(TopLevelKeys(saved), expected) << c.name;
		EXPECT_EQ(saved.rfind("date=\"1703.5.9.11\"\n", 0), 0u) << saved.substr(0, 40);
		for (const char* value : {"seed=1234\ncount=5\n", "start_date=\"1700.1.1.0\"\n", "setgameplayoptions={ 1 3 }", "monarch=2\n",
				 "leader=4\nrebel=1\nunit=14\n", "diplomacy=\n{\n", "combat=\n{\n}\n"})
			EXPECT_NE(saved.find(value), std::string::npos) << c.name << ": " << value;
		// The last block closes the file: no brace is left over.
		EXPECT_EQ(saved.substr(saved.size() - 3), "\n}\n") << c.name;
		EXPECT_NE(saved.substr(saved.size() - 5), "}\n}\n") << c.name;
	}
	EXPECT_NE(Save().find("fired_events={ 12 }\n"), std::string::npos);
}

// A save of the order before, with the fired events after the flags, the coalitions before the statistics and a
// brace closing the file, reads as it did, and is written in today's order.
TEST_F(CSavedGameTest, ASaveInTheOrderBeforeStillLoads)
{
	m_State->MarkFired(12);
	m_State->AddCoalition(std::make_unique<CCoalition>())->AddMember(Tag(OST));
	const std::string saved = Save();
	const std::string fired = "fired_events={ 12 }\n";
	const std::size_t coalitions = saved.find("coalitions=");
	ASSERT_NE(coalitions, std::string::npos);
	std::string old = Replaced(saved.substr(0, coalitions), fired, "");
	old = Replaced(old, "gameplaysettings=", fired + "gameplaysettings=");
	old = Replaced(old, "income_statistics=", saved.substr(coalitions) + "income_statistics=") + "}\n";
	ASSERT_NE(old, saved);
	std::string error;
	ASSERT_TRUE(Load(old, error)) << error;
	EXPECT_EQ(Save(), saved);
}

// Save, load, save: the same bytes and the same state checksum; the loaded game draws the numbers the saved
// one would have drawn.
TEST_F(CSavedGameTest, ALoadedGameIsTheSavedGame)
{
	const std::string saved = Save();
	const std::vector<int32_t> checksums = Checksums();
	const int32_t nextDraw = GetSynchedRandom();
	// The game goes on after the save.
	m_State->SetDate(CDate::FromString("1710.1.1"));
	m_State->GetGlobalFlags().Clear();
	m_State->GetGameplaySettings().SetOptions({0, 0});
	Country(FRA)->SetTreasury(CFixedPoint());
	Country(FRA)->SetMonarch(nullptr);
	const CIdPair fieldArmy = Country(FRA)->GetUnits().GetHead()->m_Value->GetPair();
	const CIdPair general = Country(FRA)->GetLeaders()[0]->GetPair();
	const CIdPair rebels = m_State->GetRebelFactions()[0]->GetArmies()[0];
	const std::uint32_t nextUnitId = m_State->GetNextUnitId();
	Delete(Country(GBR)->GetUnits().GetHead()->m_Value);
	RaiseArmy(VAL, 4);
	Country(VAL)->AddLeader(NewGeneral(), false, false);
	m_State->AddRebelFaction(std::make_unique<CRebelFaction>());
	for (int draw = 0; draw < 3; ++draw)
		GetSynchedRandom();

	std::string error;
	ASSERT_TRUE(Load(saved, error)) << error;
	EXPECT_EQ(Save(), saved);
	EXPECT_EQ(Checksums(), checksums);
	EXPECT_EQ(GetSynchedRandom(), nextDraw);
	EXPECT_TRUE(m_State->IsLoadedFromSave());
	EXPECT_EQ(Country(FRA)->GetTreasury(), CFixedPoint::FromRaw(1234567));
	EXPECT_EQ(Country(FRA)->GetMonarch().GetName(), "Aurel");
	EXPECT_TRUE(m_State->GetGlobalFlags().HasFlag("straits_closed"));
	EXPECT_EQ(m_State->GetGameplaySettings().GetSecond(), 3);

	// The forces of the save, and no others: the leaders lead the units they led, the navy carries its army.
	EXPECT_EQ(Country(FRA)->GetUnits().GetCount(), 3);
	EXPECT_EQ(Country(GBR)->GetUnits().GetCount(), 1);
	EXPECT_EQ(Country(VAL)->GetUnits().GetCount(), 0);
	EXPECT_TRUE(Country(VAL)->GetLeaders().empty());
	ASSERT_EQ(Country(FRA)->GetLeaders().size(), 3u);
	EXPECT_EQ(CLeaderDatabase::GetInstance()->GetLeaders().size(), 3u);
	const auto* field = dynamic_cast<const CArmy*>(FindObjectById(fieldArmy));
	ASSERT_NE(field, nullptr);
	EXPECT_EQ(field->GetLeader(), CLeader::Find(general));
	EXPECT_EQ(field->GetLocation(), Province(1));
	EXPECT_EQ(Province(1)->GetUnits().GetCount(), 1);
	const CNavy* navy = nullptr;
	for (const CUnit* unit : Country(FRA)->GetUnits())
		navy = unit->IsNavy() ? unit->AsNavy() : navy;
	ASSERT_NE(navy, nullptr);
	EXPECT_EQ(navy->GetArmies().GetCount(), 1);
	EXPECT_EQ(navy->GetLeader()->GetNameKey(), "admiral");
	ASSERT_EQ(m_State->GetRebelFactions().size(), 1u);
	EXPECT_EQ(m_State->GetRebelFactions()[0]->GetArmies(), std::vector<CIdPair>{rebels});
	EXPECT_NE(m_State->GetRebelFactionOfUnit(*Country(REB)->GetUnits().GetHead()->m_Value), nullptr);
	EXPECT_EQ(m_State->GetNextUnitId(), nextUnitId);
	EXPECT_EQ(CLeader::GetNextId(), 4);
}

// What the computer player notes on an army (the province it guards, the one it aims at) is written by the host's
// computer player alone: saves keep it, the checksum that compares the machines leaves it out.
TEST_F(CSavedGameTest, TheComputerPlayersNotesOnAnArmyAreSavedButNotChecksummed)
{
	const std::vector<int32_t> checksums = Checksums();
	auto* field = static_cast<CArmy*>(Country(FRA)->GetUnits().GetHead()->m_Value);
	field->SetBase(3);
	field->SetTarget(4);
	EXPECT_EQ(Checksums(), checksums);
	const std::string saved = Save();
	EXPECT_NE(saved.find("base=3"), std::string::npos);
	EXPECT_NE(saved.find("target=4"), std::string::npos);
	field->SetHidden(true);
	EXPECT_NE(Checksums(), checksums) << "the rest of the army still counts";
}

// A save that is cut short, names what this game does not have, holds a value that cannot be read, a date outside
// the calendar, an owner, controller or core that is no country, a unit off the map, objects that share an id or a
// brace that closes nothing is refused with the file, line and key of the fault, and the running game stays as it
// was.
TEST_F(CSavedGameTest, RefusesABrokenSaveAndKeepsTheRunningGame)
{
	const std::string saved = Save();
	const std::string empty = "=\n{\n}\n";
	const std::string statistics = "income_statistics=";
	const struct
	{
		const char* name;
		std::string text;
		std::string error;
	} cases[] = {
		{"cut inside a country's block", saved.substr(0, saved.find("\nGBR=") + 13), "the file ends inside a block (in the block of \"GBR\")"},
		{"cut between blocks", saved.substr(0, saved.find(statistics)), "the save has no \"income_statistics\": it is cut short"},
		{"cut inside the first value", saved.substr(0, 12), "key \"date\": \"1703.5\" is no date"},
		// The line named is the one of the block's opening brace.
		{"province key out of range", Replaced(saved, statistics, "9999" + empty + statistics),
			"test.vrn:" + std::to_string(LineOf(saved, statistics) + 1) + ": key \"9999\": province 9999 is out of range (1 to 8)"},
		{"province key 0", Replaced(saved, statistics, "0" + empty + statistics), "key \"0\": province 0 is out of range"},
		{"province twice", Replaced(saved, statistics, "3" + empty + statistics), "key \"3\": province 3 is there twice"},
		{"province missing", WithoutBlock(saved, "5"), "the save has no block of province 5"},
		{"unknown country", Replaced(saved, statistics, "XYZ" + empty + statistics), "key \"XYZ\": no country of this game has the tag XYZ"},
		{"closing brace at the top", Replaced(saved, statistics, "}\n" + statistics), "a closing brace closes no block"},
		{"negative draw count", Replaced(saved, "count=5", "count=-5"), "key \"count\": \"-5\" is no count"},
		{"negative unit id counter", Replaced(saved, "unit=14", "unit=-14"), "key \"unit\": \"-14\" is no count"},
		{"unknown rebel type", Replaced(saved, "rebel_faction=\n{\n", "rebel_faction=\n{\n\ttype=\"nowhere_rebels\"\n"),
			"key \"rebel_faction\": no rebel type of this game is called nowhere_rebels"},
		{"value a country cannot read", Replaced(saved, "treasury=1234.567", "treasury=plenty"),
			"test.vrn:" + std::to_string(LineOf(saved, "treasury=1234.567")) + ": Malformed \"plenty\" (in the block of \"FRA\")"},
		{"date beyond the calendar", Replaced(saved, "date=\"1703.5.9.11\"", "date=\"2147483647.99.99.99\""),
			"test.vrn:1: key \"date\": \"2147483647.99.99.99\" is no date of the calendar"},
		{"start date of no month", Replaced(saved, "start_date=\"1700.1.1.0\"", "start_date=\"1700.13.1.0\""),
			"key \"start_date\": \"1700.13.1.0\" is no date of the calendar"},
		{"date of a flag beyond the day", Replaced(saved, "date=\"1702.7.1.0\"", "date=\"1702.7.1.99\""),
			"test.vrn:" + std::to_string(LineOf(saved, "date=\"1702.7.1.0\"")) + ": Malformed \"1702.7.1.99\" (in the block of \"GBR\")"},
		{"owner naming no country", Replaced(saved, "owner=\"FRA\"", "owner=\"XYZ\""),
			"test.vrn:" + std::to_string(LineOf(saved, "owner=\"FRA\"")) + ": key \"owner\" in the block of \"1\": \"XYZ\" is no country of this game"},
		{"controller naming no country", Replaced(saved, "controller=\"GBR\"", "controller=\"G\""),
			"key \"controller\" in the block of \"3\": \"G\" is no country of this game"},
		{"core naming no country", Replaced(saved, "core=\"VAL\"", "core=\"VAX\""),
			"key \"core\" in the block of \"2\": \"VAX\" is no country of this game"},
		{"unit at location -3", Replaced(saved, "location=1\n", "location=-3\n"),
			"test.vrn:" + std::to_string(LineOf(saved, "location=1\n")) + ": key \"location\" in the block of \"FRA\": \"-3\" is no province of this map (1 to 8)"},
		{"unit at location 999999", Replaced(saved, "location=3\n", "location=999999\n"),
			"key \"location\" in the block of \"GBR\": \"999999\" is no province of this map (1 to 8)"},
		{"a regiment with its army's id", Replaced(saved, "\t\t\t\tid=2\n\t\t\t\ttype=41\n", "\t\t\t\tid=1\n\t\t\t\ttype=41\n"),
			"key \"id\" in the block of \"FRA\": the id 1 of type 41 is there twice"},
		{"every id the same", WithEveryId(saved, "2147483647"),
			"test.vrn:" + std::to_string(LineOfNth(saved, "\tleader=\n", 2) + 2) + ": key \"id\" in the block of \"FRA\": the id 2147483647 of type 38 is there twice"},
		{"two closing braces at the end", saved + "}\n}\n",
			"test.vrn:" + std::to_string(std::count(saved.begin(), saved.end(), '\n') + 2) + ": key \"nation_size_statistics\": a closing brace closes no block"},
	};
	const std::vector<int32_t> checksums = Checksums();
	for (const auto& c : cases)
	{
		std::string error;
		EXPECT_FALSE(Load(c.text, error)) << c.name;
		EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
		EXPECT_EQ(Save(), saved) << c.name;
		EXPECT_EQ(Checksums(), checksums) << c.name;
	}
	EXPECT_FALSE(m_State->IsLoadedFromSave());
	const std::vector<std::string> errors = m_Log.On(LOG_ERROR);
	EXPECT_EQ(std::count_if(errors.begin(), errors.end(), [](const std::string& line) { return line.rfind("Failed to load save file test.vrn:", 0) == 0; }),
		static_cast<std::ptrdiff_t>(std::size(cases)));
}

// A stop request (an interrupt or a terminate signal) ends a load before the save replaces the game or while it
// is read in; the running game stays as it was.
TEST_F(CSavedGameTest, AStopRequestEndsTheLoadAndKeepsTheRunningGame)
{
	// Raises the request at the first log line that holds the text: a fault only the reading in meets.
	class CStopAtLine : public CLogger
	{
	public:
		void Write(std::uint32_t, const std::string&, int, const std::string& text) override
		{
			if (text.find("unknown leader-type") != std::string::npos)
				CStopRequest::Raise(SIGTERM);
		}
	};
	const std::string saved = Save();
	const std::vector<int32_t> checksums = Checksums();
	std::string error;
	CStopRequest::Raise(SIGTERM);
	EXPECT_FALSE(Load(saved, error));
	CStopRequest::Clear();
	EXPECT_NE(error.find("test.vrn:1: the read was stopped: the program is asked to end"), std::string::npos) << error;
	EXPECT_EQ(Save(), saved);

	SetLogger(new CStopAtLine());
	EXPECT_FALSE(Load(Replaced(saved, "type=land", "type=swamp"), error));
	const bool stopped = CStopRequest::IsRaised();
	CStopRequest::Clear();
	EXPECT_TRUE(stopped);
	EXPECT_NE(error.find("the read was stopped"), std::string::npos) << error;
	EXPECT_EQ(Save(), saved);
	EXPECT_EQ(Checksums(), checksums);
	EXPECT_FALSE(m_State->IsLoadedFromSave());
}

// The highest dynamic id of this machine in use is saved; a loaded game draws new ids after it.
TEST_F(CSavedGameTest, NewIdsFollowTheHighestIdTheSaveNames)
{
	InitIds(0, 1);
	CId first;
	first.NewDynamicId();
	CId second;
	second.NewDynamicId();
	const std::string saved = Save();
	EXPECT_NE(saved.find("id=\n{\n\tid=" + std::to_string(second.GetPair().id) + "\n\ttype=4713\n}\n"), std::string::npos) << saved;
	InitIds(0, 1);
	std::string error;
	ASSERT_TRUE(Load(saved, error)) << error;
	CId next;
	next.NewDynamicId();
	EXPECT_EQ(next.GetPair().id, second.GetPair().id + 1);
	InitIds(0, 1);
}

TEST_F(CSavedGameTest, AKeyOfABlockThisGameDoesNotKeepIsPassedOver)
{
	const std::string saved = Save();
	std::string error;
	ASSERT_TRUE(Load(Replaced(saved, "income_statistics=", "diplomacy=\n{\n\talliance={ first=FRA second=GBR }\n}\nincome_statistics="), error))
		<< error;
	EXPECT_EQ(Save(), saved);
}
