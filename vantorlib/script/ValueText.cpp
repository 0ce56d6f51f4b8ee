/*
 * Turns integers and fixed-point numbers into short display texts, many of them wrapped in colour
 * marks. The coloured family goes through Coloured, where an SColouring record decides the plus
 * sign, the treatment of zero and the ending. The abbreviating functions split a number into sign
 * text and unsigned magnitude, then divide by a power of ten and add a suffix. Digits dropped by
 * that division are cut off, not rounded.
 */
#include "script/ValueText.h"

#include "core/FixedPoint.h"
#include "core/StringUtils.h"

#include <algorithm>
#include <cstdint>

namespace
{
	const std::string GREEN = "\xA7G";
	const std::string RED = "\xA7R";
	const std::string YELLOW = "\xA7Y";
	const std::string END = "\xA7!";
	// Indexed by the result of Level, so the entries must stay in step with its levels 0 to 3.
	const char* const SUFFIXES[] = {"", "k", "M", "G"};

	// How a member of the coloured family writes its value.
	struct SColouring
	{
		bool plusSign;			// positive values get "+"
		const char* zeroPrefix;	// the prefix of zero; null: zero is coloured as a negative value
		std::string ending;
	};

	// The zero prefix carries its own "+", as plusSign applies to positive values only.
	const SColouring SIGNED_PERCENT = {true, "\xA7Y+", "%\xA7!"};
	const SColouring PERCENT = {false, "\xA7Y", "%\xA7!"};
	const SColouring SIGNED_VALUE = {true, "\xA7Y+", "\xA7!"};
	const SColouring VALUE = {false, "\xA7Y", "\xA7!"};
	const SColouring VALUE_NO_ZERO = {false, nullptr, "\xA7!"};
	// Unlike SIGNED_VALUE, zero is written here without a plus sign.
	const SColouring INT_SIGNED_VALUE = {true, "\xA7Y", "\xA7!"};

	// Gives only what stands before the digits; the caller adds the number and the ending. With
	// SIGNED_VALUE and positiveIsGood, a sign of 1 gives green and "+", 0 gives yellow and "+",
	// and -1 gives red alone.
	std::string Colour(int sign, bool positiveIsGood, const SColouring& style)
	{
		if (sign == 0 && style.zeroPrefix != nullptr)
		{
			return style.zeroPrefix;
		}
		if (sign > 0)
		{
			return (positiveIsGood ? GREEN : RED) + (style.plusSign ? "+" : "");
		}
		// Negative values end up here, and so does zero when the style has no zero prefix: it is
		// red if positiveIsGood is set, green otherwise.
		return positiveIsGood ? RED : GREEN;
	}

	int Sign(std::int64_t value)
	{
		return value > 0 ? 1 : (value < 0 ? -1 : 0);
	}

	std::string Coloured(CFixedPoint value, int decimals, bool positiveIsGood, const SColouring& style)
	{
		// The sign comes from the raw value, not from the digits shown, so a tiny positive value
		// is coloured as positive however few decimals are asked for.
		return Colour(Sign(value.GetRaw()), positiveIsGood, style) + FixedPointToDisplayString(value, decimals) + style.ending;
	}

	std::string Coloured(int value, bool positiveIsGood, const SColouring& style)
	{
		return Colour(Sign(value), positiveIsGood, style) + IntToString(value) + style.ending;
	}

	CFixedPoint TimesHundred(CFixedPoint value)
	{
		return value * CFixedPoint(100);
	}

	std::uint32_t Magnitude(int value)
	{
		// Subtracting in unsigned arithmetic also works for the lowest int, whose magnitude
		// 2147483648 does not fit an int.
		return value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
	}

	std::string SignText(int value)
	{
		return value < 0 ? "-" : "";
	}

	// The level of a magnitude: 0 below 1000, 1 from 1000, 2 from a million, 3 from a billion.
	int Level(std::uint32_t magnitude, std::uint32_t& divisor)
	{
		int level = 0;
		divisor = 1;
		// The limit of 3 keeps the divisor at a billion at most, which still fits 32 bits. For
		// 1234567 the quotients 1234567 and 1234 each raise the level, then 1 stops the loop at
		// level 2.
		while (level < 3 && magnitude / divisor >= 1000)
		{
			divisor *= 1000;
			++level;
		}
		return level;
	}

