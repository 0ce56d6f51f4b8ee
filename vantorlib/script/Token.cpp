#include "script/Token.h"

#include "core/FixedPoint.h"
#include "script/ScriptCharacters.h"

#include <cerrno>
#include <charconv>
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

	// The plain decimal number a text starts with ("12", "-7", "0"), as ReadInteger reads it, read
	// without the C library; false for anything else (octal, hexadecimal, a plus sign, space, many
	// digits), which ReadInteger then reads.
	bool ReadPlainDecimal(std::string_view text, long long& value, size_t& length)
	{
		size_t at = 0;
		const bool negative = !text.empty() && text[0] == '-';
		if (negative)
			++at;
		const size_t first = at;
		if (at == text.size() || !IsScriptDigit(text[at]))
			return false;
		// A leading zero starts an octal or hexadecimal number, unless it stands alone.
		if (text[at] == '0' && at + 1 < text.size() && (IsScriptDigit(text[at + 1]) || text[at + 1] == 'x' || text[at + 1] == 'X'))
			return false;
		long long number = 0;
		for (; at < text.size() && IsScriptDigit(text[at]); ++at)
		{
			if (at - first == MAX_QUICK_DIGITS)
				return false;
			number = number * 10 + (text[at] - '0');
		}
		value = negative ? -number : number;
		length = at;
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

bool CToken::ParseFixedPoint(std::string_view text, int& raw)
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
	long long whole = 0;
	size_t at = 0;
	if (!ReadPlainDecimal(text, whole, at))
		return false;
	long long fraction = 0;
	if (at < text.size())
	{
		if (text[at] != '.')
			return false;
		// The first three digits count; the rest must be digits too, or the slow reader decides.
		for (size_t digit = 0; digit < 3; ++digit)
		{
			const size_t position = at + 1 + digit;
			const bool present = position < text.size();
			if (present && !IsScriptDigit(text[position]))
				return false;
			fraction = fraction * 10 + (present ? text[position] - '0' : 0);
		}
		for (size_t position = at + 4; position < text.size(); ++position)
		{
			if (!IsScriptDigit(text[position]))
				return false;
		}
	}
	if (whole < 0)
		fraction = -fraction;
	uint32_t result = static_cast<uint32_t>(whole) * 1000u + static_cast<uint32_t>(fraction);
	if (text[0] == '-' && whole == 0)
		result = 0u - result;
	raw = static_cast<int>(result);
	return true;
}

bool Int64PairLess(uint32_t lowA, int32_t highA, uint32_t lowB, int32_t highB)
{
	return highA < highB || (highA == highB && lowA < lowB);
}
