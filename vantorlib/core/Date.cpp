#include "core/Date.h"

#include "core/DigitWord.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

#include <emmintrin.h>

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
		const int64_t t = int64_t{hours} - CDate::YEAR_ZERO;
		p.day = int32_t(t / CDate::HOURS_PER_DAY);
		p.hour = int32_t(t - int64_t{CDate::HOURS_PER_DAY} * p.day);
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

	bool IsSpace(char c)
	{
		return c == ' ' || (c >= '\t' && c <= '\r');
	}

	// One whole number as the C library's "%d" reads it (white space first, a sign, the digits), from at;
	// false when there are no digits. Numbers beyond 32 bits stop at its ends.
	bool ScanNumber(std::string_view text, size_t& at, int& out)
	{
		while (at < text.size() && IsSpace(text[at]))
			++at;
		const bool negative = at < text.size() && text[at] == '-';
		if (at < text.size() && (text[at] == '-' || text[at] == '+'))
			++at;
		const size_t first = at;
		int64_t value = 0;
		for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
			value = std::min<int64_t>(value * 10 + (text[at] - '0'), int64_t{std::numeric_limits<int>::max()} + 1);
		if (at == first)
			return false;
		value = negative ? -value : value;
		out = int(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
		return true;
	}

	// Days from the start of the year to the start of each month.
	constexpr int32_t DAYS_BEFORE[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

	// The numbers of the usual date texts ("1444.11.11", "1700.1.1.12": a year of one to eight digits, then two
	// or three numbers of one or two digits, sixteen bytes at most), found without a loop over the bytes; 0 for
	// any other text, which the loop reads.
	int ReadUsualFields(std::string_view text, int32_t fields[4])
	{
		const unsigned size = static_cast<unsigned>(text.size());
		if (text.size() < 5 || text.size() > 16)
			return 0;
		// The text in two words, zeros past its end; every load stays inside it.
		const char* const p = text.data();
		uint64_t low = 0;
		uint64_t high = 0;
		if (size >= 8)
		{
			// The last eight bytes, moved down so that the ninth byte comes lowest; a choice, not a branch,
			// as texts of eight bytes and of more come mixed.
			low = CDigitWord::Load64(p);
			const uint64_t last = CDigitWord::Load64(p + size - 8);
			high = size > 8 ? last >> (8 * (16 - size) % 64) : 0;
		}
		else
			low = CDigitWord::Load32(p) | uint64_t{CDigitWord::Load32(p + size - 4)} << (8 * (size - 4));
		const __m128i bytes = _mm_set_epi64x(static_cast<int64_t>(high), static_cast<int64_t>(low));
		const __m128i values = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
		const __m128i nine = _mm_set1_epi8(9);
		const unsigned digits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(values, nine), nine)));
		const unsigned dots = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.'))));
		const unsigned inText = (1u << size) - 1;
		if (((digits | dots) & inText) != inText)
			return 0;
		// The numbers end at the dots: two or three of them.
		unsigned rest = dots;
		const unsigned first = static_cast<unsigned>(std::countr_zero(rest));
		rest &= rest - 1;
		const unsigned second = static_cast<unsigned>(std::countr_zero(rest));
		rest &= rest - 1;
		const unsigned third = rest != 0 ? static_cast<unsigned>(std::countr_zero(rest)) : size;
		rest &= rest - 1;
		const unsigned monthDigits = second - first - 1;
		const unsigned dayDigits = third - second - 1;
		const unsigned hourDigits = third != size ? size - third - 1 : 1;
		// Unsigned, so that a missing dot or an empty number counts as too long.
		if (rest != 0 || first - 1 > 7 || monthDigits - 1 > 1 || dayDigits - 1 > 1 || hourDigits - 1 > 1)
			return 0;
		uint8_t value[18];
		_mm_storeu_si128(reinterpret_cast<__m128i*>(value), values);
		value[16] = value[17] = 0;
		const auto number = [&value](unsigned at, unsigned count) {
			return int32_t{value[at]} * (count == 2 ? 10 : 1) + (count == 2 ? value[at + 1] : 0);
		};
		fields[0] = static_cast<int32_t>(CDigitWord::LeadingDigits(low ^ CDigitWord::ZEROS, first));
		fields[1] = number(first + 1, monthDigits);
		fields[2] = number(second + 1, dayDigits);
		if (third == size)
			return 3;
		fields[3] = number(third + 1, hourDigits);
		return 4;
	}

	// The numbers of a plain date text: up to four joined by single dots, each of at most eight digits (so
	// that 32 bits hold it), the first may be negative. The count of numbers, or 0 for any other text.
	int ReadPlainFields(std::string_view text, int32_t fields[4])
	{
		constexpr ptrdiff_t MAX_DIGITS = 8;
		if (const int count = ReadUsualFields(text, fields))
			return count;
		const char* p = text.data();
		const char* const end = p + text.size();
		const bool negative = p != end && *p == '-';
		p += negative;
		for (int count = 0; count < 4;)
		{
			const char* const first = p;
			uint32_t value = 0;
			p = CDigitWord::ScanDigits(p, end, value);
			if (p == first || p - first > MAX_DIGITS)
				return 0;
			fields[count++] = static_cast<int32_t>(value);
			if (p == end)
			{
				if (negative)
					fields[0] = -fields[0];
				return count;
			}
			if (*p != '.')
				return 0;
			++p;
		}
		return 0;
	}

	// The hour count of a date from year 0 on whose month is in range and whose day and hour are at least
	// 0; days beyond their month run over.
	int32_t PlainDateHours(int32_t year, int32_t month, int32_t day, int32_t hour)
	{
		const int64_t days = int64_t{year} * CDate::DAYS_PER_YEAR + DAYS_BEFORE[month - 1] + day - 1;
		return int32_t(std::min<int64_t>(CDate::YEAR_ZERO + days * CDate::HOURS_PER_DAY + hour, CDate::LAST_HOUR));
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
	m_Hours = Clamp(YEAR_ZERO + p.hour + HOURS_PER_DAY * sign * (years * DAYS_PER_YEAR + p.dayOfYear));
}

