// Collects the log lines written while a test runs, with their channels, for tests that check what was logged.
#pragma once

#include "core/LogChannels.h"
#include "core/Logger.h"

#include <cstdint>
#include <string>
#include <vector>

class CLogRecorder : public CLogger
{
public:
	struct SLine
	{
		std::uint32_t m_Channel;
		std::string m_Text;
	};

	void Write(std::uint32_t channel, const std::string&, int, const std::string& text) override
	{
		std::string line = text;
		while (!line.empty() && line.back() == '\n')
		{
			line.pop_back();
		}
		m_Lines.push_back({channel, line});
	}

	bool Has(std::uint32_t channel, const std::string& text) const
	{
		for (const SLine& line : m_Lines)
		{
			if (line.m_Channel == channel && line.m_Text == text)
			{
				return true;
			}
		}
		return false;
	}

	std::vector<SLine> m_Lines;
};

// Installs a capture for the lifetime of the guard; the logger owns it.
class CLogRecorderGuard
{
public:
	CLogRecorderGuard() : m_Capture(new CLogRecorder) { SetLogger(m_Capture); }
	~CLogRecorderGuard() { SetLogger(nullptr); }
	CLogRecorder& operator*() const { return *m_Capture; }
	CLogRecorder* operator->() const { return m_Capture; }

private:
	CLogRecorder* m_Capture;
};
