// A host and a client in two processes play the sample world from 1805.3.4 for a game year, each ordering the armies
// of its own country: splits, moves, merges and disbands run alike on both machines, which end with the same state.
#include "CountryTagOf.h"
#include "../../application/MountedFolder.h"
#include "../../application/LockstepPacer.h"
#include "../../application/LockstepVersion.h"
#include "../../application/SampleWorld.h"
#include "../../gamestate/GameStateTestSupport.h"
#include "../../../vantorlib/network/EnetTestSupport.h"

#include "CapturedLog.h"
#include "ChildProcess.h"
#include "core/LogChannels.h"
#include "RaisedUnits.h"
#include "application/GameDatabases.h"
#include "application/HeadlessGame.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "gamestate/DailyTickCommand.h"
#include "gamestate/PlayerInfo.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/DisbandUnitCommand.h"
#include "military/MergeUnitsCommand.h"
#include "military/MoveOrderCommand.h"
#include "military/SplitUnitCommand.h"
#include "military/UnitCommands.h"
#include "platform/PosixSystemInterface.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
const CDate START = CDate::FromString("1805.3.4");
const CDate END = CDate::FromString("1806.3.4");
// Both machines order their armies on these days: split, merge the halves, split again, march one half off,
// disband it.
const CDate SPLIT_DAY = CDate::FromString("1805.3.10");
const CDate MERGE_DAY = CDate::FromString("1805.4.1");
const CDate SECOND_SPLIT_DAY = CDate::FromString("1805.5.1");
const CDate MOVE_DAY = CDate::FromString("1805.5.10");
const CDate DISBAND_DAY = CDate::FromString("1805.9.1");


// The armies the start date's history gives the two countries: the orders leave them be and follow the field
// armies raised beside them (both machines start from the same game, so from the same ids).
std::vector<CIdPair>& StandingArmies()
{
	static std::vector<CIdPair> standing;
	return standing;
}

void NoteStandingArmies(const CCountryTag& tag)
{
	for (const CUnit* unit : tag.GetCountry()->GetUnits())
	{
		if (unit->IsArmy())
			StandingArmies().push_back(unit->GetPair());
	}
}

// An army the orders are for: a field army of the country on land, or a half split from one.
bool IsOrdered(const CUnit& unit)
{
	const std::vector<CIdPair>& standing = StandingArmies();
	return unit.IsArmy() && !unit.IsGarrison() &&
		std::find(standing.begin(), standing.end(), unit.GetPair()) == standing.end();
}

// The country's ordered army of the most regiments that stands on land; null for none.
CArmy* LargestArmy(const CCountryTag& tag)
{
	CArmy* largest = nullptr;
	for (CUnit* unit : tag.GetCountry()->GetUnits())
	{
		CArmy* army = unit->AsArmy();
		if (army != nullptr && IsOrdered(*army) && !army->IsTransported() &&
			(largest == nullptr || army->GetNumSubUnits() > largest->GetNumSubUnits()))
			largest = army;
	}
	return largest;
}

// The ordered armies of the country standing in the province, the given one first.
std::vector<CUnit*> ArmiesBeside(CArmy& army)
{
	std::vector<CUnit*> armies{&army};
	for (CUnit* unit : army.GetCountry().GetCountry()->GetUnits())
	{
		if (unit != &army && IsOrdered(*unit) && unit->GetLocation() == army.GetLocation())
			armies.push_back(unit);
	}
	return armies;
}

// The first neighbour of the army's province that it may march to.
int NeighbourTarget(const CArmy& army)
{
	for (const CAdjacency& border : army.GetLocation()->GetTemplate()->GetAdjacencies())
	{
		const CProvince* province = CGameState::GetInstance()->FindProvince(border.neighbour);
		if (province != nullptr && province->IsLand() && army.IsValidMoveTarget(*province, false, false))
			return border.neighbour;
	}
	return 0;
}

// The orders one machine gives its country's armies, each on its day; the commands go through the session.
class COrders
{
public:
	COrders(CSession& session, const char* country)
		: m_Session(session)
		, m_Country(TagOf(country))
	{
	}

