/*
 * Pins the exact bytes of the number texts shown to the player, colour marks included. Each table
 * calls the formatters while it is being built, and its loop then compares the finished strings.
 * Fixed-point inputs are given in thousandths through Raw, so Raw(2789) is 2.789. A colour mark is
 * the byte 0xA7 with a letter before the number, and 0xA7 with an exclamation mark closes it.
 */
#include "script/ValueText.h"

#include "core/FixedPoint.h"
#include "TestValues.h"

#include <gtest/gtest.h>

TEST(ValueText, ColoursValuesBySignAndGoodFlag)
{
	// The good flag says whether a positive number is welcome: true gives G above zero and R
	// below, false swaps them, and zero is Y. The NoZero forms have no Y and colour zero like a
	// negative number. The percent forms scale a fraction, so Raw(125) is 12.5%, while
	// FormatPercentValueColoured takes a number that is a percentage already, so Raw(15500) is
	// 15.5%. Surplus digits are cut: 2.789 with two digits is 2.78.
	struct
	{
		// The literals rely on the character after \xA7 not being a hex digit. A colour letter
		// from A to F would be taken into the escape, so such a literal would have to be split in
		// two.
		std::string text;
		const char* expected;
	} cases[] = {
		{FormatSignedPercentColoured(Raw(125), 1, true), "\xA7G+12.5%\xA7!"},
		{FormatSignedPercentColoured(Raw(125), 1, false), "\xA7R+12.5%\xA7!"},
		{FormatSignedPercentColoured(Raw(-50), 1, true), "\xA7R-5.0%\xA7!"},
		{FormatSignedPercentColoured(Raw(-50), 1, false), "\xA7G-5.0%\xA7!"},
		{FormatSignedPercentColoured(Raw(0), 1, true), "\xA7Y+0.0%\xA7!"},
		{FormatSignedPercentColoured(Raw(0), 2, false), "\xA7Y+0.00%\xA7!"},
		{FormatPercentColoured(Raw(125), 1, true), "\xA7G12.5%\xA7!"},
		{FormatPercentColoured(Raw(0), 0, true), "\xA7Y0%\xA7!"},
		{FormatPercent(Raw(-125), 1), "-12.5%"},
		{FormatSignedValueColoured(Raw(2789), 2, true), "\xA7G+2.78\xA7!"},
		{FormatSignedValueColoured(Raw(0), 0, true), "\xA7Y+0\xA7!"},
		{FormatValueColoured(Raw(-2789), 1, true), "\xA7R-2.7\xA7!"},
		{FormatPercentValueColoured(Raw(15500), 1, false), "\xA7R15.5%\xA7!"},
		{FormatValueColouredNoZero(Raw(0), 0, true), "\xA7R0\xA7!"},
		{FormatValueColouredNoZero(Raw(0), 0, false), "\xA7G0\xA7!"},
		{FormatIntSignedColoured(5, true), "\xA7G+5\xA7!"},
		{FormatIntSignedColoured(5, false), "\xA7R+5\xA7!"},
		{FormatIntSignedColoured(-5, true), "\xA7R-5\xA7!"},
		{FormatIntSignedColoured(-5, false), "\xA7G-5\xA7!"},
		{FormatIntSignedColoured(0, true), "\xA7Y0\xA7!"},
		{FormatIntSignedPercentColoured(0, true), "\xA7Y+0%\xA7!"},
		{FormatIntSignedPercentColoured(7, true), "\xA7G+7%\xA7!"},
		{FormatIntPercentColoured(0, false), "\xA7Y0%\xA7!"},
		{FormatIntColoured(-3, false), "\xA7G-3\xA7!"},
		{FormatIntColoured(0, false), "\xA7Y0\xA7!"},
		{FormatIntColouredNoZero(0, 99, true), "\xA7R0\xA7!"},
		{FormatFractionPercent(Raw(500), 0), "\xA7Y50%\xA7!"},
		{FormatFractionPercent(Raw(999), 0), "\xA7Y99%\xA7!"},
		{FormatFractionPercent(Raw(1000), 0), "\xA7G100%\xA7!"},
		{FormatFractionPercent(Raw(0), 1), "\xA7R0.0%\xA7!"},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(c.text, c.expected);
	}
}

