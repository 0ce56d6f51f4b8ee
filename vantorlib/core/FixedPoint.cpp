/*
 * Converts between the raw count of thousandths and text, floats or whole numbers. The short,
 * plain and display forms share one split into sign, whole part and thousandths, so the sign
 * survives a whole part of 0. Parsing and these forms cut surplus digits, while ToInt rounds.
 */
#include "core/FixedPoint.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/StringUtils.h"

namespace
{
	// The magnitude split into its whole part and its three decimals; the most negative value included.
	struct SFixedParts
	{
		bool negative;
		std::int64_t whole;
		int thousandths;
	};

	SFixedParts Split(CFixedPoint value)
	{
		const std::int64_t raw = value.GetRaw();
		// Negated in 64 bits, since the magnitude of -2147483648 does not fit in 32.
		const std::int64_t magnitude = raw < 0 ? -raw : raw;
		return {raw < 0, magnitude / 1000, static_cast<int>(magnitude % 1000)};
	}

	std::string Printf(const char* format, long long whole, int fraction)
	{
		char buffer[32];
		std::snprintf(buffer, sizeof(buffer), format, whole, fraction);
		return buffer;
	}

	std::string ThreeDigits(int thousandths)
	{
		char buffer[8];
		std::snprintf(buffer, sizeof(buffer), "%03d", thousandths);
		return buffer;
	}
}

std::string CFixedPoint::ToScriptString() const
{
	const int whole = m_Raw / 1000;
	const int fraction = std::abs(m_Raw % 1000);
	// Integer division loses the sign here: raw -500 gives whole 0 and fraction 500, so the minus
	// is written by hand for "-0.500".
	if (m_Raw < 0 && whole == 0)
	{
		return Printf("-%lld.%03d", whole, fraction);
	}
	return Printf("%lld.%03d", whole, fraction);
}

CFixedPoint CFixedPoint::Parse(const std::string& text)
{
	const int whole = StringToInt(text);
	int fraction = 0;
	const std::size_t point = text.find('.');
	if (point != std::string::npos)
	{
		int scale = 100;
		// The scale falls 100, 10, 1, 0, so a fourth decimal is never read: "1.2345" adds 200, 30
		// and 4.
		for (std::size_t i = point + 1; i < text.size() && scale > 0; ++i, scale /= 10)
		{
			const unsigned char digit = static_cast<unsigned char>(text[i]);
			if (!std::isdigit(digit))
			{
				break;
			}
			fraction += (digit - '0') * scale;
		}
	}
	const std::size_t first = text.find_first_not_of(" \t\n\v\f\r");
	// The text itself is checked for a minus, because "-0.5" has whole part 0, which carries no
	// sign.
	if ((first != std::string::npos && text[first] == '-') || whole < 0)
	{
		fraction = -fraction;
	}
	return FromRaw(Wrap(static_cast<std::int64_t>(whole) * 1000 + fraction));
}

float CFixedPoint::ToFloat() const
{
	return static_cast<float>(m_Raw) / 1000.0f;
}

int CFixedPoint::ToInt() const
{
	const float single = static_cast<float>(m_Raw);
	const float quotient = static_cast<float>(static_cast<double>(single) / 1000.0);
	// In the default rounding mode raw 2500 gives 2 and raw 3500 gives 4.
	return static_cast<int>(std::lrintf(quotient));
}

std::string FixedPointToShortString(CFixedPoint value)
{
	const SFixedParts parts = Split(value);
	std::string text = parts.negative ? "-" : "";
	text += std::to_string(parts.whole);
	if (parts.thousandths != 0)
	{
		std::string decimals = ThreeDigits(parts.thousandths);
		// A nonzero digit is sure to be found, as thousandths is not 0 here: "050" becomes "05".
		decimals.erase(decimals.find_last_not_of('0') + 1);
		text += '.';
		text += decimals;
	}
	return text;
}

std::string FixedPointToString(CFixedPoint value, int decimals)
{
	const SFixedParts parts = Split(value);
	std::string text = parts.negative ? "-" : "";
	text += std::to_string(parts.whole);
	if (decimals > 0)
	{
		const int digits = decimals > 3 ? 3 : decimals;
		text += '.';
		text += ThreeDigits(parts.thousandths).substr(0, static_cast<std::size_t>(digits));
	}
	return text;
}

std::string FixedPointToDisplayString(CFixedPoint value, int decimals)
{
	std::string text = FixedPointToString(value, decimals);
	// The search starts past the minus; "-0.00" loses its sign, "-0.01" keeps it.
	if (text.front() == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
		text.erase(0, 1);
	return text;
}

std::string LongFixedToString(std::int64_t value, int decimals)
{
	// Scaling by 2 to the power -15 undoes the factor 32768: 49152 becomes 1.5.
	return DoubleToStringN(std::ldexp(static_cast<double>(value), -15), decimals);
}
