// A host and a client in two processes play the sample world from 1805.3.4. A computer-run country asks the host's
// player, who leads FRA, for military access; the request dialog opens on the host's interface, a click on its
// "AgreeButton" answers it, and by the next day the access holds on both machines, which stay in step.
#include "DialogLockstepFixture.h"
#include "../../application/LockstepPacer.h"
#include "../../application/LockstepVersion.h"
#include "../../gamestate/GameStateTestSupport.h"
#include "../../../vantorlib/network/EnetTestSupport.h"

#include "ChildProcess.h"
#include "country/Country.h"
#include "dialogs/InGameDialogs.h"
#include "dialogs/MilAccessRequestDialog.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/DiplomaticRequests.h"
#include "diplomacy/MilAccessAction.h"
#include "diplomacy/Relation.h"
#include "gui/GuiControl.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// RunChildProcess gets two functions that share one CLockstepPacer: RunClient, whose report comes
// back to the test, and the host's step, which posts days and updates the session. The asker is
// picked before the two part, so both name the same country. The host posts the request as a
// command, lets it open a dialog through CDialogIdler, clicks that dialog once and notes when
// access appears. The host also keeps its checksums by hour, so the client's last list can be
// compared with the host's list for that same hour.
const CDate START = CDate::FromString("1805.3.4");
const CDate ASK_DAY = CDate::FromString("1805.3.6");
const CDate END = CDate::FromString("1805.3.20");
const char* const ASKERS[] = {"VAL", "OST", "KES", "TOR", "MIR", "CAS", "SAR", "NAR", "DUN", "HAL"};

CGameState& State()
{
	return *CGameState::GetInstance();
}

// The first computer-run country the rules let ask FRA for access at the start.
CCountryTag FindAsker()
{
	// The order of ASKERS decides between several allowed countries. When none passes, the empty
	// tag returned makes the test stop at its IsValid check.
	for (const char* tag : ASKERS)
		if (CMilAccessAction(TagOf(tag), TagOf("FRA"), START, true).CheckRules())
			return TagOf(tag);
	return CCountryTag();
}

bool HasAccess(const CCountryTag& asker)
{
	// Access is read from the asker's side: its relation to FRA says whether it may enter FRA's
	// land. No relation counts as no access.
	const CRelation* relation = asker.GetCountry()->GetRelation(TagOf("FRA").GetIndex());
	return relation != nullptr && relation->HasMilitaryAccess();
}

std::vector<int32_t> RunClient(uint16_t port, CLockstepPacer& pacer, const CCountryTag& asker)
{
	CSession client(CGameInfo("client", "127.0.0.1", port, "", 0, 0, BASIC_TYPE_CLIENT, 0, LockstepVersion()));
	CRecordingIdler idler(&client);
	CGameState& state = State();
	SeatLockstepPlayers(state, idler, "GBR");
	// An empty report marks a failed join; the test checks for three entries before it reads one.
	if (client.WaitForConnection(2.0) != 3 || !client.Connect(0))
		return {};
	client.Synchronize();
	RunUntil([&] { return state.GetDate() >= END; }, [&] {
		client.Update();
		pacer.ClientReached(state.GetDate());
	}, 120.0);
	// Entry 0 is the hour reached, 1 the out-of-sync flag, 2 the access; the checksums start at
	// entry 3.
	std::vector<int32_t> report{state.GetDate().GetHours(), state.IsOutOfSync() ? 1 : 0, HasAccess(asker) ? 1 : 0};
	const std::vector<int32_t>& list = state.GetChecksumList();
	report.insert(report.end(), list.begin(), list.end());
	return report;
}

// The host's services: its player's requests open their dialogs.
class CDialogIdler : public CRecordingIdler
{
public:
	CDialogIdler(CSession* session, CInGameDialogs& dialogs) : CRecordingIdler(session), m_Dialogs(dialogs) {}
	void ShowDiplomaticRequest(std::unique_ptr<CDiplomaticAction> request) override
	{
		m_Dialogs.ShowDiplomaticRequest(std::move(request));
	}

private:
	CInGameDialogs& m_Dialogs;
};

