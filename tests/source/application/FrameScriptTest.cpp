// The file of input events by frame that drives the window game: its actions by frame, and its faults named with the
// file and the line.
#include "application/FrameScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FrameScript, ReadsTheActionsOfEachFrame)
{
	CFrameScript script;
	std::string error;
	ASSERT_TRUE(script.Parse("# a comment\n\n2 key Keypad +\n2 click 10 20\n150 screenshot /tmp/a.png # the map\n200 close\n", "events.txt", error))
		<< error;
	ASSERT_EQ(script.GetActions(2).size(), 2u);
	EXPECT_EQ(script.GetActions(2)[0].arguments, std::vector<std::string>{"Keypad +"});
	EXPECT_EQ(script.GetActions(2)[1].arguments, (std::vector<std::string>{"10", "20"}));
	EXPECT_EQ(script.GetActions(150)[0].arguments, std::vector<std::string>{"/tmp/a.png"});
	EXPECT_TRUE(script.GetActions(3).empty());
	EXPECT_EQ(script.GetLastFrame(), 200);
}

TEST(FrameScript, AWrongLineIsNamedWithItsFileAndLine)
{
	const struct
	{
		const char* text;
		const char* error;
	} cases[] = {
		{"1 close\nx close\n", "events.txt:2: \"x\" is no frame from 0 to 10000000"},
		{"-1 close\n", "events.txt:1: \"-1\" is no frame from 0 to 10000000"},
		{"1 jump\n", "events.txt:1: unknown action \"jump\""},
		{"1 close now\n", "events.txt:1: \"close\" takes 0 values"},
		{"1 key NoSuchKey\n", "events.txt:1: no key is named \"NoSuchKey\""},
		{"1 click 10 y\n", "events.txt:1: \"click\" takes two whole numbers"},
	};
	for (const auto& c : cases)
	{
		CFrameScript script;
		std::string error;
		EXPECT_FALSE(script.Parse(c.text, "events.txt", error)) << c.text;
		EXPECT_EQ(error, c.error) << c.text;
	}
}
