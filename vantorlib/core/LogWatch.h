// A text watched for in the lines written to the log files: the watch knows whether a line holding it has been
// written since the watch began, whichever thread wrote it.
#pragma once

#include <atomic>
#include <string>

class CLogWatch
{
public:
	explicit CLogWatch(std::string text);
	~CLogWatch();
	CLogWatch(const CLogWatch&) = delete;
	CLogWatch& operator=(const CLogWatch&) = delete;

	const std::string& GetText() const { return m_Text; }
	bool HasSeen() const { return m_Seen.load(); }

	// Marks every watch whose text the written line holds.
	static void NoticeLine(const std::string& line);

private:
	std::string m_Text;
	std::atomic<bool> m_Seen{false};
};
