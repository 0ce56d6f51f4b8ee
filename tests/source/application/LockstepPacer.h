// The host's clock in the two-process lockstep tests: one daily tick at a time once the client is in, each posted
// once the day before has run on the host, and never more than two days ahead of the client's date, as a host held
// to the game's speed would be (the tests otherwise play the days as fast as the machine allows).
#pragma once

#include "SharedNumber.h"
#include "gamestate/DailyTickCommand.h"
#include "gamestate/GameState.h"
#include "network/Session.h"

class CLockstepPacer
{
public:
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
		if (host.GetMachines().GetCount() != 2 || state.GetDate() >= m_End || state.GetDate() == m_Posted ||
			state.GetDate().GetHours() > m_ClientHour.Load() + LEAD_HOURS)
			return;
		m_Posted = state.GetDate();
		host.PostCommand(new CDailyTickCommand(state.GetChecksumList(), true));
	}

private:
	static constexpr int32_t LEAD_HOURS = 48;

	CDate m_End;
	CDate m_Posted = CDate::InitNull();
	CSharedNumber m_ClientHour;
};
