// The display name of a log channel, shown in the debugger output; each category is a static object that registers itself.
#pragma once

#include <cstdint>
#include <string>

class CLogCategory
{
public:
	CLogCategory(std::uint32_t channel, std::string name);
	CLogCategory(const CLogCategory&) = delete;
	CLogCategory& operator=(const CLogCategory&) = delete;

	std::uint32_t GetChannel() const { return m_Channel; }
	const std::string& GetName() const { return m_Name; }

private:
	std::uint32_t m_Channel;
	std::string m_Name;
};

// Registers the category; a later category of the same channel hides an earlier one.
void RegisterLogCategory(CLogCategory* category);
// The category of the channel, or null.
const CLogCategory* FindLogCategory(std::uint32_t channel);
