// Dates as the player reads them: the long, short and day-month texts with month names in the settings' language.
#pragma once

#include <string>

class CDate;

// " 14:00, 12 March, 1805" (with the leading space).
std::string DateToLongText(const CDate& date);
// "12 March, 1805".
std::string DateToShortText(const CDate& date);
// "12 March".
std::string DateToDayMonthText(const CDate& date);
