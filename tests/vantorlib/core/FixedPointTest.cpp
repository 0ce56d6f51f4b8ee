/*
 * Pins down a fixed-point number kept as an int count of thousandths, from conversion through
 * arithmetic to its text forms. The rounding rule depends on the operation: conversion from float
 * rounds, ToInt takes halves to even, and products, quotients and printed decimals are cut toward
 * zero. Most cases give the raw count directly, so an error of one thousandth shows. INT_MIN
 * recurs because its magnitude does not fit in an int.
 */
#include <gtest/gtest.h>

#include <climits>
#include <iterator>

#include "core/FixedPoint.h"
#include "TestValues.h"

TEST(FixedPoint, FromRealRoundsInSinglePrecision)
{
	// 1.66f is stored slightly below 1.66. Its product with 1000, rounded to float, is exactly
	// 1660, while cutting the double product would give 1659.
	struct { float real; int raw; } cases[] = {
		{0.02f, 20}, {0.45f, 450}, {1.66f, 1660}, {-0.5f, -500}, {0.0f, 0}, {2.0f, 2000}, {-1.25f, -1250},
	};
	for (auto c : cases)
	{
		EXPECT_EQ(CFixedPoint::FromReal(c.real).GetRaw(), c.raw) << c.real;
	}
	// The int constructor takes whole units, not raw thousandths.
	EXPECT_EQ(CFixedPoint(7).GetRaw(), 7000);
	EXPECT_EQ(CFixedPoint(-3).GetRaw(), -3000);
}

TEST(FixedPoint, RulesConstantsHaveTheirThousandths)
{
	const CFixedPoint constants[] = {FIXED_0_001, FIXED_0_002, FIXED_0_005, FIXED_0_01, FIXED_0_02, FIXED_0_03,
		FIXED_0_05, FIXED_0_06, FIXED_0_07, FIXED_0_075, FIXED_0_1, FIXED_0_15, FIXED_0_2, FIXED_0_25, FIXED_0_3,
		FIXED_0_33, FIXED_0_4, FIXED_0_45, FIXED_0_5, FIXED_0_55, FIXED_0_6, FIXED_0_66, FIXED_0_7, FIXED_0_75,
		FIXED_0_8, FIXED_0_85, FIXED_0_9, FIXED_0_95, FIXED_0_99, FIXED_1_25, FIXED_1_33, FIXED_1_5, FIXED_1_66,
		FIXED_1_75};
	const int raws[] = {1, 2, 5, 10, 20, 30, 50, 60, 70, 75, 100, 150, 200, 250, 300, 330, 400, 450, 500, 550, 600,
		660, 700, 750, 800, 850, 900, 950, 990, 1250, 1330, 1500, 1660, 1750};
	// Guards only the lengths. The two arrays are matched by index, so a new constant needs its
	// raw value at the same place.
	static_assert(std::size(constants) == std::size(raws));
	for (std::size_t i = 0; i < std::size(raws); ++i)
	{
		EXPECT_EQ(constants[i].GetRaw(), raws[i]) << i;
	}
	// every machine computes the same value at run time as at compile time
	volatile float real = 0.075f;
	// Reading the volatile keeps the compiler from folding this conversion into a constant.
	EXPECT_EQ(CFixedPoint::FromReal(real), FIXED_0_075);
}

TEST(FixedPoint, ToIntRoundsHalvesToEven)
{
	// 1500 and 2500 both give 2, since a half goes to the even neighbour; 1499 and 3501 are no
	// ties and go to the nearest whole.
	struct { int raw; int whole; } cases[] = {
		{500, 0}, {1500, 2}, {2500, 2}, {-500, 0}, {-1500, -2}, {1499, 1}, {3501, 4}, {-2600, -3},
	};
	for (auto c : cases)
	{
		EXPECT_EQ(Raw(c.raw).ToInt(), c.whole) << c.raw;
	}
	EXPECT_FLOAT_EQ(Raw(-1500).ToFloat(), -1.5f);
}

TEST(FixedPoint, CeilAndNegate)
{
	struct { int raw; int ceiled; } cases[] = {{1001, 2000}, {2000, 2000}, {0, 0}, {1, 1000}, {-500, 0}, {-2500, -1000}};
	for (auto c : cases)
	{
		EXPECT_EQ(Raw(c.raw).Ceil().GetRaw(), c.ceiled) << c.raw;
	}
	EXPECT_EQ(Raw(1500).Negate().GetRaw(), -1500);
	// Negation wraps: 2147483648 does not fit, so INT_MIN stays itself.
	EXPECT_EQ((-Raw(INT_MIN)).GetRaw(), INT_MIN);
}

