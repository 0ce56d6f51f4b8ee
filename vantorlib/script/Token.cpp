#include "script/Token.h"

#include "core/FixedPoint.h"

#include <cerrno>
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
}

void CToken::Set(int number, std::string_view value)
{
	type = number;
	text.assign(value.substr(0, MAX_TEXT));
}

void CToken::SetInt(int value)
{
	char buffer[16];
	std::snprintf(buffer, sizeof(buffer), "%d", value);
	Set(TOKEN_INT, buffer);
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
	long long value = 0;
	if (!ReadInteger(text.c_str(), value))
		return false;
	out = static_cast<int>(value);
	return true;
}

bool CToken::ToFloat(float& out) const
{
	const char* start = text.c_str();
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
	long long whole = 0;
	if (!ReadInteger(text.c_str(), whole))
		return false;
	uint32_t result = static_cast<uint32_t>(whole) * 1000u;
	size_t point = text.find('.');
	if (point != std::string::npos)
	{
		char field[4] = { '0', '0', '0', 0 };
		std::string_view digits = std::string_view(text).substr(point + 1, 3);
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

bool Int64PairLess(uint32_t lowA, int32_t highA, uint32_t lowB, int32_t highB)
{
	return highA < highB || (highA == highB && lowA < lowB);
}