TEST(ValueText, AbbreviatesLargeNumbersWithoutRounding)
{
	// Digits are cut, so 999999 stays 999.9k and never becomes 1000.0k. The wanted digits are also
	// limited by what the unit holds: 1234 has three digits below a thousand, so asking for four
	// or nine gives 1.234k. Below a thousand no decimals are added. With its flag set,
	// FormatAbbreviatedColoured colours by sign instead of using the given opening mark, and
	// without it the closing text goes between number and unit.
	struct
	{
		// The lowest int is written as -2147483647 - 1 in the table because 2147483648 alone does
		// not fit an int, so the plain literal would have a wider type.
		std::string text;
		const char* expected;
	} cases[] = {
		{FormatAbbreviatedNumber(999, 2), "999"},
		{FormatAbbreviatedNumber(1234, 2), "1.23k"},
		{FormatAbbreviatedNumber(999999, 1), "999.9k"},
		{FormatAbbreviatedNumber(1000000, 2), "1.00M"},
		{FormatAbbreviatedNumber(-2500, 0), "-2k"},
		{FormatAbbreviatedNumber(12345678, 4), "12.3456M"},
		{FormatAbbreviatedNumber(1000, 1), "1.0k"},
		{FormatAbbreviatedNumber(1234, 4), "1.234k"},
		{FormatAbbreviatedNumber(999999999, 3), "999.999M"},
		{FormatAbbreviatedNumber(1000000000, 0), "1G"},
		{FormatAbbreviatedNumber(1234, 9), "1.234k"},
		{FormatAbbreviatedNumber(-2147483647 - 1, 2), "-2.14G"},
		{FormatAbbreviatedUnsigned(4294967295u, 1), "4.2G"},
		{FormatAbbreviatedSigned(1500, 1), "+1.5k"},
		{FormatAbbreviatedSigned(0, 1), "0"},
		{FormatAbbreviatedSigned(-1500, 1), "-1.5k"},
		{FormatFixedPointAbbreviated(Raw(999500), 1), "999.5"},
		{FormatFixedPointAbbreviated(Raw(1234500), 1), "1.2k"},
		{FormatFixedPointAbbreviated(Raw(-1234500), 1), "-1.2k"},
		{FormatAbbreviatedColoured(1234, "\xA7Y", "\xA7!", false), "\xA7Y1.23\xA7!k\xA7!"},
		{FormatAbbreviatedColoured(-1234, "\xA7Y", "", true), "\xA7R-1.23k\xA7!"},
		{FormatAbbreviatedColoured(12, "\xA7Y", "", true), "\xA7G12\xA7!"},
		{FormatAbbreviatedColoured(1005000, "", "", false), "1.00M\xA7!"},
		{FormatMillions(999999), "999999"},
		{FormatMillions(1000000), "1.00M"},
		{FormatMillions(1234567), "1.23M"},
		{FormatMillions(-2500000), "-2.50M"},
		{FormatMillions(2100000000), "2.10G"},
		{IntToShortText(999999), "999999"},
		{IntToShortText(-999999), "-999999"},
		{IntToShortText(1234567), "1234.56M"},
		{IntToShortText(-1234567), "-1234.56M"},
		{IntToShortText(0), "0"},
		{IntToShortText(2000000000), "2000.00G"},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(c.text, c.expected);
	}
}

TEST(ValueText, ColoursRatiosAgainstTheirLimit)
{
	// The flag tells whether staying within the limit is good. Reaching the limit counts as
	// within, so 5/5 is G and 6/5 is R, and false turns 3/5 to R. The limit itself is Y in each
	// case.
	EXPECT_EQ(FormatIntRatioColoured(3, 5, true), "\xA7G3\xA7!/\xA7Y5\xA7!");
	EXPECT_EQ(FormatIntRatioColoured(5, 5, true), "\xA7G5\xA7!/\xA7Y5\xA7!");
	EXPECT_EQ(FormatIntRatioColoured(6, 5, true), "\xA7R6\xA7!/\xA7Y5\xA7!");
	EXPECT_EQ(FormatIntRatioColoured(3, 5, false), "\xA7R3\xA7!/\xA7Y5\xA7!");
	EXPECT_EQ(FormatFixedRatioColoured(Raw(2500), Raw(2000), true, 1), "\xA7R2.5\xA7!/\xA7Y2.0\xA7!");
	EXPECT_EQ(ColouredFixedPoint(Raw(-1250), 'Y', 2), "\xA7Y-1.25\xA7!");
	EXPECT_EQ(ColouredInt(42, 'G'), "\xA7G42\xA7!");
}

// A value too small for the digits shown reads as zero, never as "-0".
TEST(ValueText, FiguresTooSmallToShowHaveNoSign)
{
	// The colour follows the real value and the text the digits shown. Raw(-1) is -0.1%, which
	// without decimals reads "0%" but stays R. In the ratio, -0.04 is below its limit of 1.0, so
	// it is G.
	struct
	{
		std::string text;
		const char* expected;
	} cases[] = {
		{FormatPercent(Raw(-1), 0), "0%"},
		{FormatPercentColoured(Raw(-1), 0, true), "\xA7R0%\xA7!"},
		{FormatValueColoured(Raw(-4), 2, true), "\xA7R0.00\xA7!"},
		{FormatPercentValueColoured(Raw(-40), 1, true), "\xA7R0.0%\xA7!"},
		{FormatFixedPointAbbreviated(Raw(-40), 1), "0.0"},
		{FormatFixedRatioColoured(Raw(-40), Raw(1000), true, 1), "\xA7G0.0\xA7!/\xA7Y1.0\xA7!"},
		{ColouredFixedPoint(Raw(-40), 'R', 1), "\xA7R0.0\xA7!"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(c.text, c.expected);
}
