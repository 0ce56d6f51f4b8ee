#include "script/Token.h"

#include "core/FixedPoint.h"
#include "script/ScriptCharacters.h"

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
	// The integer at the start of a text as "%i" reads it (decimal, 0x hexadecimal, leading 0 octal).
	bool ReadInteger(const char* text, long long& value)
	{
		char* end = nullptr;
		errno = 0;
		value = std::strtoll(text, &end, 0);
		return end != text;
	}

	// The most digits the quick readers take: their value always fits.
	constexpr size_t MAX_QUICK_DIGITS = 9;

	// Where the plain decimal number at the start of the text ends (after an optional '-' and one to
	// MAX_QUICK_DIGITS digits, not an octal or hexadecimal number), with its magnitude; nullptr for any other text.
	inline const char* ScanPlainDecimal(const char* start, const char* end, uint32_t& magnitude)
	{
		const char* const first = start != end && *start == '-' ? start + 1 : start;
		const char* const p = CDigitWord::ScanDigits(first, end, magnitude);
		const ptrdiff_t digits = p - first;
		if (digits == 0 || digits > static_cast<ptrdiff_t>(MAX_QUICK_DIGITS))
			return nullptr;
		// A leading zero starts an octal or hexadecimal number, unless it stands alone.
		if (*first == '0' && (digits > 1 || (p != end && (*p == 'x' || *p == 'X'))))
			return nullptr;
		return p;
	}

	// The plain decimal number a text starts with ("12", "-7", "0"), as ReadInteger reads it, read
	// without the C library; false for anything else (octal, hexadecimal, a plus sign, space, many
	// digits), which ReadInteger then reads.
	bool ReadPlainDecimal(std::string_view text, long long& value, size_t& length)
	{
		const char* const start = text.data();
		uint32_t magnitude = 0;
		const char* const p = ScanPlainDecimal(start, start + text.size(), magnitude);
		if (p == nullptr)
			return false;
		value = *start == '-' ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
		length = static_cast<size_t>(p - start);
		return true;
	}
}

void CToken::Set(int number, std::string_view value)
{
	type = number;
	text.assign(value.substr(0, MAX_TEXT));
}

void CToken::SetInt(int value)
{
	char buffer[16];
	const char* end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
	Set(TOKEN_INT, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void CToken::SetFloat(float value)
{
	char buffer[64];
	std::snprintf(buffer, sizeof(buffer), "%f", static_cast<double>(value));
	Set(TOKEN_DECIMAL, buffer);
}

void CToken::SetFixedPoint(const CFixedPoint& value)
{
	Set(TOKEN_DECIMAL, value.ToScriptString());
}

int CToken::ToInt() const
{
	return static_cast<int>(ToLong());
}

int64_t CToken::ToLong() const
{
	return std::strtoll(text.c_str(), nullptr, 10);
}

bool CToken::ParseInt(int& out) const
{
	return ParseInt(text, out);
}

bool CToken::ParseInt(std::string_view text, int& out)
{
	long long value = 0;
	size_t length = 0;
	if (ReadPlainDecimal(text, value, length))
	{
		out = static_cast<int>(value);
		return true;
	}
	if (!ReadInteger(std::string(text).c_str(), value))
		return false;
	out = static_cast<int>(value);
	return true;
}

bool CToken::ToFloat(float& out) const
{
	return ToFloat(text, out);
}

bool CToken::ToFloat(std::string_view text, float& out)
{
	const std::string terminated(text);
	const char* start = terminated.c_str();
	char* end = nullptr;
	float value = std::strtof(start, &end);
	if (end == start)
		return false;
	out = value;
	return true;
}

CFixedPoint CToken::ToFixedPoint() const
{
	return CFixedPoint::Parse(text);
}

bool CToken::ParseFixedPoint(int& raw) const
{
	return ParseFixedPoint(text, raw);
}

bool CToken::ParseOtherFixedPoint(std::string_view text, int& raw)
{
	if (ParsePlainFixedPoint(text, raw))
		return true;
	long long whole = 0;
	if (!ReadInteger(std::string(text).c_str(), whole))
		return false;
	uint32_t result = static_cast<uint32_t>(whole) * 1000u;
	size_t point = text.find('.');
	if (point != std::string_view::npos)
	{
		char field[4] = { '0', '0', '0', 0 };
		std::string_view digits = text.substr(point + 1, 3);
		std::memcpy(field, digits.data(), digits.size());
		const char* rest = field;
		while (*rest == '0')
			++rest;
		long long fraction = 0;
		if (*rest != 0 && !ReadInteger(rest, fraction))
			fraction = 0;
		if (whole < 0)
			fraction = -fraction;
		result += static_cast<uint32_t>(fraction);
	}
	if (!text.empty() && text[0] == '-' && whole == 0)
		result = 0u - result;
	raw = static_cast<int>(result);
	return true;
}

bool CToken::ParsePlainFixedPoint(std::string_view text, int& raw)
{
	const char* const start = text.data();
	const char* const end = start + text.size();
	uint32_t whole = 0;
	const char* p = ScanPlainDecimal(start, end, whole);
	if (p == nullptr)
		return false;
	uint32_t fraction = 0;
	if (p != end)
	{
		if (*p != '.')
			return false;
		++p;
		// The first three digits count; the rest must be digits too, or the slow reader decides.
		if (end - p >= 3)
		{
			const unsigned hundreds = static_cast<unsigned char>(p[0]) - unsigned{'0'};
			const unsigned tens = static_cast<unsigned char>(p[1]) - unsigned{'0'};
			const unsigned ones = static_cast<unsigned char>(p[2]) - unsigned{'0'};
			if (hundreds > 9 || tens > 9 || ones > 9)
				return false;
			fraction = hundreds * 100 + tens * 10 + ones;
			p += 3;
		}
		else
		{
			static constexpr uint32_t SCALE[3] = { 1, 100, 10 };
			const ptrdiff_t counted = end - p;
			if (CDigitWord::ScanDigits(p, end, fraction) != end)
				return false;
			fraction *= SCALE[counted];
			p = end;
		}
		uint32_t ignored = 0;
		if (CDigitWord::ScanDigits(p, end, ignored) != end)
			return false;
	}
	// A negative number is negative as a whole, fraction included, "-0.5" too.
	const uint32_t magnitude = whole * 1000u + fraction;
	raw = static_cast<int>(*start == '-' ? 0u - magnitude : magnitude);
	return true;
}

bool Int64PairLess(uint32_t lowA, int32_t highA, uint32_t lowB, int32_t highB)
{
	return highA < highB || (highA == highB && lowA < lowB);
}