class RequestDialogLockstep : public CDialogLockstepFixture
{
protected:
	void SetUp() override
	{
		SetUpInterface(START, "dialogs", {"core.gfx", "game.gfx", "provinceview.gfx", "core.gui", "provinceview.gui", "diplomacydialogs.gui"});
	}
};
}

TEST_F(RequestDialogLockstep, AnAccessRequestAgreedInItsDialogHoldsOnBothMachinesTheNextDay)
{
	const CCountryTag asker = FindAsker();
	ASSERT_TRUE(asker.IsValid()) << "no country of the sample world may ask FRA for access";
	CSession host(CGameInfo("host", "127.0.0.1", 0, "Skirmish", 0, 3, BASIC_TYPE_HOST, 1, LockstepVersion()));
	CIdler interfaceState;
	CHostViewContext context(interfaceState, *m_Manager, host);
	CInGameDialogs dialogs(context);
	CDialogIdler idler(&host, dialogs);
	CGameState& state = State();
	std::map<int32_t, std::vector<int32_t>> lists;
	bool seated = false;
	bool asked = false;
	std::optional<CDate> answered;
	std::optional<CDate> granted;
	CLockstepPacer pacer(START, END);
	const SChildResult result = RunChildProcess([&] { return RunClient(host.GetPort(), pacer, asker); }, [&] {
		if (!seated)
		{
			// Seated in the host's first step, since the client seats itself as GBR with its own
			// idler.
			SeatLockstepPlayers(state, idler, "FRA");
			seated = true;
		}
		pacer.PostDay(host, state);
		host.Update();
		if (!asked && state.GetDate() >= ASK_DAY)
		{
			// Posted as a command rather than executed here, so that the client gets the request
			// too.
			host.PostCommand(CMilAccessAction(asker, TagOf("FRA"), state.GetDate(), true).MakeCommand().release());
			asked = true;
		}
		NDiplomaticRequests::AnswerLocalPlayer();
		// The list is tested before front(), which needs an element; a popup of another type gives
		// null and is passed over.
		const auto* dialog = context.GetPopups().empty() ? nullptr : dynamic_cast<const CMilAccessRequestDialog*>(context.GetPopups().front().get());
		if (dialog != nullptr && !answered)
		{
			const SPoint window = dialog->GetPosition();
			const SPoint button = dialog->GetAgreeButton()->GetPosition();
			ClickAt(SPoint{window.x + button.x + 20, window.y + button.y + 12});
			answered = state.GetDate();
		}
		// The sweep may destroy the answered dialog, so the dialog pointer is not used below it.
		context.SweepPopups();
		if (!granted && HasAccess(asker))
			granted = state.GetDate();
		lists[state.GetDate().GetHours()] = state.GetChecksumList();
	}, 180.0);
	ASSERT_TRUE(result.exited);
	EXPECT_EQ(result.exitCode, 0);
	ASSERT_GE(result.report.size(), 3u) << "the client did not join";
	EXPECT_GE(result.report[0], END.GetHours()) << "the client played the days";
	EXPECT_EQ(result.report[1], 0) << "the client fell out of sync";
	EXPECT_FALSE(state.IsOutOfSync());
	const std::vector<int32_t> clientList(result.report.begin() + 3, result.report.end());
	// An hour the host never recorded yields an empty list here, which differs from a filled
	// client list.
	EXPECT_EQ(clientList, lists[result.report[0]]) << "the same state at the same hour";

	ASSERT_TRUE(answered) << "the request's dialog never opened";
	EXPECT_TRUE(context.GetPopups().empty()) << "the answered dialog is gone";
	ASSERT_TRUE(granted) << "the access never came";
	// An answer given on 1805.3.6 allows the access up to the same hour of 1805.3.7.
	CDate nextDay = *answered;
	nextDay.AddHours(24);
	EXPECT_LE(*granted, nextDay);
	EXPECT_TRUE(HasAccess(asker));
	EXPECT_EQ(result.report[2], 1) << "the client sees the access";
}
