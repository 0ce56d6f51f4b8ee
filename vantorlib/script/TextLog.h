// Log lines of the localisation code: every one names the source "internationalizedtext".
#pragma once

#include "core/LogChannels.h"

#include <string>

void LogText(ELogChannel channel, int line, const std::string& text);
