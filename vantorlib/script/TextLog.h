// Log lines of the localisation code: every one names the source "internationalizedtext".
#pragma once

#include <string>

enum ETextLogChannel : unsigned
{
	TEXT_LOG_KERNEL_DEBUG = 0,
	TEXT_LOG_KERNEL_RELEASE = 3,
	TEXT_LOG_VANTOR_ERROR = 4096,
	TEXT_LOG_TEXT_WARNINGS = 61453,
};

void LogText(ETextLogChannel channel, int line, const std::string& text);
