/*
 * Checks a date that is held as one count of hours and split into year, month, day and hour on
 * demand. FromString reads leniently and lets parts run over, while IsValidText and TryParse take
 * just well-formed dates of the calendar. The setters and the arithmetic are held to the same
 * results as the texts, and they stop at the calendar's first and last hour. Months and days count
 * from 0 in the methods and from 1 in texts.
 */
#include "core/Date.h"

#include <gtest/gtest.h>

namespace
{
	// Shows which name key a text asked for.
	class CKeyNames : public CDateNames
	{
	public:
		// The brackets tell a looked-up name from literal text, so "<Nov>" proves the key "Nov"
		// was asked for.
		std::string Render(const char* key) const override { return std::string("<") + key + ">"; }
	};

	// The hour count of 1.1.1, one whole year after year zero begins.
	const int32_t YEAR_1 = CDate::YEAR_ZERO + CDate::HOURS_PER_YEAR;
}

TEST(Date, SharedConstantsParseToTheirHourCounts)
{
	struct
	{
		const char* text;
		int32_t hours;
		const char* written;
	} cases[] = {
		{"1.1.1", YEAR_1, "1.1.1.0"},
		{"2.1.1", CDate::YEAR_ZERO + 2 * CDate::HOURS_PER_YEAR, "2.1.1.0"},
		{"-1.1.1", CDate::YEAR_ZERO - CDate::HOURS_PER_YEAR, "-1.1.1.0"},
		{"9999.1.1", CDate::YEAR_ZERO + 9999 * CDate::HOURS_PER_YEAR, "9999.1.1.0"},
		{"", CDate::YEAR_ZERO - 24, "0.1.0.0"},
		{"1444", CDate::FromString("1443.12.31").GetHours(), "1443.12.31.0"},
	};
	for (const auto& c : cases)
	{
		const CDate date = CDate::FromString(c.text);
		EXPECT_EQ(date.GetHours(), c.hours) << c.text;
		EXPECT_EQ(date.ToString(), c.written) << c.text;
	}
	// InitNull and the default constructor differ: the first is 1.1.1, the second the start of
	// year zero.
	EXPECT_EQ(CDate::InitNull().GetHours(), YEAR_1);
	EXPECT_EQ(CDate().GetHours(), CDate::YEAR_ZERO);
}

TEST(Date, DecomposesBeforeYearZeroAsTheConstantNeeds)
{
	// The year before year zero must split into January, first day, both counted from 0, not into
	// negative parts.
	const CDate date = CDate::FromString("-1.1.1");
	EXPECT_EQ(date.GetYear(), -1);
	EXPECT_EQ(date.GetMonth(), 0);
	EXPECT_EQ(date.GetDay(), 0);
}

TEST(Date, TextFormsRoundTrip)
{
	const CDate date = CDate::FromString("1444.11.11.7");
	EXPECT_EQ(date.ToString(), "1444.11.11.7");
	// File names pad the hour to two digits and use underscores.
	EXPECT_EQ(date.ToFileName(), "1444_11_11_07");
	EXPECT_EQ(CDate::FromString(date.ToString()), date);
	// Leading blanks are skipped and reading ends at the first text that does not fit, leaving the
	// hour at 0.
	EXPECT_EQ(CDate::FromString("  1444.11.11 trailing").ToString(), "1444.11.11.0");
}

TEST(Date, DaysAndMonthsBeyondTheirRangeRunOver)
{
	// February has 28 days in this calendar, in 1444 as well, so day 30 is two days over and
	// becomes 2 March.
	EXPECT_EQ(CDate::FromString("1444.2.30").ToString(), "1444.3.2.0");
	EXPECT_EQ(CDate::FromString("1444.13.1").ToString(), "1445.1.1.0");
	CDate february = CDate::FromString("1444.1.31");
	// SetMonth counts from 0, so 1 is February. The day stays 31, three more than February has,
	// which gives 3 March.
	february.SetMonth(1);
	EXPECT_EQ(february.ToString(), "1444.3.3.0");
}

