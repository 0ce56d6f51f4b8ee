// The installed logger of a running program: passes each line to the sink bound to its channel, or to the default sink.
#pragma once

#include "core/Logger.h"

class CLogRouter : public CLogger
{
public:
	// Deletes the channel table (not the sinks).
	~CLogRouter() override;
	void Write(std::uint32_t channel, const std::string& sourceFile, int line, const std::string& text) override;
};

// Binds a channel to a sink, replacing an earlier binding; the sink is not owned.
void RegisterLogSink(std::uint32_t channel, CLogger* sink);
// Makes the sink (owned) the default for unbound channels, deleting the old default when it differs.
void SetDefaultLogSink(CLogger* sink);
