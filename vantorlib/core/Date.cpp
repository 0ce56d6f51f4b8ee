#include "core/Date.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace
{
	const int MONTH_LENGTHS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

	const char* const MONTH_KEYS[12] = {"January", "February", "March", "April", "May", "June", "July",
		"August", "September", "October", "November", "December"};
	const char* const MONTH_SHORT_KEYS[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep",
		"Oct", "Nov", "Dec"};
	const char* const WEEKDAY_KEYS[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
		"Sunday"};
	const char* const WEEKDAY_SHORT_KEYS[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

	// Days from the start of the year to the start of a month; months past December run on into
	// the following years, so that a month out of range overflows like a day out of range does.
	int64_t DaysBeforeMonth(int month)
	{
		int64_t days = int64_t(month / 12) * CDate::DAYS_PER_YEAR;
		for (int m = 0; m < month % 12; ++m)
			days += MONTH_LENGTHS[m];
		return days;
	}

	// The date split into its calendar parts; divisions truncate toward zero.
	struct SParts
	{
		int32_t day;       // days since year 0, January 1
		int32_t hour;      // hour of the day
		int32_t year;
		int32_t sign;      // -1 before year 0
		int32_t dayOfYear;
		int32_t month;
		int32_t dayOfMonth;
	};

	SParts Decompose(int32_t hours)
	{
		SParts p;
		const int32_t t = hours - CDate::YEAR_ZERO;
		p.day = t / CDate::HOURS_PER_DAY;
		p.hour = t - CDate::HOURS_PER_DAY * p.day;
		p.year = p.day / CDate::DAYS_PER_YEAR;
		p.sign = p.year < 0 ? -1 : 1;
		p.dayOfYear = p.day - CDate::DAYS_PER_YEAR * p.year;
		p.month = 0;
		int rest = p.dayOfYear;
		while (p.month < 12 && rest - MONTH_LENGTHS[p.month] >= 0)
		{
			rest -= MONTH_LENGTHS[p.month];
			++p.month;
		}
		p.dayOfMonth = p.dayOfYear - int32_t(DaysBeforeMonth(p.month));
		return p;
	}

	int32_t ToHours(int64_t hours)
	{
		return int32_t(hours);
	}

	int64_t FloorDiv(int64_t a, int64_t b)
	{
		int64_t q = a / b;
		if ((a % b != 0) && ((a < 0) != (b < 0)))
			--q;
		return q;
	}
}

int CDate::GetYear() const
{
	return Decompose(m_Hours).year;
}

int CDate::GetMonth() const
{
	return Decompose(m_Hours).month;
}

int CDate::GetDay() const
{
	return Decompose(m_Hours).dayOfMonth;
}

int CDate::GetDayOfYear() const
{
	return Decompose(m_Hours).dayOfYear;
}

int CDate::GetDaysInMonth() const
{
	const int month = Decompose(m_Hours).month;
	return month >= 0 && month < 12 ? MONTH_LENGTHS[month] : MONTH_LENGTHS[0];
}

int CDate::GetHourOfDay() const
{
	return Decompose(m_Hours).hour;
}

int CDate::GetWeekday() const
{
	return (Decompose(m_Hours).day - 1) % 7;
}

int CDate::GetTotalMonths() const
{
	const SParts p = Decompose(m_Hours);
	return 12 * p.year + p.month;
}

void CDate::SetYear(int year)
{
	const SParts p = Decompose(m_Hours);
	const int64_t sign = year < 0 ? -1 : 1;
	const int64_t years = std::llabs(int64_t(year));
	m_Hours = ToHours(YEAR_ZERO + p.hour + HOURS_PER_DAY * sign * (years * DAYS_PER_YEAR + p.dayOfYear));
}

void CDate::SetMonth(int month)
{
	if (month < 0)
		month = 0;
	const SParts p = Decompose(m_Hours);
	const int64_t years = std::llabs(int64_t(p.year));
	m_Hours = ToHours(YEAR_ZERO + p.hour
		+ int64_t(HOURS_PER_DAY) * p.sign * (years * DAYS_PER_YEAR + DaysBeforeMonth(month) + p.dayOfMonth));
}

void CDate::SetDay(int day)
{
	const SParts p = Decompose(m_Hours);
	const int64_t years = std::llabs(int64_t(p.year));
	m_Hours = ToHours(YEAR_ZERO
		+ p.sign * (p.hour + int64_t(HOURS_PER_DAY) * (years * DAYS_PER_YEAR + DaysBeforeMonth(p.month) + day)));
}

void CDate::AddMonths(int months)
{
	const int target = GetMonth() + months;
	if (target >= 0 && target <= 11)
	{
		SetMonth(target);
		return;
	}
	const int yearStep = int(FloorDiv(target, 12));
	if (target < 0 && target >= -11)
		m_Hours -= HOURS_PER_YEAR;
	else
		SetYear(GetYear() + yearStep);
	SetMonth(target - 12 * yearStep);
}

const char* CDate::GetMonthNameKey(bool shortName) const
{
	const int month = GetMonth();
	return shortName ? MONTH_SHORT_KEYS[month] : MONTH_KEYS[month];
}

const char* CDate::GetWeekdayNameKey(bool shortName) const
{
	const int weekday = GetWeekday();
	if (weekday < 0 || weekday > 6)
		return "";
	return shortName ? WEEKDAY_SHORT_KEYS[weekday] : WEEKDAY_KEYS[weekday];
}

std::string CDate::Format(const std::string& pattern, const CDateNames& names) const
{
	const SParts p = Decompose(m_Hours);
	std::istringstream words(pattern);
	std::string word;
	std::string result;
	while (words >> word)
	{
		if (word == "y" || word == "Y")
			result += std::to_string(std::llabs(int64_t(p.year)));
		else if (word == "m" || word == "M")
			result += std::to_string(p.month + 1);
		else if (word == "mw" || word == "MW")
			result += names.Render(GetMonthNameKey(false));
		else if (word == "mws" || word == "MWS")
			result += names.Render(GetMonthNameKey(true));
		else if (word == "d" || word == "D")
			result += std::to_string(p.dayOfMonth + 1);
		else if (word == "dw" || word == "DW")
			result += names.Render(GetWeekdayNameKey(false));
		else if (word == "dws" || word == "DWS")
			result += names.Render(GetWeekdayNameKey(true));
		else if (word == "e" || word == "E")
			result += p.year < 0 ? "BC" : "AD";
		else if (word == "h" || word == "H")
			result += std::to_string(p.hour);
		else if (word == "p" || word == "P")
			result += p.hour < 13 ? "AM" : "PM";
		else if (word == "w" || word == "W")
			result += ' ';
		else
			result += word;
	}
	return result;
}

std::string CDate::ToString() const
{
	// Written by hand, not by printf: saves and the daily checksum write a date for every dated record.
	const SParts p = Decompose(m_Hours);
	char text[64];
	char* end = text + sizeof(text);
	char* at = std::to_chars(text, end, p.year).ptr;
	for (const int part : {p.month + 1, p.dayOfMonth + 1, p.hour})
	{
		*at++ = '.';
		at = std::to_chars(at, end, part).ptr;
	}
	return std::string(text, at);
}

std::string CDate::ToFileName() const
{
	const SParts p = Decompose(m_Hours);
	char text[64];
	std::snprintf(text, sizeof(text), "%d_%02d_%02d_%02d", p.year, p.month + 1, p.dayOfMonth + 1, p.hour);
	return text;
}

std::string CDate::ToLongText(const CDateNames& names) const
{
	const SParts p = Decompose(m_Hours);
	std::string text(" ");
	text += std::to_string(p.hour) + ":00, " + std::to_string(p.dayOfMonth + 1) + " ";
	return text + names.Render(GetMonthNameKey(false)) + ", " + std::to_string(p.year);
}

std::string CDate::ToDayMonthText(const CDateNames& names) const
{
	return std::to_string(GetDay() + 1) + " " + names.Render(GetMonthNameKey(false));
}

std::string CDate::ToShortText(const CDateNames& names) const
{
	const SParts p = Decompose(m_Hours);
	return std::to_string(p.dayOfMonth + 1) + " " + names.Render(GetMonthNameKey(false)) + ", "
		+ std::to_string(p.year);
}

void CDate::SetFromString(const std::string& text)
{
	int year = 0;
	int month = 0;
	int day = 0;
	int hour = 0;
	std::sscanf(text.c_str(), "%d.%d.%d.%d", &year, &month, &day, &hour);
	SetYear(year);
	SetMonth(month - 1);
	SetDay(day - 1);
	m_Hours = m_Hours - GetHourOfDay() + hour;
}

CDate CDate::FromString(const std::string& text)
{
	CDate date;
	date.SetFromString(text);
	return date;
}

CDate CDate::InitNull()
{
	static const CDate null = FromString("1.1.1");
	return null;
}
