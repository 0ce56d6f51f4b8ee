// Records the log lines written while it lives, for tests that check what the code logs.
#pragma once

#include "core/Logger.h"

#include <memory>
#include <string>
#include <vector>

// Installs a logger that appends what it is given to a vector, which tests read back whole or
// filtered by channel. The capture and its recorder share that vector, so it lives as long as
// either of them holds it.
struct SLoggedLine
{
	std::uint32_t channel;
	std::string sourceFile;
	std::string text;
};

class CCapturedLog
{
public:
	CCapturedLog() : m_Lines(std::make_shared<std::vector<SLoggedLine>>())
	{
		SetLogger(new CRecorder(m_Lines));
	}
	~CCapturedLog()
	{
		// Sets null, not the logger that was there before, so captures should not be nested.
		SetLogger(nullptr);
	}
	CCapturedLog(const CCapturedLog&) = delete;
	CCapturedLog& operator=(const CCapturedLog&) = delete;

	// The texts written on one channel, in order.
	std::vector<std::string> On(std::uint32_t channel) const
	{
		std::vector<std::string> texts;
		for (const SLoggedLine& line : *m_Lines)
		{
			if (line.channel == channel)
			{
				texts.push_back(line.text);
			}
		}
		return texts;
	}
	size_t CountOn(std::uint32_t channel) const { return On(channel).size(); }
	// The reference stays live: a later log line grows the vector and may move its elements.
	const std::vector<SLoggedLine>& Lines() const { return *m_Lines; }

private:
	class CRecorder : public CLogger
	{
	public:
		explicit CRecorder(std::shared_ptr<std::vector<SLoggedLine>> lines) : m_Lines(std::move(lines)) {}
		void Write(std::uint32_t channel, const std::string& sourceFile, int, const std::string& text) override
		{
			m_Lines->push_back({channel, sourceFile, text});
		}

	private:
		std::shared_ptr<std::vector<SLoggedLine>> m_Lines;
	};

	std::shared_ptr<std::vector<SLoggedLine>> m_Lines;
};
