/*
 * Flattens an effect file and its includes into one list of lines, depth first. Load starts Append
 * on the file itself; Append hands each #include line to Include, which opens the named file and
 * calls Append again. Each line stores an index into m_Files, which Where turns back into a name,
 * and the chain holds the files still being read. The first include that fails ends the whole
 * load.
 */
#include "graphics/EffectSource.h"

#include <algorithm>

#include "graphics/EffectIncludeHandler.h"

namespace
{
	// The name an #include line names, or false when the line is no include; malformed is set for an
	// include without a name in quotes or angle brackets.
	bool ParseEffectInclude(const std::string& text, std::string& name, bool& malformed)
	{
		size_t at = text.find_first_not_of(" \t");
		if (at == std::string::npos || text.compare(at, 8, "#include") != 0)
			return false;
		at = text.find_first_not_of(" \t", at + 8);
		// Set up front so that the early returns below report a bad include, and cleared once a
		// closed, non-empty name is found. In #include "a.fx" the quotes stand at 9 and 14, so the
		// name is the 4 characters from 10.
		malformed = true;
		if (at == std::string::npos || (text[at] != '"' && text[at] != '<'))
			return true;
		const char close = text[at] == '"' ? '"' : '>';
		const size_t end = text.find(close, at + 1);
		if (end == std::string::npos || end == at + 1)
			return true;
		name = text.substr(at + 1, end - at - 1);
		malformed = false;
		return true;
	}
}

bool CEffectSource::Load(const std::string& name, const std::string& text, const CEffectIncludeHandler* include, std::string& errors)
{
	m_Files.assign(1, name);
	m_Lines.clear();
	std::vector<int> chain;
	return Append(0, text, include, chain, errors);
}

std::string CEffectSource::Where(size_t line) const
{
	// A line past the end, such as an error at the end of the source, still gets a place. Load
	// must have run, as it creates m_Files[0].
	if (line >= m_Lines.size())
		return m_Files[0] + "(" + std::to_string(m_Lines.empty() ? 1 : m_Lines.back().line) + ")";
	const SLine& at = m_Lines[line];
	return m_Files[static_cast<size_t>(at.file)] + "(" + std::to_string(at.line) + ")";
}

bool CEffectSource::Append(int file, const std::string& text, const CEffectIncludeHandler* include, std::vector<int>& chain,
	std::string& errors)
{
	chain.push_back(file);
	size_t start = 0;
	for (int number = 1;; ++number)
	{
		const size_t newline = text.find('\n', start);
		const size_t end = newline == std::string::npos ? text.size() : newline;
		SLine line{text.substr(start, end - start), file, number};
		// Lines are split at the newline, so files with CRLF ends would otherwise keep a carriage
		// return.
		if (!line.text.empty() && line.text.back() == '\r')
			line.text.pop_back();
		std::string name;
		bool malformed = false;
		// An include line is replaced by the file's lines and not stored itself, but it is still
		// counted, so the numbers after it match the file.
		if (!ParseEffectInclude(line.text, name, malformed))
			m_Lines.push_back(std::move(line));
		else if (!Include(line, include, chain, errors))
			return false;
		if (newline == std::string::npos)
			break;
		start = newline + 1;
	}
	chain.pop_back();
	return true;
}

bool CEffectSource::Include(const SLine& directive, const CEffectIncludeHandler* include, std::vector<int>& chain, std::string& errors)
{
	const std::string where = m_Files[static_cast<size_t>(directive.file)] + "(" + std::to_string(directive.line) + "): error: ";
	std::string name;
	bool malformed = false;
	ParseEffectInclude(directive.text, name, malformed);
	std::string text;
	std::string reason;
	// The tests run from the cheapest to opening the file. The chain counts the outermost file
	// too, so 16 open files means 15 nested includes. Only names on the chain are refused: a file
	// included twice side by side is written in twice.
	if (malformed)
		reason = "#include needs a file name in quotes";
	else if (include == nullptr)
		reason = "this effect cannot include files";
	else if (static_cast<int>(chain.size()) >= MAX_INCLUDE_DEPTH)
		reason = "includes nest deeper than " + std::to_string(MAX_INCLUDE_DEPTH);
	else if (std::any_of(chain.begin(), chain.end(), [&](int file) { return m_Files[static_cast<size_t>(file)] == name; }))
		reason = "\"" + name + "\" includes itself";
	else if (!include->Open(name, text, reason))
		reason = "cannot include \"" + name + "\": " + reason;
	// An empty reason is the sign of success, so a handler whose Open succeeds must leave it
	// empty.
	if (!reason.empty())
	{
		errors += where + reason + "\n";
		return false;
	}
	m_Files.push_back(name);
	return Append(static_cast<int>(m_Files.size()) - 1, text, include, chain, errors);
}
