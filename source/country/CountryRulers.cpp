/*
 * Gives a country the rulers that its history dates on the current day of a running game. The
 * day's history blocks are searched for monarch statements, and each ruler found is copied and
 * made the country's monarch, with its leader, if any, added after it. The history is only read
 * and keeps its own rulers. Nothing is remembered between calls, so a second call on the same day
 * would set the same rulers again.
 */
#include "country/Country.h"

#include "country/Monarch.h"
#include "gamestate/CountryHistory.h"
#include "gamestate/CountryHistoryEntry.h"
#include "gamestate/GameState.h"
#include "gamestate/HistoryDatabase.h"
#include "military/Leader.h"
#include "script/Keywords.h"

#include <memory>
#include <vector>

namespace
{
// The rulers of the country's history read from the history folder dated on the day of the date.
std::vector<const CMonarch*> RulersOfTheDay(int countryIndex, const CDate& date)
{
	std::vector<const CMonarch*> rulers;
	const CHistoryDatabase* database = CHistoryDatabase::GetInstanceIfCreated();
	if (database == nullptr || countryIndex < 0 ||
		static_cast<std::size_t>(countryIndex) >= database->GetCountryHistories().size())
		return rulers;
	// Takes the hour of the day off the date. With 24 hours to a day, hour 53 gives a day start of
	// 48, and blocks from 48 to 71 match.
	const int dayStart = date.GetHours() - date.GetHours() % CDate::HOURS_PER_DAY;
	for (const CHistoryEntry* block : database->GetCountryHistories()[static_cast<std::size_t>(countryIndex)]->GetChildren())
	{
		const int hours = block->GetDate().GetHours();
		if (hours < dayStart || hours >= dayStart + CDate::HOURS_PER_DAY)
			continue;
		for (const CHistoryEntry* entry : block->GetChildren())
		{
			const auto* statement = entry->GetType() == KEYWORD_MONARCH ? dynamic_cast<const CCountryHistoryEntry*>(entry) : nullptr;
			if (statement != nullptr && statement->GetMonarch() != nullptr)
				rulers.push_back(statement->GetMonarch());
		}
	}
	return rulers;
}
}

void CCountry::TakeDatedRulers()
{
	const CGameState* state = CGameState::GetInstance();
	const CDate& now = state->GetDate();
	// The start date's rulers reigned before the game began.
	const int startDay = state->GetStartDate().GetHours() - state->GetStartDate().GetHours() % CDate::HOURS_PER_DAY;
	// The whole of the start day is passed over, not just its first hour.
	if (now.GetHours() < startDay + CDate::HOURS_PER_DAY)
		return;
	for (const CMonarch* ruler : RulersOfTheDay(m_Tag.GetIndex(), now))
	{
		SetMonarch(std::make_unique<CMonarch>(*ruler), true);
		// The leader is read from the monarch just set, not from the history's ruler, so this has
		// to follow SetMonarch.
		if (CLeader* leader = GetMonarch().GetLeader())
			AddLeader(leader, false, true);
	}
}
