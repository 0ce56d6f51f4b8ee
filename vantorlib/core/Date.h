// Game time: a count of hours in the game's fixed calendar, with its text forms and parse.
#pragma once

#include <cstdint>
#include <string>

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

	CDate() = default;
	explicit CDate(int32_t hours) : m_Hours(hours) {}

	int32_t GetHours() const { return m_Hours; }
	void SetHours(int32_t hours) { m_Hours = hours; }
	void AddHours(int32_t hours) { m_Hours += hours; }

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
	void AddMonths(int months);

	// Localisation keys of the month and weekday names; the empty key for a weekday outside 0 to 6.
	const char* GetMonthNameKey(bool shortName) const;
	const char* GetWeekdayNameKey(bool shortName) const;

	std::string Format(const std::string& pattern, const CDateNames& names) const;
	std::string ToString() const;
	std::string ToFileName() const;
	std::string ToLongText(const CDateNames& names) const;
	std::string ToDayMonthText(const CDateNames& names) const;
	std::string ToShortText(const CDateNames& names) const;

	void SetFromString(const std::string& text);
	static CDate FromString(const std::string& text);
	// The value of a date that is not set ("1.1.1").
	static CDate InitNull();

	auto operator<=>(const CDate&) const = default;

private:
	int32_t m_Hours = YEAR_ZERO;
};
