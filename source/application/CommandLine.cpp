#include "application/CommandLine.h"

#include <algorithm>

#include "core/StringUtils.h"

CCommandLine::CCommandLine(int argc, const char* const* argv)
{
	for (int i = 1; i < argc; ++i)
		m_Words.emplace_back(argv[i]);
}

std::string CCommandLine::GetValue(const std::string& prefix) const
{
	for (const std::string& word : m_Words)
	{
		if (word.size() > prefix.size() && word.compare(0, prefix.size(), prefix) == 0)
			return word.substr(prefix.size());
	}
	return std::string();
}

bool CCommandLine::HasWord(const std::string& word) const
{
	return std::find(m_Words.begin(), m_Words.end(), word) != m_Words.end();
}

bool CCommandLine::Contains(const std::string& text) const
{
	return std::any_of(m_Words.begin(), m_Words.end(),
		[&text](const std::string& word) { return word.find(text) != std::string::npos; });
}

std::string CCommandLine::GetRestAfter(const std::string& marker) const
{
	std::string line;
	for (const std::string& word : m_Words)
	{
		if (!line.empty())
			line += ' ';
		line += word;
	}
	const size_t position = line.find(marker);
	if (position == std::string::npos)
		return std::string();
	// The value runs up to the next option word, so "-mod name -debug" names the mod "name".
	std::string rest = line.substr(position + marker.size());
	const size_t nextOption = (" " + rest).find(" -");
	if (nextOption != std::string::npos)
		rest.resize(nextOption);
	return StringTrim(rest);
}