	std::string Abbreviate(const std::string& sign, std::uint32_t magnitude, int decimals)
	{
		std::uint32_t divisor = 1;
		const int level = Level(magnitude, divisor);
		if (level == 0)
		{
			return sign + std::to_string(magnitude);
		}
		std::string text = sign + std::to_string(magnitude / divisor);
		// At level 1 the remainder has three digits, so asking for four decimals yields three.
		decimals = std::clamp(decimals, 0, 4);
		if (decimals > 0)
		{
			std::string remainder = std::to_string(magnitude % divisor);
			// Restores the leading zeros lost in the conversion: 1005000 leaves 5000, padded to
			// "005000", so two decimals give "1.00M" and not "1.50M". The remainder is below the
			// divisor, so it never has more than 3 * level digits.
			remainder.insert(0, static_cast<size_t>(3 * level) - remainder.size(), '0');
			text += '.';
			text += remainder.substr(0, static_cast<size_t>(decimals));
		}
		return text + SUFFIXES[level];
	}

	std::string TwoDigits(std::uint32_t value)
	{
		std::string text = std::to_string(value);
		// Keeps hundredths in their place: 1050000 in FormatMillions leaves 5 hundredths, which
		// must read "1.05M", not "1.5M".
		if (value < 10)
		{
			text.insert(text.begin(), '0');
		}
		return text;
	}

	std::string RatioColour(bool within, bool withinIsGood)
	{
		// Being within the limit is green when that is good, and going beyond it is green when it
		// is not.
		return within == withinIsGood ? GREEN : RED;
	}
}

std::string FormatPercent(CFixedPoint value, int decimals)
{
	// The value is a fraction: 0.25 is shown as 25 percent.
	return FixedPointToDisplayString(TimesHundred(value), decimals) + "%";
}

std::string FormatSignedPercentColoured(CFixedPoint value, int decimals, bool positiveIsGood)
{
	return Coloured(TimesHundred(value), decimals, positiveIsGood, SIGNED_PERCENT);
}

std::string FormatPercentColoured(CFixedPoint value, int decimals, bool positiveIsGood)
{
	return Coloured(TimesHundred(value), decimals, positiveIsGood, PERCENT);
}

std::string FormatSignedValueColoured(CFixedPoint value, int decimals, bool positiveIsGood)
{
	return Coloured(value, decimals, positiveIsGood, SIGNED_VALUE);
}

std::string FormatValueColoured(CFixedPoint value, int decimals, bool positiveIsGood)
{
	return Coloured(value, decimals, positiveIsGood, VALUE);
}

std::string FormatPercentValueColoured(CFixedPoint value, int decimals, bool positiveIsGood)
{
	// The value is already in percent, so it is not multiplied by a hundred as in
	// FormatPercentColoured.
	return Coloured(value, decimals, positiveIsGood, PERCENT);
}

std::string FormatValueColouredNoZero(CFixedPoint value, int decimals, bool positiveIsGood)
{
	return Coloured(value, decimals, positiveIsGood, VALUE_NO_ZERO);
}

std::string FormatIntSignedPercentColoured(int value, bool positiveIsGood)
{
	return Coloured(value, positiveIsGood, SIGNED_PERCENT);
}

std::string FormatIntPercentColoured(int value, bool positiveIsGood)
{
	return Coloured(value, positiveIsGood, PERCENT);
}

std::string FormatIntSignedColoured(int value, bool positiveIsGood)
{
	return Coloured(value, positiveIsGood, INT_SIGNED_VALUE);
}

std::string FormatIntColoured(int value, bool positiveIsGood)
{
	return Coloured(value, positiveIsGood, VALUE);
}

std::string FormatIntColouredNoZero(int value, int, bool positiveIsGood)
{
	// The unnamed second parameter has no effect on the result.
	return Coloured(value, positiveIsGood, VALUE_NO_ZERO);
}

std::string FormatFractionPercent(CFixedPoint fraction, int decimals)
{
	// Only exactly 0 is red and exactly 1 green; other values are yellow, including those below 0
	// or above 1.
	const std::string& colour = fraction.GetRaw() == 0 ? RED : (fraction == CFixedPoint(1) ? GREEN : YELLOW);
	return colour + FixedPointToDisplayString(TimesHundred(fraction), decimals) + "%" + END;
}