	void Give(const CDate& date)
	{
		CArmy* army = LargestArmy(m_Country);
		if (army == nullptr || m_Step >= DAYS.size() || date < DAYS[m_Step])
			return;
		const std::vector<CUnit*> beside = ArmiesBeside(*army);
		// Each order waits until the one before has run here: a client's commands run when the host
		// schedules them, which on a busy machine can be days after they were given.
		const bool split = beside.size() > 1;
		if (((m_Step == 1 || m_Step == 3) && !split) || (m_Step == 2 && split))
			return;
		switch (m_Step++)
		{
		case 0:
		case 2:
			m_Session.PostCommand(new CSplitUnitCommand(*army));
			break;
		case 1:
			m_Session.PostCommand(new CMergeUnitsCommand(beside));
			break;
		case 3:
			if (const int target = beside.size() > 1 ? NeighbourTarget(*beside[1]->AsArmy()) : 0)
				m_Session.PostCommand(new CMoveOrderCommand(*beside[1], std::vector<int>{target}, true, false, false));
			break;
		default:
			for (CUnit* unit : m_Country.GetCountry()->GetUnits())
			{
				if (unit != army && IsOrdered(*unit))
					m_Session.PostCommand(new CDisbandUnitCommand(*unit));
			}
			break;
		}
	}

private:
	static inline const std::vector<CDate> DAYS = {SPLIT_DAY, MERGE_DAY, SECOND_SPLIT_DAY, MOVE_DAY, DISBAND_DAY};

	CSession& m_Session;
	CCountryTag m_Country;
	std::size_t m_Step = 0;
};

// Both machines know the two players: the host's leads France, the guest's Britain.
void SeatPlayers(CGameState& state, CRecordingIdler& idler)
{
	state.SetIdler(&idler);
	state.SetGameRunning(true);
	CPlayerInfo host("Host", 1);
	host.SetTag(TagOf("FRA"));
	CPlayerInfo guest("Guest", 2);
	guest.SetTag(TagOf("GBR"));
	state.AddPlayer(host);
	state.AddPlayer(guest);
	for (const char* country : {"FRA", "GBR"})
		state.SetController(TagOf(country), TagOf(country).GetIndex(), CGameState::CONTROLLER_REMOTE_PLAYER);
}

// The country's armies, which the orders follow; its fleets are left out.
int32_t UnitCount(const char* country)
{
	int32_t armies = 0;
	for (const CUnit* unit : TagOf(country).GetCountry()->GetUnits())
		armies += unit->IsArmy() ? 1 : 0;
	return armies;
}

// What the client reports: its checksum list at the end and on which hour, whether it fell out of sync, and the
// unit counts of the two countries.
std::vector<int32_t> RunClient(uint16_t port, CLockstepPacer& pacer)
{
	CSession client(CGameInfo("client", "127.0.0.1", port, "", 0, 0, BASIC_TYPE_CLIENT, 0, LockstepVersion()));
	CRecordingIdler idler(&client);
	CGameState& state = *CGameState::GetInstance();
	SeatPlayers(state, idler);
	std::vector<int32_t> report;
	if (client.WaitForConnection(2.0) != 3 || !client.Connect(0))
		return report;
	client.Synchronize();
	COrders orders(client, "GBR");
	bool triedFrance = false;
	RunUntil([&] { return state.GetDate() >= END; }, [&] {
		client.Update();
		pacer.ClientReached(state.GetDate());
		orders.Give(state.GetDate());
		// An order for the host's army, which the host refuses.
		if (!triedFrance && state.GetDate() >= MOVE_DAY && LargestArmy(TagOf("FRA")) != nullptr)
		{
			client.PostCommand(new CDisbandUnitCommand(*LargestArmy(TagOf("FRA"))));
			triedFrance = true;
		}
	}, 240.0);
	report = {state.GetDate().GetHours(), state.IsOutOfSync() ? 1 : 0, UnitCount("FRA"), UnitCount("GBR")};
	const std::vector<int32_t>& list = state.GetChecksumList();
	report.insert(report.end(), list.begin(), list.end());
	return report;
}
}

