// A host and a client in two processes play the sample world from 1805.3.4 for four weeks. The client leads GBR and
// tries to act in the name of the host's HAL: a guarantee sent for HAL and an acceptance forged with no request are
// refused on both machines. GBR offers HAL the lead of their coalition and HAL accepts; HAL hands it back the same
// way; the first acceptance, sent again, is refused on both machines, so GBR keeps the lead.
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
#include "application/GameDatabases.h"
#include "application/HeadlessGame.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/CoalitionPromoteAction.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/GuaranteeAction.h"
#include "diplomacy/Relation.h"
#include "gamestate/DailyTickCommand.h"
#include "gamestate/PlayerInfo.h"
#include "platform/PosixSystemInterface.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
const CDate START = CDate::FromString("1805.3.4");
const CDate END = CDate::FromString("1805.4.1");
// The client's forgeries, then its real offer; the host answers once the offer is open.
const CDate FORGERY_DAY = CDate::FromString("1805.3.6");
const CDate OFFER_DAY = CDate::FromString("1805.3.8");


CGameState& State()
{
	return *CGameState::GetInstance();
}

// GBR offers HAL the lead of its coalition against FRA; HAL offers it back.
CCoalitionPromoteAction Offer()
{
	return CCoalitionPromoteAction(TagOf("GBR"), TagOf("HAL"), OFFER_DAY);
}

CCoalitionPromoteAction OfferBack()
{
	return CCoalitionPromoteAction(TagOf("HAL"), TagOf("GBR"), OFFER_DAY);
}

bool IsOpen(const CDiplomaticAction& request)
{
	return State().GetDiplomacy().FindOpenRequest(request) != nullptr;
}

int LeaderIndex()
{
	const CCoalition* coalition = TagOf("GBR").GetCountry()->GetCoalition();
	return coalition != nullptr ? coalition->GetLeader().GetIndex() : -1;
}

std::unique_ptr<CDiplomaticActionCommand> Answered(CDiplomaticAction&& action, int answer)
{
	action.SetAnswer(answer);
	return action.MakeCommand();
}

// Both machines know the two players: the host's leads HAL, the guest's GBR.
void SeatPlayers(CGameState& state, CRecordingIdler& idler)
{
	state.SetIdler(&idler);
	state.SetGameRunning(true);
	CPlayerInfo host("Host", 1);
	host.SetTag(TagOf("HAL"));
	CPlayerInfo guest("Guest", 2);
	guest.SetTag(TagOf("GBR"));
	state.AddPlayer(host);
	state.AddPlayer(guest);
	for (const char* country : {"HAL", "GBR"})
		state.SetController(TagOf(country), TagOf(country).GetIndex(), CGameState::CONTROLLER_REMOTE_PLAYER);
}

// What each machine sees: the coalition's leader, whether HAL guarantees NAR, whether an offer is still open.
std::vector<int32_t> Outcome()
{
	const CRelation* relation = TagOf("HAL").GetCountry()->GetRelation(TagOf("NAR").GetIndex());
	return {LeaderIndex(), relation->IsGuaranteeing() ? 1 : 0, IsOpen(Offer()) || IsOpen(OfferBack()) ? 1 : 0};
}

// The client reports its hour, whether it fell out of sync, the outcome and its checksum list.
std::vector<int32_t> RunClient(uint16_t port, CLockstepPacer& pacer)
{
	CSession client(CGameInfo("client", "127.0.0.1", port, "", 0, 0, BASIC_TYPE_CLIENT, 0, LockstepVersion()));
	CRecordingIdler idler(&client);
	CGameState& state = State();
	SeatPlayers(state, idler);
	std::vector<int32_t> report;
	if (client.WaitForConnection(2.0) != 3 || !client.Connect(0))
		return report;
	client.Synchronize();
	bool forged = false;
	bool offered = false;
	bool acceptedBack = false;
	RunUntil([&] { return state.GetDate() >= END; }, [&] {
		client.Update();
		pacer.ClientReached(state.GetDate());
		// The forgeries carry the day they were meant for, not the day a slow machine reaches this: an acceptance
		// dated on the offer's day would be the real answer to the real offer.
		if (!forged && state.GetDate() >= FORGERY_DAY)
		{
			client.PostCommand(CGuaranteeAction(TagOf("HAL"), TagOf("NAR"), FORGERY_DAY).MakeCommand().release());
			client.PostCommand(
				Answered(CCoalitionPromoteAction(TagOf("HAL"), TagOf("GBR"), FORGERY_DAY), CDiplomaticAction::ANSWER_ACCEPTED)
					.release());
			forged = true;
		}
		if (!offered && state.GetDate() >= OFFER_DAY)
		{
			client.PostCommand(Offer().MakeCommand().release());
			offered = true;
		}
		if (!acceptedBack && IsOpen(OfferBack()))
		{
			client.PostCommand(Answered(OfferBack(), CDiplomaticAction::ANSWER_ACCEPTED).release());
			acceptedBack = true;
		}
	}, 120.0);
	report = {state.GetDate().GetHours(), state.IsOutOfSync() ? 1 : 0};
	const std::vector<int32_t> outcome = Outcome();
	report.insert(report.end(), outcome.begin(), outcome.end());
	const std::vector<int32_t>& list = state.GetChecksumList();
	report.insert(report.end(), list.begin(), list.end());
	return report;
}
}

