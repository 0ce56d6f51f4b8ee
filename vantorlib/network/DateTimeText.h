// The date and time of a database field ("2013-02-15 17:05:33") as numbers, and back as the lobby writes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct CDateTimeFields
{
	int32_t year = 0;
	int32_t month = 0;
	int32_t day = 0;
	int32_t hour = 0;
	int32_t minute = 0;
};

// Reads year-month-day hour:minute; a following ":second" is ignored. A number that is missing
// reads as 0.
CDateTimeFields ParseDateTimeText(std::string_view text);

// Year-month-day hour:minute without seconds, a leading zero on month, day, hour and minute below 10
// and none on the year: "2013-02-05 09:07".
std::string FormatLobbyDateTime(const CDateTimeFields& fields);