TEST(UnitCommandLockstep, OrdersFromBothMachinesKeepTheGamesEqualForAYear)
{
	const CMountedFolder data(TALVORA_DATA_DIR);
	ASSERT_TRUE(data.IsStarted());
	ASSERT_TRUE(LoadSampleWorld(true));
	{
		// The same new game on both machines: the history and forces of the start date, one seed.
		std::string error;
		ASSERT_TRUE(SetUpSampleGame(START, 1805, "lockstep", error)) << error;
	}
	// Each country's field army of four regiments in its first province, beside the armies of the history.
	for (const auto& [country, brigades] : {std::pair{"FRA", std::vector<const char*>{"FRA_Line_Infantry_Brigade_1805",
												"FRA_Line_Infantry_Brigade_1805", "FRA_Cuirassiers_1805",
												"FRA_Line_Infantry_Brigade_1805"}},
			 std::pair{"GBR", std::vector<const char*>{"GBR_Line_Infantry_Brigade_1805", "GBR_Rifles_Brigade_1805",
								  "GBR_Dragoons_1805", "GBR_Line_Infantry_Brigade_1805"}}})
	{
		CCountry& owner = *TagOf(country).GetCountry();
		ASSERT_FALSE(owner.GetOwnedProvinces().empty()) << country;
		NoteStandingArmies(TagOf(country));
		RaiseUnit<CArmy>(owner, *CGameState::GetInstance()->GetProvince(owner.GetOwnedProvinces().front()), brigades,
			std::string(country) + " field army");
	}
	const int32_t franceAtStart = UnitCount("FRA");
	const int32_t britainAtStart = UnitCount("GBR");

	CCapturedLog log;
	CSession host(CGameInfo("host", "127.0.0.1", 0, "Skirmish", 0, 3, BASIC_TYPE_HOST, 1, LockstepVersion()));
	CRecordingIdler idler(&host);
	CGameState& state = *CGameState::GetInstance();
	std::map<int32_t, std::vector<int32_t>> lists;
	bool seated = false;
	COrders orders(host, "FRA");
	int32_t franceMost = 0;
	int32_t britainMost = 0;
	std::map<int32_t, int32_t> britainByHour;
	CLockstepPacer pacer(START, END);
	const SChildResult result = RunChildProcess([&] { return RunClient(host.GetPort(), pacer); }, [&] {
		if (!seated)
		{
			SeatPlayers(state, idler);
			seated = true;
		}
		pacer.PostDay(host, state);
		host.Update();
		// The computer players play once both machines are in, as in a game started from the lobby: what they
		// order before the client has joined would never reach it.
		if (host.GetMachines().GetCount() == 2)
			state.RunAIPass();
		orders.Give(state.GetDate());
		lists[state.GetDate().GetHours()] = state.GetChecksumList();
		franceMost = std::max(franceMost, UnitCount("FRA"));
		britainMost = std::max(britainMost, UnitCount("GBR"));
		britainByHour[state.GetDate().GetHours()] = UnitCount("GBR");
	}, 300.0);
	ASSERT_TRUE(result.exited);
	EXPECT_EQ(result.exitCode, 0);
	ASSERT_GE(result.report.size(), 4u) << "the client did not join";
	const int32_t clientHour = result.report[0];
	const std::vector<int32_t> clientList(result.report.begin() + 4, result.report.end());
	EXPECT_GE(clientHour, END.GetHours()) << "the client played the year";
	EXPECT_EQ(result.report[1], 0) << "the client fell out of sync";
	EXPECT_FALSE(state.IsOutOfSync());
	ASSERT_FALSE(clientList.empty());
	EXPECT_EQ(clientList, lists[clientHour]) << "the same state at the same hour";
	EXPECT_EQ(result.report[2], UnitCount("FRA"));
	EXPECT_EQ(result.report[3], UnitCount("GBR"));
	EXPECT_GT(franceMost, franceAtStart) << "the host's split ran";
	EXPECT_GT(britainMost, britainAtStart) << "the client's split ran on the host";
	// Split, merged back, split again: the count rose, fell back to the start and rose again.
	int britainPhase = 0;
	for (const auto& [hour, count] : britainByHour)
	{
		if ((britainPhase % 2 == 0 && count > britainAtStart) || (britainPhase == 1 && count == britainAtStart))
			++britainPhase;
	}
	EXPECT_GE(britainPhase, 3) << "the client's merge ran";
	EXPECT_EQ(UnitCount("FRA"), franceAtStart) << "the host's half was disbanded, its army was not";
	int lost = 0;
	for (const std::string& line : log.On(LOG_MESSAGING_DEBUG))
		lost += line.find("COMMAND LOST! disband_unit") != std::string::npos ? 1 : 0;
	EXPECT_EQ(lost, 1) << "the client's order for the French army";
	EXPECT_EQ(UnitCount("GBR"), britainAtStart) << "the client's half was disbanded";

	UnloadSampleWorld();
}