void CDate::SetMonth(int month)
{
	if (month < 0)
		month = 0;
	const SParts p = Decompose(m_Hours);
	const int64_t years = std::llabs(int64_t(p.year));
	m_Hours = Clamp(YEAR_ZERO + p.hour
		+ int64_t(HOURS_PER_DAY) * p.sign * (years * DAYS_PER_YEAR + DaysBeforeMonth(month) + p.dayOfMonth));
}

void CDate::SetDay(int day)
{
	const SParts p = Decompose(m_Hours);
	const int64_t years = std::llabs(int64_t(p.year));
	m_Hours = Clamp(YEAR_ZERO
		+ p.sign * (p.hour + int64_t(HOURS_PER_DAY) * (years * DAYS_PER_YEAR + DaysBeforeMonth(p.month) + day)));
}

void CDate::AddMonths(int64_t months)
{
	const int64_t target = GetMonth() + months;
	if (target >= 0 && target <= 11)
	{
		SetMonth(int(target));
		return;
	}
	const int64_t yearStep = FloorDiv(target, 12);
	if (target < 0 && target >= -11)
		AddHours(-HOURS_PER_YEAR);
	else
		// A year beyond the calendar stops at its end anyway.
		SetYear(int(std::clamp<int64_t>(GetYear() + yearStep, MIN_YEAR - 1, MAX_YEAR + 1)));
	SetMonth(int(target - 12 * yearStep));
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

void CDate::SetFromString(std::string_view text)
{
	// Most texts are plain dates of the calendar from year 0 on: counted at once.
	int32_t plain[4] = {0, 0, 0, 0};
	if (ReadPlainFields(text, plain) >= 3 && plain[0] >= 0 && plain[0] <= MAX_YEAR && plain[1] >= 1 && plain[1] <= 12 &&
		plain[2] >= 1 && plain[2] <= 31 && plain[3] < HOURS_PER_DAY)
	{
		m_Hours = PlainDateHours(plain[0], plain[1], plain[2], plain[3]);
		return;
	}
	// Any other text as "%d.%d.%d.%d" reads it: the numbers not read stay 0.
	int fields[4] = {0, 0, 0, 0};
	size_t at = 0;
	for (int field = 0; field < 4 && ScanNumber(text, at, fields[field]); ++field)
	{
		if (at == text.size() || text[at] != '.')
			break;
		++at;
	}
	SetYear(fields[0]);
	SetMonth(int(std::max<int64_t>(int64_t{fields[1]} - 1, 0)));
	SetDay(int(std::max<int64_t>(int64_t{fields[2]} - 1, std::numeric_limits<int>::min())));
	m_Hours = Clamp(int64_t{m_Hours} - GetHourOfDay() + fields[3]);
}

CDate CDate::FromString(std::string_view text)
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

bool CDate::IsValid(int64_t year, int64_t month, int64_t day, int64_t hour)
{
	return year >= MIN_YEAR && year <= MAX_YEAR && month >= 1 && month <= 12 && day >= 1 && day <= MONTH_LENGTHS[month - 1] &&
		hour >= 0 && hour < HOURS_PER_DAY;
}

bool CDate::IsValidText(std::string_view text, int64_t lowestYear, int64_t highestYear)
{
	int32_t fields[4] = {0, 0, 0, 0};
	return ReadPlainFields(text, fields) >= 3 && IsValid(fields[0], fields[1], fields[2], fields[3]) &&
		fields[0] >= lowestYear && fields[0] <= highestYear;
}

bool CDate::TryParse(std::string_view text, CDate& out)
{
	int32_t fields[4] = {0, 0, 0, 0};
	if (ReadPlainFields(text, fields) < 3 || !IsValid(fields[0], fields[1], fields[2], fields[3]))
		return false;
	if (fields[0] >= 0)
		out.m_Hours = PlainDateHours(fields[0], fields[1], fields[2], fields[3]);
	else
		out = FromString(text);
	return true;
}
