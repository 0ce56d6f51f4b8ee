/*
 * Keeps the dates of a construction and derives its progress from them. Only the two dates and the
 * country are saved: PostRead gets the duration back from them through SetDates, and then Update
 * works out the days left and the percent for the game's current date. Update reads the stored
 * duration, so SetDates has to run first.
 */
#include "map/Construction.h"

#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "map/MapSelection.h"
#include "rules/DateTexts.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace
{
// Integer division drops a part of a day: 60 hours count as 2 days.
int WholeDaysBetween(const CDate& from, const CDate& to)
{
	return (to.GetHours() - from.GetHours()) / CDate::HOURS_PER_DAY;
}
}

void CConstruction::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_START_DATE, m_StartDate.ToString());
	writer.WriteString(KEYWORD_DATE, m_EndDate.ToString());
	if (m_Country.IsValid())
		writer.WriteString(KEYWORD_COUNTRY, m_Country.GetText());
}

void CConstruction::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_START_DATE:
		reader.ReadDate(m_StartDate);
		break;
	case KEYWORD_DATE:
		reader.ReadDate(m_EndDate);
		break;
	case KEYWORD_COUNTRY:
		m_Country = CountryDatabase::GetInstance()->FindValidTag(std::string(reader.GetValueText()));
		break;
	default:
		CPersistent::ReadMember(reader, keyword);
		break;
	}
}

void CConstruction::PostRead()
{
	m_Loaded = true;
	SetDates(m_StartDate, m_EndDate);
	Update(CGameState::GetInstance()->GetDate());
}

void CConstruction::SetDates(const CDate& start, const CDate& end)
{
	m_StartDate = start;
	m_EndDate = end;
	m_Duration = WholeDaysBetween(start, end);
}

void CConstruction::Update(const CDate& date)
{
	const int done = WholeDaysBetween(m_StartDate, date);
	// Four days into a ten-day item leave 6 days and 40 percent; past the end date the days go
	// negative.
	m_Remaining = m_Duration - done;
	// An item of no days is done the day it starts.
	m_Percent = m_Duration > 0 ? done * 100 / m_Duration : 100;
}

void CConstruction::Postpone()
{
	// Moving both keeps the duration right; the days left change at the next Update.
	m_StartDate.AddHours(CDate::HOURS_PER_DAY);
	m_EndDate.AddHours(CDate::HOURS_PER_DAY);
}

CTooltipInfo CConstruction::GetTooltip(int) const
{
	CTooltipInfo info;
	info.text = DateToLongText(m_EndDate);
	return info;
}

void CConstruction::OnMapClick(CMapSelection& selection)
{
	selection.RemoveValue(this);
	SetRegistered(false);
}

const std::string& CConstruction::GetName() const
{
	static const std::string none;
	return none;
}
