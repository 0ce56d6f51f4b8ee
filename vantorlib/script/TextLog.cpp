/*
 * Wraps the text in SLogLines and streams it into a temporary CLog.
 */
#include "script/TextLog.h"

#include "core/Log.h"

void LogText(ELogChannel channel, int line, const std::string& text)
{
	CLog("internationalizedtext", line, channel) << SLogLines{text};
}
