#include "map/SeasonSettings.h"

#include "core/Date.h"
#include "core/Log.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
constexpr int SEASON_KEYS[CSeasonSettings::SEASON_COUNT] = {KEYWORD_WINTER, KEYWORD_SPRING, KEYWORD_SUMMER, KEYWORD_AUTUMN};
constexpr int TREE_SEASON_KEYS[CSeasonSettings::TREE_SEASON_COUNT] = {KEYWORD_TREE_WINTER, KEYWORD_TREE_WINTER2,
	KEYWORD_TREE_SPRING, KEYWORD_TREE_SPRING2, KEYWORD_TREE_SUMMER, KEYWORD_TREE_SUMMER2, KEYWORD_TREE_AUTUMN,
	KEYWORD_TREE_AUTUMN2};
// A date more than this many months ahead of today's month is taken from the year before.
constexpr int MONTHS_AHEAD = 6;

int DayIndex(const CDate& date)
{
	return (date.GetHours() - CDate::YEAR_ZERO) / CDate::HOURS_PER_DAY;
}

// Where a day falls against one season and the next one.
enum class EPlace
{
	ELSEWHERE,
	INSIDE_FIRST,
	BETWEEN
};

// Moves the dates of the two ranges into the year of the day (a date far ahead of it into the year before, an
// end before its start into the year after), then tells whether the day lies inside the first range or in the
// gap up to the second, with the weight of the blend across the gap.
EPlace Locate(CTreeSeason& previous, CTreeSeason& next, const CDate& now, float& weight)
{
	const int today = DayIndex(now);
	const int year = today / CDate::DAYS_PER_YEAR;
	const int month = now.GetMonth();
	CDate* const dates[] = {&previous.GetStart(), &next.GetStart(), &previous.GetEnd(), &next.GetEnd()};
	for (CDate* date : dates)
	{
		if (date->GetYear() != year)
			date->SetYear(year);
	}
	for (CDate* date : dates)
	{
		if (date->GetMonth() - month > MONTHS_AHEAD)
			date->AddHours(-CDate::HOURS_PER_YEAR);
	}
	if (previous.GetEnd() < previous.GetStart())
		previous.GetEnd().AddHours(CDate::HOURS_PER_YEAR);
	if (next.GetStart() < previous.GetEnd())
		next.GetStart().AddHours(CDate::HOURS_PER_YEAR);
	if (next.GetEnd() < next.GetStart())
		next.GetEnd().AddHours(CDate::HOURS_PER_YEAR);

	if (previous.GetStart() <= now && now <= previous.GetEnd())
	{
		weight = 0.0f;
		return EPlace::INSIDE_FIRST;
	}
	const int gapStart = DayIndex(previous.GetEnd());
	const int gapEnd = DayIndex(next.GetStart());
	if (today < gapStart || today > gapEnd)
		return EPlace::ELSEWHERE;
	// A season that ends the day the next one starts leaves no gap to blend across.
	weight = gapEnd == gapStart ? 0.0f : static_cast<float>(today - gapStart) / static_cast<float>(gapEnd - gapStart);
	return EPlace::BETWEEN;
}

// The blend of the day over a ring of date ranges: the range blended from and the one blended to (the same
// inside a range), and the weight; from stays null when the day lies in no range and no gap.
template <class TSeason>
struct SBlend
{
	const TSeason* from = nullptr;
	const TSeason* to = nullptr;
	float weight = 0.0f;
};

// Tries each range and the one after it (the last with the first) in turn, and stops at the first that holds the day.
template <class TSeason, std::size_t N>
SBlend<TSeason> FindBlend(std::array<TSeason, N>& ring, const CDate& now)
{
	SBlend<TSeason> blend;
	for (std::size_t i = 0; i < N; ++i)
	{
		TSeason& previous = ring[i];
		TSeason& next = ring[(i + 1) % N];
		const EPlace place = Locate(previous, next, now, blend.weight);
		if (place == EPlace::ELSEWHERE)
			continue;
		blend.from = &previous;
		blend.to = place == EPlace::INSIDE_FIRST ? &previous : &next;
		return blend;
	}
	return blend;
}
}

CSeason::Colour LerpColour4(const CSeason::Colour& a, const CSeason::Colour& b, float t)
{
	CSeason::Colour result;
	for (std::size_t i = 0; i < result.size(); ++i)
		result[i] = a[i] + (b[i] - a[i]) * t;
	return result;
}

void LogUnknownSeasonKey(const CScriptReader& reader)
{
	CLog("seasonsettings", __LINE__, LOG_ERROR) << "Unknown field '" << reader.GetKey().text << "' in seasons file "
												<< reader.GetFileName() << ", line " << reader.GetLine() << std::endl;
}

CSeasonSettings::CSeasonSettings()
	: m_Seasons{CSeason(0), CSeason(1), CSeason(2), CSeason(3)}
	, m_TreeSeasons{CTreeSeason(0), CTreeSeason(1), CTreeSeason(2), CTreeSeason(3), CTreeSeason(4), CTreeSeason(5),
		  CTreeSeason(6), CTreeSeason(7)}
{
}

void CSeasonSettings::ReadMember(CScriptReader& reader, int keyword)
{
	for (int i = 0; i < SEASON_COUNT; ++i)
	{
		if (SEASON_KEYS[i] == keyword)
		{
			reader.ReadObject(m_Seasons[i]);
			return;
		}
	}
	for (int i = 0; i < TREE_SEASON_COUNT; ++i)
	{
		if (TREE_SEASON_KEYS[i] == keyword)
		{
			reader.ReadObject(m_TreeSeasons[i]);
			return;
		}
	}
	LogUnknownSeasonKey(reader);
	reader.SkipValue();
}

void CSeasonSettings::Update(const CDate& now)
{
	const SBlend<CSeason> seasons = FindBlend(m_Seasons, now);
	if (seasons.from != nullptr)
	{
		for (int colour = 0; colour < CSeason::COLOUR_COUNT; ++colour)
			m_Colours[colour] = LerpColour4(seasons.from->GetColour(colour), seasons.to->GetColour(colour), seasons.weight);
		m_SeasonWeight = seasons.weight;
		m_FirstSeason = seasons.from->GetIndex();
		m_SecondSeason = seasons.to->GetIndex();
	}
	const SBlend<CTreeSeason> trees = FindBlend(m_TreeSeasons, now);
	if (trees.from != nullptr)
	{
		m_TreeWeight = trees.weight;
		m_FirstTreePhase = trees.from->GetIndex();
		m_SecondTreePhase = trees.to->GetIndex();
	}
}