std::string FormatAbbreviatedNumber(int value, int decimals)
{
	return Abbreviate(SignText(value), Magnitude(value), decimals);
}

std::string FormatAbbreviatedUnsigned(unsigned value, int decimals)
{
	return Abbreviate("", value, decimals);
}

std::string FormatAbbreviatedSigned(int value, int decimals)
{
	// Zero gets neither sign, since SignText is empty for it.
	return Abbreviate(value > 0 ? "+" : SignText(value), Magnitude(value), decimals);
}

std::string FormatFixedPointAbbreviated(CFixedPoint value, int decimals)
{
	// The raw value counts thousandths, and the division cuts towards zero: -999.5 becomes -999
	// and is still shown in full. From 1000 on either side the fraction is dropped, so 12345.678
	// with one decimal gives "12.3k".
	const int whole = value.GetRaw() / 1000;
	if (whole > -1000 && whole < 1000)
	{
		return FixedPointToDisplayString(value, decimals);
	}
	return FormatAbbreviatedNumber(whole, decimals);
}

std::string FormatAbbreviatedColoured(int value, const std::string& colour, const std::string& unit, bool colourBySign)
{
	// With colourBySign the given colour is ignored and zero counts as green.
	const std::string& prefix = colourBySign ? (value < 0 ? RED : GREEN) : colour;
	const std::uint32_t magnitude = Magnitude(value);
	std::uint32_t divisor = 1;
	const int level = Level(magnitude, divisor);
	if (level == 0)
	{
		// Below 1000 neither the unit nor a suffix is written.
		return prefix + SignText(value) + std::to_string(magnitude) + END;
	}
	// There are two decimals at each level from 1 up: 12345 gives 12, then 345 / 10 = 34, so
	// "12.34", the unit and "k".
	return prefix + SignText(value) + std::to_string(magnitude / divisor) + '.' +
		TwoDigits(magnitude % divisor / (divisor / 100)) + unit + SUFFIXES[level] + END;
}

std::string FormatMillions(int value)
{
	const std::uint32_t magnitude = Magnitude(value);
	if (magnitude < 1000000)
	{
		return SignText(value) + std::to_string(magnitude);
	}
	// 2147483647 is divided by a billion: 2, then 147483647 / 10000000 = 14, which gives "2.14G".
	const std::uint32_t divisor = magnitude >= 1000000000 ? 1000000000 : 1000000;
	return SignText(value) + std::to_string(magnitude / divisor) + '.' + TwoDigits(magnitude % divisor / (divisor / 100)) +
		(divisor == 1000000 ? "M" : "G");
}

std::string IntToShortText(int value)
{
	const std::uint32_t magnitude = Magnitude(value);
	if (magnitude < 1000000)
		return SignText(value) + std::to_string(magnitude);
	const std::uint32_t divisor = magnitude / 1000 >= 1000000 ? 1000000 : 1000;
	return SignText(value) + std::to_string(magnitude / divisor) + '.' + TwoDigits(magnitude % divisor / (divisor / 100)) +
		(divisor == 1000 ? "M" : "G");
}

std::string FormatIntRatioColoured(int current, int limit, bool withinIsGood)
{
	// A current value equal to the limit counts as within it. The limit is yellow in either case.
	return RatioColour(current <= limit, withinIsGood) + IntToString(current) + END + "/" + YELLOW + IntToString(limit) + END;
}

std::string FormatFixedRatioColoured(CFixedPoint current, CFixedPoint limit, bool withinIsGood, int decimals)
{
	return RatioColour(current <= limit, withinIsGood) + FixedPointToDisplayString(current, decimals) + END + "/" + YELLOW +
		FixedPointToDisplayString(limit, decimals) + END;
}

std::string ColouredFixedPoint(CFixedPoint value, char colour, int decimals)
{
	// The colour character is put straight after the mark byte without a check, so the caller must
	// pass one the display knows.
	return std::string(1, '\xA7') + colour + FixedPointToDisplayString(value, decimals) + END;
}

std::string ColouredInt(int value, char colour)
{
	return std::string(1, '\xA7') + colour + IntToString(value) + END;
}
