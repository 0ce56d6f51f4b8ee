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

// Pointer actions take whole numbers or the places of provinces, with an offset.
TEST(FrameScript, PointerActionsTakeNumbersOrProvincePlaces)
{
	CFrameScript script;
	std::string error;
	ASSERT_TRUE(script.Parse("3 press @307-40 @307-30\n4 move 10 @12\n5 release @307+40 @307+30\n6 rightclick @9 -4\n", "events.txt", error))
		<< error;
	EXPECT_EQ(script.GetActions(3)[0].arguments, (std::vector<std::string>{"@307-40", "@307-30"}));
	EXPECT_EQ(script.GetActions(6)[0].name, "rightclick");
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
		{"1 click 10 y\n", "events.txt:1: \"click\" takes two whole numbers or province places"},
		{"1 press @ 10\n", "events.txt:1: \"press\" takes two whole numbers or province places"},
		{"1 move @307+ 10\n", "events.txt:1: \"move\" takes two whole numbers or province places"},
		{"1 release @0 10\n", "events.txt:1: \"release\" takes two whole numbers or province places"},
		{"1 text abcdefghijklmnopqrstuvwxyz012345\n", "events.txt:1: \"text\" types at most 31 bytes"},
		{"1 text two words\n", "events.txt:1: \"text\" takes 1 values"},
		{"1 fastforward now\n", "events.txt:1: \"fastforward\" takes 0 values"},
	};
	for (const auto& c : cases)
	{
		CFrameScript script;
		std::string error;
		EXPECT_FALSE(script.Parse(c.text, "events.txt", error)) << c.text;
		EXPECT_EQ(error, c.error) << c.text;
	}
}
