// Log lines of the localisation code, written with their line breaks as they stand: every one names the source
// "internationalizedtext".
#pragma once

#include "core/LogChannels.h"

#include <string>

void LogText(ELogChannel channel, int line, const std::string& text);