TEST(FixedPoint, ArithmeticTruncatesTowardZero)
{
	// 1500 * -1 / 1000 is -1.5, cut to -1; rounding down would give -2.
	EXPECT_EQ((Raw(1500) * Raw(-1)).GetRaw(), -1);
	EXPECT_EQ((Raw(2500) * Raw(2500)).GetRaw(), 6250);
	// The dividend is scaled first: 1000 * 1000 / 3000 is 333.
	EXPECT_EQ((CFixedPoint(1) / CFixedPoint(3)).GetRaw(), 333);
	EXPECT_EQ((CFixedPoint(-1) / CFixedPoint(3)).GetRaw(), -333);
	// beyond the 32-bit shortcut the 64-bit intermediate gives the same rule
	EXPECT_EQ((Raw(2000000000) / Raw(4000000)).GetRaw(), 500000);
	EXPECT_EQ((Raw(1000) + Raw(-250)).GetRaw(), 750);
	// Sums wrap around instead of stopping at the limit.
	EXPECT_EQ((Raw(INT_MAX) + Raw(1)).GetRaw(), INT_MIN);
	CFixedPoint sum = CFixedPoint(1);
	sum += FIXED_0_5;
	sum *= CFixedPoint(2);
	EXPECT_EQ(sum.GetRaw(), 3000);
	EXPECT_LT(Raw(-1), Raw(0));
	EXPECT_EQ(Raw(5), FIXED_0_005);
}

TEST(FixedPoint, ScriptText)
{
	// For -250 the whole part is 0 and carries no sign, so the minus has to be written separately.
	struct { int raw; const char* text; } cases[] = {
		{1500, "1.500"}, {-1500, "-1.500"}, {-250, "-0.250"}, {0, "0.000"}, {-1, "-0.001"}, {999, "0.999"},
		{INT_MIN, "-2147483.648"}, {INT_MAX, "2147483.647"},
	};
	for (auto c : cases)
	{
		EXPECT_EQ(Raw(c.raw).ToScriptString(), c.text) << c.raw;
	}
}

TEST(FixedPoint, ParseScriptText)
{
	// Digits after the third decimal are dropped, not rounded. The sign must survive a zero or
	// absent whole part, as in "-.5", and text without a number gives 0.
	struct { const char* text; int raw; } cases[] = {
		{"1.2345", 1234}, {"1.", 1000}, {".5", 500}, {"-.5", -500}, {"", 0}, {"-0.5", -500}, {"-1.5", -1500},
		{"0.05", 50}, {"3", 3000}, {"-2147483.648", INT_MIN}, {"abc", 0},
	};
	for (auto c : cases)
	{
		EXPECT_EQ(CFixedPoint::Parse(c.text).GetRaw(), c.raw) << c.text;
	}
}

TEST(FixedPoint, DisplayForms)
{
	// The short form drops trailing zeros, and the point with them when no decimals remain.
	struct { int raw; const char* text; } shortForms[] = {
		{1500, "1.5"}, {2000, "2"}, {-125, "-0.125"}, {1050, "1.05"}, {0, "0"}, {INT_MIN, "-2147483.648"},
	};
	for (auto c : shortForms)
	{
		EXPECT_EQ(FixedPointToShortString(Raw(c.raw)), c.text) << c.raw;
	}
	// The number of decimals is held to 0 through 3: 5 acts as 3 and -1 as 0. This form keeps the
	// sign even on "-0".
	struct { int raw; int decimals; const char* text; } forms[] = {
		{2789, 2, "2.78"}, {-500, 0, "-0"}, {-500, 1, "-0.5"}, {2789, 5, "2.789"}, {2789, -1, "2"},
		{INT_MIN, 2, "-2147483.64"}, {40, 3, "0.040"},
	};
	for (auto c : forms)
	{
		EXPECT_EQ(FixedPointToString(Raw(c.raw), c.decimals), c.text) << c.raw << " " << c.decimals;
	}
	// On screen a figure that shows only zeros shows no sign; every other keeps it.
	struct { int raw; int decimals; const char* text; } shown[] = {
		{-500, 0, "0"}, {-999, 0, "0"}, {-1000, 0, "-1"}, {-4, 2, "0.00"}, {-10, 2, "-0.01"}, {-500, 1, "-0.5"},
		{-1, 3, "-0.001"}, {0, 2, "0.00"}, {2789, 2, "2.78"}, {-2789, 0, "-2"},
	};
	for (auto c : shown)
	{
		EXPECT_EQ(FixedPointToDisplayString(Raw(c.raw), c.decimals), c.text) << c.raw << " " << c.decimals;
	}
	// Here one unit is 32768, so 49152 prints as 1.50.
	EXPECT_EQ(LongFixedToString(3 * 32768 / 2, 2), "1.50");
	EXPECT_EQ(LongFixedToString(-32768, 0), "-1");
}
