#include "network/DateTimeText.h"

#include <cstdio>

namespace
{
	// The leading decimal number of the text: an optional sign, then digits up to the first other
	// character; 0 when there are none.
	int32_t LeadingNumber(std::string_view text)
	{
		size_t at = 0;
		bool negative = false;
		if (at < text.size() && (text[at] == '-' || text[at] == '+'))
		{
			negative = text[at] == '-';
			++at;
		}
		int64_t value = 0;
		for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
		{
			if (value < 1000000000)
				value = value * 10 + (text[at] - '0');
		}
		return static_cast<int32_t>(negative ? -value : value);
	}

	// The number after the n-th (1-based) occurrence of the separator; 0 when it does not occur.
	int32_t NumberAfter(std::string_view text, char separator, int occurrence)
	{
		size_t at = std::string_view::npos;
		size_t from = 0;
		for (int i = 0; i < occurrence; ++i)
		{
			at = text.find(separator, from);
			if (at == std::string_view::npos)
				return 0;
			from = at + 1;
		}
		return LeadingNumber(text.substr(at + 1));
	}
}

CDateTimeFields ParseDateTimeText(std::string_view text)
{
	CDateTimeFields fields;
	fields.year = LeadingNumber(text);
	fields.month = NumberAfter(text, '-', 1);
	fields.day = NumberAfter(text, '-', 2);
	fields.hour = NumberAfter(text, ' ', 1);
	fields.minute = NumberAfter(text, ':', 1);
	return fields;
}

std::string FormatLobbyDateTime(const CDateTimeFields& fields)
{
	char text[64];
	std::snprintf(text, sizeof(text), "%d-%02d-%02d %02d:%02d", fields.year, fields.month, fields.day, fields.hour, fields.minute);
	return text;
}
