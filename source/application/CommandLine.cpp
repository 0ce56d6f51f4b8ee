/*
 * Keeps the start-up words and answers questions about them. The lookups work straight on the
 * stored words and know nothing of the option table, so a word that Check reports is still found
 * by them. Check and GetUsage are driven by OPTIONS: a new option needs a row there, or Check
 * calls it unknown.
 */
#include "application/CommandLine.h"

#include <algorithm>

#include "core/StringUtils.h"

namespace
{
enum EOptionKind
{
	// The word alone.
	OPTION_SWITCH,
	// The word begins with the option, the value follows in the same word.
	OPTION_VALUE,
	// The option is a word of its own, the value the words after it up to the next option.
	OPTION_WORDS,
};

struct SOption
{
	// The spelling Check compares with. For OPTION_VALUE it includes the equals sign, so any
	// characters beyond its length are the value.
	const char* text;
	// Decides how Check matches: OPTION_VALUE by the beginning of the word, the other kinds by the
	// whole word.
	EOptionKind kind;
	// Whether an option that takes a value is wrong without one.
	bool needsValue;
	const char* usage;
};

// The options of the program, in the order the usage text lists them.
const SOption OPTIONS[] = {
	{"user=", OPTION_VALUE, true, "user=NAME      the user folder's name (default Talvora)"},
	{"logpostfix=", OPTION_VALUE, false, "logpostfix=X   log files are named logs/NAME_X.log"},
	{"-debug", OPTION_SWITCH, false, "-debug         also write the debug log channels"},
	{"randomlog", OPTION_SWITCH, false, "randomlog      log every draw of the synchronised random stream"},
	{"-mod", OPTION_WORDS, true, "-mod NAME      play with the mod mod/NAME.mod"},
	{"threads=", OPTION_VALUE, true, "threads=N      worker threads of the game's parallel passes (default one a core)"},
	{"start=", OPTION_VALUE, true, "start=Y.M.D    play a game without a window from this start date"},
	{"load=", OPTION_VALUE, true, "load=NAME      play a game without a window from the saved game NAME"},
	{"days=", OPTION_VALUE, true, "days=N         play N days without a window (default 0)"},
	{"until=", OPTION_VALUE, true, "until=Y.M.D    play without a window up to this date"},
	{"save=", OPTION_VALUE, true, "save=NAME      the save a game without a window ends with (default headless)"},
	{"seed=", OPTION_VALUE, true, "seed=N         the random seed of a new game without a window (default the clock)"},
	{"ai=", OPTION_VALUE, true, "ai=off         a game without a window plays without the computer players' turns"},
	{"window", OPTION_SWITCH, false, "window         with start= or load=: play that game in the window"},
	{"country=", OPTION_VALUE, true, "country=TAG    the country the player leads (default none: the computer leads all)"},
	{"nudge", OPTION_SWITCH, false, "nudge          open the placement editor of the map's models instead of the menus"},
	{"events=", OPTION_VALUE, true, "events=FILE    drive the game in the window by a file of input events by frame"},
	{"--help", OPTION_SWITCH, false, "--help         print this text and end"},
};

// An empty word is not an option, so after an OPTION_WORDS option it counts among the value words.
bool IsOptionWord(const std::string& word)
{
	return !word.empty() && word[0] == '-';
}
}

CCommandLine::CCommandLine(int argc, const char* const* argv)
{
	// argv[0] is the program's own name and is left out.
	for (int i = 1; i < argc; ++i)
		m_Words.emplace_back(argv[i]);
}

std::string CCommandLine::GetValue(const std::string& prefix) const
{
	// A later word of the prefix overrides an earlier one; the prefix alone sets nothing.
	std::string value;
	for (const std::string& word : m_Words)
	{
		// The length test makes a bare prefix harmless: "user=Ann user=Bob user=" still gives
		// "Bob".
		if (word.size() > prefix.size() && word.compare(0, prefix.size(), prefix) == 0)
			value = word.substr(prefix.size());
	}
	return value;
}

bool CCommandLine::HasWord(const std::string& word) const
{
	return std::find(m_Words.begin(), m_Words.end(), word) != m_Words.end();
}

bool CCommandLine::Contains(const std::string& text) const
{
	// Each word is searched by itself, so a text that spans two words is not found here, unlike in
	// GetRestAfter.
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
	// The added space lets an option at the very start of the rest match too. It also shifts the
	// position by one, so the cut keeps the space before the option, which the trim removes: "
	// name -debug" is cut at 6 to " name " and gives "name".
	const size_t nextOption = (" " + rest).find(" -");
	if (nextOption != std::string::npos)
		rest.resize(nextOption);
	return StringTrim(rest);
}

bool CCommandLine::WantsHelp() const
{
	return HasWord("--help");
}

std::vector<std::string> CCommandLine::Check() const
{
	std::vector<std::string> problems;
	// Counted by index because an OPTION_WORDS option moves i past its value words.
	for (std::size_t i = 0; i < m_Words.size(); ++i)
	{
		const std::string& word = m_Words[i];
		const SOption* option = nullptr;
		for (const SOption& candidate : OPTIONS)
		{
			const bool matches = candidate.kind == OPTION_VALUE ? word.rfind(candidate.text, 0) == 0 : word == candidate.text;
			if (matches)
				option = &candidate;
		}
		if (option == nullptr)
		{
			problems.push_back("unknown option \"" + word + "\"");
			continue;
		}
		// Stays true for a switch, which takes no value.
		bool hasValue = true;
		if (option->kind == OPTION_VALUE)
			hasValue = word.size() > std::string(option->text).size();
		else if (option->kind == OPTION_WORDS)
		{
			std::string value;
			// Takes the same words GetRestAfter would: "-mod Big War -debug" uses up "Big" and
			// "War", so they are not reported as unknown, and the outer loop goes on with
			// "-debug". They are joined without spaces because only emptiness is tested.
			for (; i + 1 < m_Words.size() && !IsOptionWord(m_Words[i + 1]); ++i)
				value += m_Words[i + 1];
			hasValue = !StringTrim(value).empty();
		}
		// A bare "logpostfix=" passes, since its row does not ask for a value.
		if (option->needsValue && !hasValue)
			problems.push_back("the option \"" + std::string(option->text) + "\" needs a value");
	}
	return problems;
}

std::string CCommandLine::GetUsage()
{
	std::string usage = "Usage: talvora [option]...\n";
	for (const SOption& option : OPTIONS)
		usage += std::string("  ") + option.usage + "\n";
	return usage;
}