TEST(DiplomaticLockstep, OnlyTheRightMachineActsAndAnAnswerRunsOnce)
{
	const CMountedFolder data(TALVORA_DATA_DIR);
	ASSERT_TRUE(data.IsStarted());
	ASSERT_TRUE(LoadSampleWorld());
	{
		std::string error;
		ASSERT_TRUE(SetUpSampleGame(START, 1805, "lockstep", error)) << error;
	}
	const CCoalition* coalition = TagOf("GBR").GetCountry()->GetCoalition();
	ASSERT_NE(coalition, nullptr) << "the coalition of the history stands";
	ASSERT_EQ(coalition->GetLeader(), TagOf("GBR"));
	ASSERT_TRUE(coalition->IsMember(TagOf("HAL")));

	CCapturedLog log;
	CSession host(CGameInfo("host", "127.0.0.1", 0, "Skirmish", 0, 3, BASIC_TYPE_HOST, 1, LockstepVersion()));
	CRecordingIdler idler(&host);
	CGameState& state = State();
	std::map<int32_t, std::vector<int32_t>> lists;
	bool seated = false;
	// The host's steps: accept the offer, offer the lead back, send the first acceptance again once GBR leads again.
	int step = 0;
	CLockstepPacer pacer(START, END);
	const SChildResult result = RunChildProcess([&] { return RunClient(host.GetPort(), pacer); }, [&] {
		if (!seated)
		{
			SeatPlayers(state, idler);
			seated = true;
		}
		pacer.PostDay(host, state);
		host.Update();
		if ((step == 0 && IsOpen(Offer())) || (step == 2 && LeaderIndex() == TagOf("GBR").GetIndex()))
		{
			host.PostCommand(Answered(Offer(), CDiplomaticAction::ANSWER_ACCEPTED).release());
			++step;
		}
		else if (step == 1 && LeaderIndex() == TagOf("HAL").GetIndex())
		{
			host.PostCommand(OfferBack().MakeCommand().release());
			++step;
		}
		lists[state.GetDate().GetHours()] = state.GetChecksumList();
	}, 180.0);
	ASSERT_TRUE(result.exited);
	EXPECT_EQ(result.exitCode, 0);
	ASSERT_GE(result.report.size(), 5u) << "the client did not join";
	const int32_t clientHour = result.report[0];
	const std::vector<int32_t> clientOutcome(result.report.begin() + 2, result.report.begin() + 5);
	const std::vector<int32_t> clientList(result.report.begin() + 5, result.report.end());
	EXPECT_GE(clientHour, END.GetHours()) << "the client played the four weeks";
	EXPECT_EQ(result.report[1], 0) << "the client fell out of sync";
	EXPECT_FALSE(state.IsOutOfSync());
	ASSERT_FALSE(clientList.empty());
	EXPECT_EQ(clientList, lists[clientHour]) << "the same state at the same hour";

	EXPECT_EQ(step, 3) << "both offers were accepted and the first acceptance sent again";
	const std::vector<int32_t> expected{TagOf("GBR").GetIndex(), 0, 0};
	EXPECT_EQ(Outcome(), expected) << "GBR leads again, HAL guarantees nobody, and no offer is open";
	EXPECT_EQ(clientOutcome, expected);
	int lost = 0;
	for (const std::string& line : log.On(LOG_MESSAGING_DEBUG))
		lost += line.find("COMMAND LOST! diplomaticactioncommand") != std::string::npos ? 1 : 0;
	EXPECT_EQ(lost, 2) << "the guarantee in HAL's name and the forged acceptance";

	UnloadSampleWorld();
}