// Plain dates are counted at once, without the setters; they come out as the setters build them, and so does any
// other text, read as "%d.%d.%d.%d" reads it.
TEST(Date, TextsReadAsTheSettersBuildThem)
{
	// Builds the expected date through the setters. It starts on the first day of year zero, so
	// setting the year and month cannot spill over before the day is set. The last step swaps the
	// hour of the day for the wanted one, and an hour of 30 runs into the next day.
	const auto built = [](int year, int month, int day, int hour) {
		CDate date;
		date.SetYear(year);
		date.SetMonth(month - 1);
		date.SetDay(day - 1);
		date.SetHours(date.GetHours() - date.GetHourOfDay() + hour);
		return date;
	};
	for (int year : {0, 1, 2, 1444, 1700, 1805, 9999})
	{
		for (int month = 1; month <= 12; ++month)
		{
			for (int day : {1, 15, 28, 31})
			{
				for (int hour : {0, 7, 23})
				{
					// Hour 0 is left out of the text, so both the three-part and the four-part
					// form are read.
					const std::string text =
						std::to_string(year) + "." + std::to_string(month) + "." + std::to_string(day) + (hour != 0 ? "." + std::to_string(hour) : "");
					ASSERT_EQ(CDate::FromString(text), built(year, month, day, hour)) << text;
				}
			}
		}
	}
	// Texts outside the plain form: missing parts count as 0, parts out of range run over, and a
	// fifth part is ignored.
	const struct
	{
		const char* text;
		int year, month, day, hour;
	} others[] = {
		{"-1.1.1", -1, 1, 1, 0},
		{"1700.1", 1700, 1, 0, 0},
		{"1700.13.1", 1700, 13, 1, 0},
		{"1700.1.0", 1700, 1, 0, 0},
		{"1700.1.1.30", 1700, 1, 1, 30},
		{"1700.1.1.7.9", 1700, 1, 1, 7},
		{"12345678.1.1", 12345678, 1, 1, 0},
		{"x", 0, 0, 0, 0},
		{"", 0, 0, 0, 0},
	};
	for (const auto& c : others)
		EXPECT_EQ(CDate::FromString(c.text), built(c.year, c.month, c.day, c.hour)) << c.text;
}

TEST(Date, HoursAndWeekdays)
{
	// The last hour of the first day; one more hour must change the day and reset the hour.
	CDate date(YEAR_1 + 23);
	EXPECT_EQ(date.GetDay(), 0);
	EXPECT_EQ(date.GetHourOfDay(), 23);
	date.AddHours(1);
	EXPECT_EQ(date.GetDay(), 1);
	EXPECT_EQ(date.GetHourOfDay(), 0);

	EXPECT_EQ(CDate::InitNull().GetWeekday(), 0);
	EXPECT_EQ(CDate::FromString("1.1.7").GetWeekday(), 6);
	// Year zero lies before the first counted weekday, so it gives -1 and an empty key rather than
	// a name.
	EXPECT_EQ(CDate().GetWeekday(), -1);
	EXPECT_STREQ(CDate().GetWeekdayNameKey(false), "");
}

TEST(Date, AddMonthsKeepsDayAndHourAcrossYearEnds)
{
	struct
	{
		const char* from;
		int months;
		// Month counts cross year ends both ways: January 1444 less 13 is December 1442. A day the
		// target month lacks runs over, as 31 January plus one month gives 3 March.
		const char* to;
	} cases[] = {
		{"1444.12.15.5", 1, "1445.1.15.5"},
		{"1444.1.15", -1, "1443.12.15.0"},
		{"1444.1.15", -13, "1442.12.15.0"},
		{"1444.6.15", 25, "1446.7.15.0"},
		{"1444.1.31", 1, "1444.3.3.0"},
		{"1444.5.1", 0, "1444.5.1.0"},
	};
	for (const auto& c : cases)
	{
		CDate date = CDate::FromString(c.from);
		date.AddMonths(c.months);
		EXPECT_EQ(date.ToString(), c.to) << c.from << " + " << c.months;
	}
	// Months count from 0 here, so March adds 2: 1444 * 12 + 2 = 17330.
	EXPECT_EQ(CDate::FromString("1444.3.1").GetTotalMonths(), 1444 * 12 + 2);
}

