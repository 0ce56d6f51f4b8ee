// A log sink in front of another that counts the lines passing through it, so that the program can
// tell how many errors a log file received.
#pragma once

#include "core/Logger.h"

#include <atomic>

class CCountingLogSink : public CLogger
{
public:
	// The sink the lines go on to is not owned.
	explicit CCountingLogSink(CLogger* next);

	void Write(std::uint32_t channel, const std::string& sourceFile, int line, const std::string& text) override;

	int GetCount() const { return m_Count.load(); }

private:
	CLogger* m_Next;
	std::atomic<int> m_Count{0};
};
