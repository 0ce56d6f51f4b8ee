/*
 * Tables of argument lists are fed to CCommandLine and each answer is compared with the one
 * expected. The loops build a fresh object for every row from a word count and a pointer array, so
 * rows share no state. The first test covers the text after an option, the second the complaints
 * of Check and the help text, and the third compares value, whole-word and substring queries.
 */
#include "application/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, TheModIsTheRestOfTheLineAfterItsMarkerUpToTheNextOption)
{
	// The rows differ in where the value ends. Words are joined with one blank, so "My", "Mod"
	// reads "My Mod"; outer blanks are cut, which leaves nothing of "   "; a hyphen inside
	// "my-mod" does not start a new option.
	const struct
	{
		std::vector<const char*> words;
		const char* rest;
	} cases[] = {
		{{"talvora", "-mod", "mymod"}, "mymod"},
		{{"talvora", "-debug", "-mod", "My", "Mod"}, "My Mod"},
		{{"talvora", "-mod", "  spaced  "}, "spaced"},
		{{"talvora", "-mod", "testmod", "-debug"}, "testmod"},
		{{"talvora", "-mod", "my-mod"}, "my-mod"},
		{{"talvora", "-mod", "   "}, ""},
		{{"talvora", "-mod"}, ""},
		{{"talvora", "-modern"}, ""},
		{{"talvora"}, ""},
	};
	for (const auto& c : cases)
	{
		// The vector has no closing null pointer as argv does, so the constructor must go by the
		// count, which includes the program name.
		const CCommandLine commandLine(static_cast<int>(c.words.size()), c.words.data());
		// The blank ending the marker keeps "-modern" from matching.
		EXPECT_EQ(commandLine.GetRestAfter("-mod "), c.rest) << c.words.size();
	}
}

TEST(CommandLine, UnknownOptionsAndOptionsWithoutTheirValueAreNamed)
{
	const struct
	{
		std::vector<const char*> words;
		// Messages in the order of the words they complain about; an empty list means the line is
		// accepted. "logpostfix=" may stand without a value, "user=" may not.
		std::vector<std::string> problems;
	} cases[] = {
		{{"talvora", "user=Bob", "logpostfix=x", "-debug", "randomlog", "-mod", "My", "Mod"}, {}},
		{{"talvora", "logpostfix="}, {}},
		{{"talvora", "threads=8"}, {}},
		{{"talvora", "threads="}, {"the option \"threads=\" needs a value"}},
		{{"talvora", "start=1700.1.1", "load=game", "days=5", "until=1701.1.1", "save=end", "seed=-3", "ai=off"}, {}},
		{{"talvora", "days="}, {"the option \"days=\" needs a value"}},
		{{"talvora", "-mod", "testmod", "-debug"}, {}},
		{{"talvora", "--fullscreen", "-mod"}, {"unknown option \"--fullscreen\"", "the option \"-mod\" needs a value"}},
		{{"talvora", "-mod", "   ", "-debug"}, {"the option \"-mod\" needs a value"}},
		{{"talvora", "user="}, {"the option \"user=\" needs a value"}},
		{{"talvora", "-debugx", "randomlogx", "users=a"},
			{"unknown option \"-debugx\"", "unknown option \"randomlogx\"", "unknown option \"users=a\""}},
	};
	for (const auto& c : cases)
	{
		const CCommandLine commandLine(static_cast<int>(c.words.size()), c.words.data());
		EXPECT_EQ(commandLine.Check(), c.problems) << c.words.size();
	}
	// One array serves both calls: with a count of 1, "--help" lies beyond the line and must not
	// be seen.
	const char* help[] = {"talvora", "--help"};
	EXPECT_TRUE(CCommandLine(2, help).WantsHelp());
	EXPECT_FALSE(CCommandLine(1, help).WantsHelp());
	const std::string usage = CCommandLine::GetUsage();
	for (const char* option : {"user=NAME", "logpostfix=X", "-debug", "randomlog", "-mod NAME", "threads=N", "start=Y.M.D", "load=NAME",
			 "days=N", "until=Y.M.D", "save=NAME", "seed=N", "ai=off", "--help"})
		EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// Every word the program knows, read as start-up reads it: a value word gives the rest of the word, a switch is a
// whole word ("randomlogx" is not "randomlog"), "-debug" counts anywhere in the line and "-mod" takes the words up
// to the next option. A later value word overrides an earlier one of its prefix; the prefix alone sets nothing.
TEST(CommandLine, EveryWordReadsAsStartUpReadsIt)
{
	const struct
	{
		std::vector<const char*> words;
		const char* prefix;
		const char* value;
	} values[] = {
		{{"talvora", "threads=4", "user=Bob"}, "threads=", "4"},
		{{"talvora", "threads=4", "user=Bob"}, "user=", "Bob"},
		{{"talvora", "user=a", "user=b"}, "user=", "b"},
		{{"talvora", "user=Bob", "threads=2", "user=Ann"}, "user=", "Ann"},
		{{"talvora", "threads=4", "threads=8"}, "threads=", "8"},
		{{"talvora", "user=Bob", "user="}, "user=", "Bob"},
		{{"talvora", "user="}, "user=", ""},
		{{"talvora", "logpostfix=a"}, "logpostfix=", "a"},
		{{"talvora", "start=1700.1.1", "window"}, "start=", "1700.1.1"},
		{{"talvora", "load=autosave", "window"}, "load=", "autosave"},
		{{"talvora", "days=5", "until=1701.1.1"}, "days=", "5"},
		{{"talvora", "days=5", "until=1701.1.1"}, "until=", "1701.1.1"},
		{{"talvora", "save=end", "seed=-3", "ai=off"}, "save=", "end"},
		{{"talvora", "save=end", "seed=-3", "ai=off"}, "seed=", "-3"},
		{{"talvora", "save=end", "seed=-3", "ai=off"}, "ai=", "off"},
	};
	for (const auto& c : values)
	{
		const CCommandLine commandLine(static_cast<int>(c.words.size()), c.words.data());
		EXPECT_EQ(commandLine.GetValue(c.prefix), c.value) << c.prefix << " of " << c.words.size() << " words";
	}
	// Each row answers four queries on the same line. "user=x-debug" counts as debug because
	// Contains finds text inside a word, whereas HasWord does not take "windows" for "window".
	const struct
	{
		std::vector<const char*> words;
		bool randomLog;
		bool debug;
		bool window;
		const char* mod;
	} switches[] = {
		{{"talvora", "randomlog"}, true, false, false, ""},
		{{"talvora", "randomlogx"}, false, false, false, ""},
		{{"talvora", "-mod", "mymod", "-debug"}, false, true, false, "mymod"},
		{{"talvora", "user=x-debug"}, false, true, false, ""},
		{{"talvora", "start=1700.1.1", "window"}, false, false, true, ""},
		{{"talvora", "windows"}, false, false, false, ""},
	};
	for (const auto& c : switches)
	{
		const CCommandLine commandLine(static_cast<int>(c.words.size()), c.words.data());
		// Labels failures with the first word after the program name; the size check guards a row
		// that has no such word.
		const std::string line = c.words.size() > 1 ? c.words[1] : "";
		EXPECT_EQ(commandLine.HasWord("randomlog"), c.randomLog) << line;
		EXPECT_EQ(commandLine.Contains("-debug"), c.debug) << line;
		EXPECT_EQ(commandLine.HasWord("window"), c.window) << line;
		EXPECT_EQ(commandLine.GetRestAfter("-mod "), c.mod) << line;
	}
}
