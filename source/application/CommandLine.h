// The words the program was started with, and the settings they carry ("user=", "logpostfix=", "-debug", ...).
#pragma once

#include <string>
#include <vector>

class CCommandLine
{
public:
	// Takes the words after the program's own name.
	CCommandLine(int argc, const char* const* argv);

	// The rest of the first word that begins with the prefix and is longer than it; empty when there is none.
	std::string GetValue(const std::string& prefix) const;
	// True when a word equals the text exactly.
	bool HasWord(const std::string& word) const;
	// True when the text occurs anywhere in the command line.
	bool Contains(const std::string& text) const;
	// Everything after the first occurrence of the marker in the command line (its words joined by
	// single spaces), without surrounding white space; empty when the marker does not occur.
	std::string GetRestAfter(const std::string& marker) const;

	// Whether the player asked for the usage text.
	bool WantsHelp() const;
	// What is wrong with the words: options the program does not know, and options without the value
	// they need; one text each, empty when all is well.
	std::vector<std::string> Check() const;
	// The options the program knows, one line each.
	static std::string GetUsage();

private:
	std::vector<std::string> m_Words;
};
