/*
 * Answers questions about the recorded lines by scanning them in order; nothing here changes the
 * log.
 */
#include "graphics/CallLog.h"

#include <algorithm>

// An empty prefix matches every line.
int CCallLog::Count(const std::string& prefix) const
{
	return static_cast<int>(std::count_if(m_Calls.begin(), m_Calls.end(),
		[&prefix](const std::string& line) { return line.compare(0, prefix.size(), prefix) == 0; }));
}

bool CCallLog::Contains(const std::string& line) const
{
	return std::find(m_Calls.begin(), m_Calls.end(), line) != m_Calls.end();
}
