// The host's clock in the two-process lockstep tests: one daily tick at a time once the client is in, each posted
// once the day before has run on the host, and never more than two days ahead of the client's date, as a host held
// to the game's speed would be (the tests otherwise play the days as fast as the machine allows).
#pragma once

#include "SharedNumber.h"
#include "gamestate/DailyTickCommand.h"
#include "gamestate/GameState.h"
#include "network/Server.h"
#include "network/Session.h"

class CLockstepPacer
{
public:
	// How long the host's update waits for the network while the client catches up, in milliseconds: the client's
	// date comes through shared memory, not the socket, so the host looks at it again this often.
	static constexpr int CATCH_UP_WAIT = 1;

	CLockstepPacer(const CDate& start, const CDate& end)
		: m_End(end)
		, m_ClientHour(start.GetHours())
	{
	}

	// The client's side: the date it has reached.
	void ClientReached(const CDate& date) { m_ClientHour.Store(date.GetHours()); }

	// The host's side: posts the next daily tick when it is due.
	void PostDay(CSession& host, const CGameState& state)
	{
		if (!IsDayDue(host, state))
			return;
		m_Posted = state.GetDate();
		host.PostCommand(new CDailyTickCommand(state.GetChecksumList(), true));
	}

	// The host's side, for a loop that plays as fast as the machine allows: sets how long the host's next update
	// waits for the network. No wait while the host has work of its own (busy), a day is due or the posted day has
	// not run yet; a short one while the client catches up; the node's own before the client is in and once the
	// last day is posted.
	void SetHostWait(CSession& host, const CGameState& state, bool busy) const
	{
		const bool joined = host.GetMachines().GetCount() == 2;
		const bool playing = joined && state.GetDate() < m_End;
		int wait = CServer::SERVICE_TIMEOUT;
		if (playing && (busy || state.GetDate() == m_Posted || IsDayDue(host, state)))
			wait = 0;
		else if (playing)
			wait = CATCH_UP_WAIT;
		host.SetNetworkWait(wait);
	}

private:
	static constexpr int32_t LEAD_HOURS = 48;

	bool IsDayDue(const CSession& host, const CGameState& state) const
	{
		return host.GetMachines().GetCount() == 2 && state.GetDate() < m_End && state.GetDate() != m_Posted &&
			state.GetDate().GetHours() <= m_ClientHour.Load() + LEAD_HOURS;
	}

	CDate m_End;
	CDate m_Posted = CDate::InitNull();
	CSharedNumber m_ClientHour;
};
