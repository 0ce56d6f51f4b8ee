/*
 * Checks that ledger series survive being saved and read again, in two forms: named series of
 * whole-number points, gathered in a statistics object, and histories marked by a kind, with dated
 * fixed-point values. Most tests write an object to text, read that text into another object and
 * compare what the second one writes. The last test compares binary bytes instead, between a
 * series written after each new point and one built whole.
 */
#include "gamestate/LedgerStatistics.h"

#include "../../vantorlib/script/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	std::string Written(const CPersistent& object)
	{
		// False selects the text form; the binary test below passes true.
		CMemoryWriter writer(false);
		writer.Writer().WriteObjectValue(object);
		return writer.Bytes();
	}

	// What follows the block's opening brace, as a reader of the block finds it.
	std::string Inside(const std::string& written)
	{
		// The closing brace stays in, as it ends the block for the reader. Without any opening
		// brace, find gives npos, npos + 1 wraps to 0 and the whole text comes back.
		return written.substr(written.find('{') + 1);
	}

	// The text starts after the opening brace and must bring its own closing one. Reading adds to
	// the points a history already holds.
	void ReadInto(CPersistent& object, const std::string& text)
	{
		std::unique_ptr<CScriptReader> reader = ScriptReaderOver(text, false);
		object.Read(*reader);
	}

	std::vector<std::string> Names(const CLedgerStatistics& statistics)
	{
		std::vector<std::string> names;
		for (const CLedgerSeries& series : statistics.GetSeries())
			names.push_back(series.GetName());
		return names;
	}
}

TEST(LedgerStatisticsTest, APointGoesToTheFirstSeriesOfItsName)
{
	CLedgerStatistics statistics;
	// The name comes last here, so the points have to be kept before the series is known by name.
	ReadInto(statistics, "ledger_data = { ledger_data_y = { 4 } ledger_data_x = { 1 } name = \"SWE\" }\n"
						 "ledger_data = { name = \"SWE\" }\n"
						 "unknown = { 1 2 }\n"
						 "}");
	ASSERT_EQ(Names(statistics), (std::vector<std::string>{"SWE", "SWE"})) << "one series a block, names or not";
	// The value comes before the x position: 9 joins the y values {4} and 2 the x values {1}. SWE
	// exists twice and only the first grows; DAN is new and gets a series at the end.
	statistics.AddPoint("SWE", 9, 2);
	statistics.AddPoint("DAN", 3, 2);
	EXPECT_EQ(Names(statistics), (std::vector<std::string>{"SWE", "SWE", "DAN"}));
	EXPECT_EQ(statistics.GetSeries()[0].GetYValues(), (std::vector<int32_t>{4, 9}));
	EXPECT_EQ(statistics.GetSeries()[0].GetXValues(), (std::vector<int32_t>{1, 2}));
	EXPECT_EQ(statistics.GetSeries()[1].GetCount(), 0);
}

TEST(LedgerStatisticsTest, SeriesWriteTheirPointsOnlyWhenTheyHaveSome)
{
	CLedgerStatistics statistics;
	ReadInto(statistics, "ledger_data = { ledger_data_y = { 12 -3 } ledger_data_x = { 1444 1445 } name = \"SWE\" }\n"
						 "ledger_data = { name = \"DAN\" }\n"
						 "}");
	const std::string written = Written(statistics);
	EXPECT_NE(written.find("ledger_data_y={ 12 -3 }"), std::string::npos) << written;
	EXPECT_NE(written.find("ledger_data_x={ 1444 1445 }"), std::string::npos) << written;
	// The search starts at SWE's name, which is written after its own lists, so a hit from there
	// on could only belong to DAN.
	EXPECT_EQ(written.find("ledger_data_x", written.find("SWE")), std::string::npos) << "DAN has no points: " << written;

	CLedgerStatistics again;
	ReadInto(again, Inside(written));
	EXPECT_EQ(again.GetSeries()[1].GetCount(), 0);
	EXPECT_EQ(Written(again), written) << "read back, written again";

	again.Clear();
	EXPECT_EQ(Written(again), Written(CLedgerStatistics())) << "cleared statistics write an empty block";
}

TEST(LedgerStatisticsTest, AReadSeriesKeepsOnlyWholePoints)
{
	CLedgerSeries series;
	// Three y values meet two x values, so the series is cut to two points and the 3 is dropped.
	ReadInto(series, "ledger_data_y = { 1 2 3 } ledger_data_x = { 7 8 } name = SWE }");
	EXPECT_EQ(series.GetName(), "SWE");
	EXPECT_EQ(series.GetYValues(), (std::vector<int32_t>{1, 2}));
	EXPECT_EQ(series.GetXValues(), (std::vector<int32_t>{7, 8}));
}

