#include "application/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, TheModIsTheRestOfTheLineAfterItsMarkerUpToTheNextOption)
{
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
		const CCommandLine commandLine(static_cast<int>(c.words.size()), c.words.data());
		EXPECT_EQ(commandLine.GetRestAfter("-mod "), c.rest) << c.words.size();
	}
}
