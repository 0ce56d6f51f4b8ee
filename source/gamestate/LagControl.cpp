/*
 * Measures a client's lag in whole game days and picks a reaction, keeping for each one the last
 * host day that reached it.
 */
#include "gamestate/LagControl.h"

namespace
{
	// Whole days since year 0, truncated toward zero.
	int32_t GetDayNumber(const CDate& date)
	{
		return (date.GetHours() - CDate::YEAR_ZERO) / CDate::HOURS_PER_DAY;
	}
}

CLagControl& CLagControl::GetInstance()
{
	static CLagControl instance;
	return instance;
}

CLagControl::EReaction CLagControl::React(const CDate& hostDate, const CDate& clientDate)
{
	const int32_t hostDay = GetDayNumber(hostDate);
	const int32_t lag = hostDay - GetDayNumber(clientDate);
	if (lag > PAUSE_LAG)
		return IsDue(m_Pause, hostDay) ? REACTION_PAUSE : REACTION_NONE;
	// Only a lag of 6 to 10 days gets here; 11 or more has returned above, even when no pause was
	// due.
	if (lag > SLOW_DOWN_LAG)
		return IsDue(m_SlowDown, hostDay) ? REACTION_SLOW_DOWN : REACTION_NONE;
	return REACTION_NONE;
}

bool CLagControl::IsDue(SReaction& reaction, int32_t hostDay)
{
	if (!reaction.reached)
	{
		reaction.reached = true;
		reaction.lastDay = hostDay;
		return false;
	}
	// Several clients lagging on one host day share a single reaction.
	if (reaction.lastDay == hostDay)
		return false;
	reaction.lastDay = hostDay;
	return true;
}
