// The text of an effect file with the files it includes written in, every line knowing the file and line it came from.
#pragma once

#include <string>
#include <vector>

class CEffectIncludeHandler;

class CEffectSource
{
public:
	// How deep includes may nest.
	static constexpr int MAX_INCLUDE_DEPTH = 16;

	struct SLine
	{
		std::string text;
		int file = 0;
		int line = 0;
	};

	// Splits the text of the named file into lines and writes in the file of each line that reads
	// #include "name" (or <name>). False, with the error in errors as "file(line): error: what", for an
	// include that cannot be taken; without a handler every include is refused.
	bool Load(const std::string& name, const std::string& text, const CEffectIncludeHandler* include, std::string& errors);

	const std::vector<SLine>& GetLines() const { return m_Lines; }
	// "file(line)" of a line of the source.
	std::string Where(size_t line) const;

private:
	bool Append(int file, const std::string& text, const CEffectIncludeHandler* include, std::vector<int>& chain, std::string& errors);
	// Writes in the file the #include line names; false with the error when it cannot.
	bool Include(const SLine& directive, const CEffectIncludeHandler* include, std::vector<int>& chain, std::string& errors);

	std::vector<std::string> m_Files;
	std::vector<SLine> m_Lines;
};
