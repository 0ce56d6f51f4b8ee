// The calls a recording render device and its resources received, one line each: the call's name and its arguments.
#pragma once

#include <string>
#include <vector>

class CCallLog
{
public:
	void Add(const std::string& line) { m_Calls.push_back(line); }
	const std::vector<std::string>& GetCalls() const { return m_Calls; }
	// How many lines begin with the text.
	int Count(const std::string& prefix) const;
	bool Contains(const std::string& line) const;
	void Clear() { m_Calls.clear(); }

private:
	std::vector<std::string> m_Calls;
};
