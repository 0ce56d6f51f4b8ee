// The sink for channels without a log file: developer-visible output (standard error), with the channel's display name.
#pragma once

#include "core/Logger.h"

class CDebugOutputSink : public CLogger
{
public:
	void Write(std::uint32_t channel, const std::string& sourceFile, int line, const std::string& text) override;

	// The line as written: display name or "UNKNOWN CATEGORY: " and channel, "[file:line]: ", text, line feed.
	static std::string FormatLine(std::uint32_t channel, const std::string& sourceFile, int line, const std::string& text);
};