TEST(Date, FormatExpandsPatternWords)
{
	const CKeyNames names;
	const CDate date = CDate::FromString("1444.11.11.13");
	// Blanks in a pattern part the words and are dropped; the word "w" writes a space. Case does
	// not matter, and unknown words are copied as they are.
	struct
	{
		const char* pattern;
		const char* text;
	} cases[] = {
		{"dw  d , mw y", "<Monday>11,<November>1444"},
		{"d w mws w y", "11 <Nov> 1444"},
		{"DWS M Y", "<Mon>111444"},
		{"h p", "13PM"},
		{"y e", "1444AD"},
		{"other words", "otherwords"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(date.Format(c.pattern, names), c.text) << c.pattern;

	// Noon itself is still AM; the hour 13 above is the one written with PM.
	EXPECT_EQ(CDate::FromString("1444.11.11.12").Format("h p", names), "12AM");
	EXPECT_EQ(CDate::FromString("-5.1.1").Format("y e", names), "5BC");
	EXPECT_EQ(date.ToLongText(names), " 13:00, 11 <November>, 1444");
	EXPECT_EQ(date.ToShortText(names), "11 <November>, 1444");
	EXPECT_EQ(date.ToDayMonthText(names), "11 <November>");
}

// What a date read from a file or another machine must be: year.month.day with an optional hour, each part in
// its range, nothing else.
TEST(Date, ValidTextsAreDatesOfTheCalendar)
{
	// Stricter than FromString, which lets 1444.2.29 run over into March: here the same text is
	// refused, as are surrounding blanks, a plus sign and a fifth part.
	const struct
	{
		const char* text;
		bool valid;
	} cases[] = {
		{"1700.1.1", true},
		{"1805.3.4.7", true},
		{"1444.12.31.23", true},
		{"-1.1.1", true},
		{"45000.12.31.23", true},
		{"-45000.1.1", true},
		{"1444.2.28", true},
		{"2147483647.99.99.99", false},
		{"45001.1.1", false},
		{"-45001.1.1", false},
		{"1444.2.29", false},
		{"1444.4.31", false},
		{"1444.0.1", false},
		{"1444.13.1", false},
		{"1444.1.0", false},
		{"1444.1.1.24", false},
		{"1444.1.1.-1", false},
		{"1444.1", false},
		{"1444", false},
		{"1444.1.1.7.9", false},
		{"1444.1.1 ", false},
		{" 1444.1.1", false},
		{"1444..1", false},
		{"+1444.1.1", false},
		{"123456789.1.1", false},
		{"", false},
		{"x", false},
	};
	for (const auto& c : cases)
		EXPECT_EQ(CDate::IsValidText(c.text), c.valid) << c.text;
	EXPECT_TRUE(CDate::IsValid(1700, 2, 28, 0));
	// Parts are taken as 64-bit values, so even the extreme ones must be refused rather than wrap
	// into range.
	EXPECT_FALSE(CDate::IsValid(INT64_MAX, 1, 1, 0));
	EXPECT_FALSE(CDate::IsValid(1700, INT64_MIN, 1, 0));
}

// One pass both checks a text and reads it: true and the date FromString reads for a valid text; false, and the
// date left as it was, for any other.
TEST(Date, TryParseChecksAndReadsAtOnce)
{
	// Leading zeros and "-0" are accepted, but not without limit: "0001444" passes as a year, the
	// ten digits of "0000001444" do not.
	const struct
	{
		const char* text;
		bool valid;
	} cases[] = {
		{"1444.11.11", true},
		{"1700.1.1", true},
		{"1444.2.28.23", true},
		{"0.1.1", true},
		{"-0.1.1", true},
		{"-1.1.1", true},
		{"-45000.1.1", true},
		{"-44999.12.31.23", true},
		{"45000.12.31.23", true},
		{"0001444.01.01.00", true},
		{"1.12.31.23", true},
		{"1.1.1", true},
		{"1.1.1.1", true},
		{"1444.011.11", true},
		{"01444.11.011.023", true},
		{"0000001444.1.1", false},
		{"12345678.12.31.2", false},
		{"1.2.31", false},
		{"1444.2.29.0", false},
		{"12345678.1.1", false},
		{"1444.12345678.1", false},
		{"1444.1.123456789", false},
		{"1444.1.1.123456789", false},
		{"99999999.12.31.23", false},
		{"1444.1.1.", false},
		{".1444.1.1", false},
		{"1444.1.1.0.", false},
		{"-1444.-1.1", false},
		{"--1.1.1", false},
		{"1444-1-1", false},
		{"1444.1.1\n", false},
		{"1444.1.1x", false},
		{"1444.1", false},
		{"", false},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(CDate::IsValidText(c.text), c.valid) << c.text;
		// An arbitrary starting value, so that a refused text which still changed the date would
		// show.
		const CDate before(12345);
		CDate date = before;
		EXPECT_EQ(CDate::TryParse(c.text, date), c.valid) << c.text;
		EXPECT_EQ(date, c.valid ? CDate::FromString(c.text) : before) << c.text;
	}
	CDate date;
	ASSERT_TRUE(CDate::TryParse("1444.11.11.7", date));
	EXPECT_EQ(date.ToString(), "1444.11.11.7");
	ASSERT_TRUE(CDate::TryParse("-1.1.1", date));
	EXPECT_EQ(date.ToString(), "-1.1.1.0");
}

// Every date of the calendar keeps its value through its text, at both ends too.
TEST(Date, TheCalendarsEndsReadAndWriteBack)
{
	for (const char* text : {"45000.12.31.23", "45000.1.1.0", "0.1.1.0", "-1.1.1.0", "-45000.1.1.0"})
	{
		const CDate date = CDate::FromString(text);
		EXPECT_TRUE(CDate::IsInCalendar(date.GetHours())) << text;
		EXPECT_EQ(date.ToString(), text);
	}
	EXPECT_EQ(CDate::FromString("45000.12.31.23").GetHours(), CDate::LAST_HOUR);
}

// Arithmetic runs in 64 bits and stops at the calendar's ends: no date runs over into a negative year, however
// far a text, a count of hours or of months reaches.
TEST(Date, ArithmeticStopsAtTheCalendarsEnds)
{
	// Each text drives a part far past its range, the second one past 64 bits; all must end in the
	// last year instead of wrapping.
	for (const char* text : {"2147483647.99.99.99", "99999999999999999999.1.1", "1700.1.1.2147483647", "1700.1.2147483647", "1700.2147483647.1"})
	{
		const CDate date = CDate::FromString(text);
		EXPECT_TRUE(CDate::IsInCalendar(date.GetHours())) << text;
		EXPECT_EQ(date.GetYear(), CDate::MAX_YEAR) << text;
	}
	const CDate early = CDate::FromString("-2147483648.1.1");
	EXPECT_TRUE(CDate::IsInCalendar(early.GetHours()));
	EXPECT_LT(early, CDate::FromString("-1.1.1"));

	CDate date = CDate::FromString("1700.1.1");
	date.AddHours(INT64_MAX / 2);
	EXPECT_EQ(date.GetHours(), CDate::LAST_HOUR);
	// The way back starts from the last hour, not from 1700, as the stop has dropped the rest of
	// the first jump. The same distance down therefore ends at the first hour.
	date.AddHours(-(INT64_MAX / 2));
	EXPECT_EQ(date.GetHours(), CDate::FIRST_HOUR);

	date = CDate::FromString("1700.6.15");
	date.AddMonths(INT64_MAX / 4);
	EXPECT_EQ(date.GetYear(), CDate::MAX_YEAR);
	date = CDate::FromString("1700.6.15");
	// Widened before the multiplication, since INT32_MAX * 12 would overflow 32 bits.
	date.AddMonths(std::int64_t{INT32_MAX} * 12);
	EXPECT_TRUE(CDate::IsInCalendar(date.GetHours()));
	EXPECT_GT(date.GetYear(), 1700);
	// The year setter stops at the ends as well, landing on the very last or first hour and not
	// merely in that year.
	date.SetYear(INT32_MAX);
	EXPECT_EQ(date.GetHours(), CDate::LAST_HOUR);
	date.SetYear(INT32_MIN);
	EXPECT_EQ(date.GetHours(), CDate::FIRST_HOUR);

	// Weekdays and months of any hour count decompose without overflow.
	EXPECT_EQ(CDate(INT32_MIN).GetMonth(), 0);
	EXPECT_GE(CDate(INT32_MAX).GetMonth(), 0);
}
