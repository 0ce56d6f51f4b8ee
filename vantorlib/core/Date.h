// Game time: a count of hours in the game's fixed calendar, with its text forms and parse.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Renders the localised month and weekday names that a date's long texts show.
// The date itself only knows the localisation keys of the names.
class CDateNames
{
public:
	virtual ~CDateNames() = default;
	virtual std::string Render(const char* key) const = 0;
};

class CDate
{
public:
	// Hour count of year 0, January 1, hour 0.
	static constexpr int32_t YEAR_ZERO = 43800000;
	static constexpr int32_t HOURS_PER_DAY = 24;
	static constexpr int32_t DAYS_PER_YEAR = 365;
	static constexpr int32_t HOURS_PER_YEAR = HOURS_PER_DAY * DAYS_PER_YEAR;
	// The calendar's years: the years whose arithmetic is exact. Dates read from files and other machines
	// lie in them, and arithmetic on dates stops at their ends.
	static constexpr int MIN_YEAR = -45000;
	static constexpr int MAX_YEAR = 45000;
	// The first and the last hour the calendar's years reach; years before year 0 count backwards from
	// their start, so the first year reaches one year further down.
	static constexpr int32_t FIRST_HOUR = YEAR_ZERO + (MIN_YEAR - 1) * HOURS_PER_YEAR + 1;
	static constexpr int32_t LAST_HOUR = YEAR_ZERO + (MAX_YEAR + 1) * HOURS_PER_YEAR - 1;

	CDate() = default;
	explicit CDate(int32_t hours) : m_Hours(hours) {}

	int32_t GetHours() const { return m_Hours; }
	void SetHours(int32_t hours) { m_Hours = hours; }
	// Counted in 64 bits; the sum stops at the calendar's first or last hour.
	void AddHours(int64_t hours) { m_Hours = Clamp(int64_t{m_Hours} + hours); }

	int GetYear() const;
	int GetMonth() const;
	int GetDay() const;
	// Days from January 1 of the date's year, from 0; and the length of the date's month.
	int GetDayOfYear() const;
	int GetDaysInMonth() const;
	int GetHourOfDay() const;
	int GetWeekday() const;
	int GetTotalMonths() const;

	void SetYear(int year);
	void SetMonth(int month);
	void SetDay(int day);
	void AddMonths(int64_t months);

	// Localisation keys of the month and weekday names; the empty key for a weekday outside 0 to 6.
	const char* GetMonthNameKey(bool shortName) const;
	const char* GetWeekdayNameKey(bool shortName) const;

	std::string Format(const std::string& pattern, const CDateNames& names) const;
	std::string ToString() const;
	std::string ToFileName() const;
	std::string ToLongText(const CDateNames& names) const;
	std::string ToDayMonthText(const CDateNames& names) const;
	std::string ToShortText(const CDateNames& names) const;

	// The lenient parse of year.month.day.hour: missing numbers count as 0, days and months beyond their
	// range run over, trailing text is ignored, and years beyond the calendar stop at its ends.
	void SetFromString(std::string_view text);
	static CDate FromString(std::string_view text);
	// The value of a date that is not set ("1.1.1").
	static CDate InitNull();

	// Whether the parts name a date of the calendar: a year from MIN_YEAR to MAX_YEAR, a month from 1 to
	// 12, a day of that month from 1 and an hour from 0 to 23, as a date's text counts them.
	static bool IsValid(int64_t year, int64_t month, int64_t day, int64_t hour);
	// Whether the text is such a date, written as year.month.day or year.month.day.hour, nothing else:
	// what a date read from a file or another machine must be. A reader may hold the year to a narrower range.
	static bool IsValidText(std::string_view text, int64_t lowestYear = MIN_YEAR, int64_t highestYear = MAX_YEAR);
	// In one pass: when the text is a date as IsValidText with its whole calendar asks, the date FromString
	// reads from it, and true; otherwise false, and the date is left as it was.
	static bool TryParse(std::string_view text, CDate& out);
	// Whether the hour count lies in the calendar.
	static bool IsInCalendar(int64_t hours) { return hours >= FIRST_HOUR && hours <= LAST_HOUR; }

	auto operator<=>(const CDate&) const = default;

private:
	static int32_t Clamp(int64_t hours) { return hours < FIRST_HOUR ? FIRST_HOUR : hours > LAST_HOUR ? LAST_HOUR : int32_t(hours); }

	int32_t m_Hours = YEAR_ZERO;
};