TEST(LedgerStatisticsTest, PlaceholderSeriesHoldDigits)
{
	CLedgerStatistics statistics;
	// Each name gets 100 points, with x running from 0 to 99.
	statistics.FillRandom(100, {"SWE", "DAN"});
	ASSERT_EQ(Names(statistics), (std::vector<std::string>{"SWE", "DAN"}));
	for (const CLedgerSeries& series : statistics.GetSeries())
	{
		ASSERT_EQ(series.GetCount(), 100);
		for (int i = 0; i < series.GetCount(); ++i)
		{
			EXPECT_EQ(series.GetXValues()[i], i);
			EXPECT_GE(series.GetYValues()[i], 0);
			EXPECT_LE(series.GetYValues()[i], 9);
		}
	}
}

TEST(LedgerSeriesTest, AHistoryIsSavedByKindWithDatedValues)
{
	CLedgerSeries history = CLedgerSeries::MakeHistory(3);
	// Raw values count thousandths: 1500 is 1.5, and -250 is written as -0.250.
	history.AddEntry(CFixedPoint::FromRaw(1500), CDate::FromString("1444.11.1"));
	history.AddEntry(CFixedPoint::FromRaw(-250), CDate::FromString("1444.12.1"));
	const std::string written = Written(history);
	EXPECT_NE(written.find("value=3"), std::string::npos) << written;
	EXPECT_NE(written.find("date=\"1444.11.1.0\""), std::string::npos) << written;
	EXPECT_NE(written.find("value=-0.250"), std::string::npos) << written;

	// Starts with kind 0, so the 3 found below can only come from the text.
	CLedgerSeries read = CLedgerSeries::MakeHistory(0);
	ReadInto(read, Inside(written));
	EXPECT_EQ(read.GetKind(), 3);
	ASSERT_EQ(read.GetCount(), 2);
	EXPECT_EQ(read.GetValue(0), CFixedPoint::FromRaw(1500));
	EXPECT_EQ(read.GetDate(1), CDate::FromString("1444.12.1"));
	EXPECT_EQ(Written(read), written);
}

// The binary form kept between writes gives the bytes of a history written whole, as it grows, after it is cleared
// and after it is read again.
TEST(LedgerSeriesTest, AHistoryWrittenAsItGrowsWritesTheSameBinaryBytes)
{
	const auto binary = [](const CLedgerSeries& series) {
		CMemoryWriter writer(true);
		writer.Writer().WriteObjectValue(series);
		return writer.Bytes();
	};
	const auto month = [](int i) {
		CDate date = CDate::FromString("1700.1.1");
		date.AddMonths(i);
		return date;
	};
	// Builds a fresh series that has never been written, so its bytes owe nothing to an earlier
	// write. The raw values run -3000, -1750, -500, 750 and so cover both signs.
	const auto whole = [&month](int first, int count) {
		CLedgerSeries series = CLedgerSeries::MakeHistory(2);
		for (int i = first; i < first + count; ++i)
			series.AddEntry(CFixedPoint::FromRaw(i * 1250 - 3000), month(i));
		return series;
	};
	CLedgerSeries growing = CLedgerSeries::MakeHistory(2);
	EXPECT_EQ(binary(growing), binary(whole(0, 0)));
	// Writing after each point makes the series extend the bytes it kept from the write before.
	for (int i = 0; i < 5; ++i)
	{
		growing.AddEntry(CFixedPoint::FromRaw(i * 1250 - 3000), month(i));
		EXPECT_EQ(binary(growing), binary(whole(0, i + 1))) << i;
	}
	// The new points start at month 7, so bytes left over from months 0 to 4 would show up as a
	// difference.
	growing.Clear();
	for (int i = 7; i < 10; ++i)
		growing.AddEntry(CFixedPoint::FromRaw(i * 1250 - 3000), month(i));
	EXPECT_EQ(binary(growing), binary(whole(7, 3)));
	// A read adds the points it finds.
	ReadInto(growing, Inside(Written(whole(1, 2))));
	// The expected order is 7, 8, 9, 1, 2: points that are read go to the end, even with earlier
	// dates.
	CLedgerSeries expected = whole(7, 3);
	for (int i = 1; i < 3; ++i)
		expected.AddEntry(CFixedPoint::FromRaw(i * 1250 - 3000), month(i));
	EXPECT_EQ(binary(growing), binary(expected));
}
