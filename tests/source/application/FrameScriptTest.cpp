// The file of input events by frame that drives the window game: its actions by frame, its faults named with the
// file and the line, and its waits for log lines and other programs' signals.
#include "application/FrameScript.h"
#include "core/ByteBuffer.h"
#include "core/FileLogSink.h"
#include "core/InterfaceClock.h"
#include "core/LogChannels.h"
#include "core/MemoryFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

// Pointer actions take whole numbers or the places of provinces, with an offset, or the name of a shown element.
TEST(FrameScript, PointerActionsTakeNumbersOrProvincePlaces)
{
	CFrameScript script;
	std::string error;
	ASSERT_TRUE(script.Parse("3 press @307-40 @307-30\n4 move 10 @12\n5 release @307+40 @307+30\n6 rightclick @9 -4\n"
							 "7 click #multi_player_button\n8 click #quit # leaves\n",
		"events.txt", error))
		<< error;
	EXPECT_EQ(script.GetActions(3)[0].arguments, (std::vector<std::string>{"@307-40", "@307-30"}));
	EXPECT_EQ(script.GetActions(6)[0].name, "rightclick");
	EXPECT_EQ(script.GetActions(7)[0].arguments, std::vector<std::string>{"#multi_player_button"});
	EXPECT_EQ(script.GetActions(8)[0].arguments, std::vector<std::string>{"#quit"});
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
		{"1 click #\n", "events.txt:1: \"click\" takes 2 values"},
		{"1 click #button 10\n", "events.txt:1: \"click\" takes two whole numbers or province places"},
		{"1 move 10\n", "events.txt:1: \"move\" takes 2 values"},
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

// The actions with which programs wait for each other: a log line's text is the rest of the line, a signal a plain
// file name.
TEST(FrameScript, ReadsWaitsAndSignals)
{
	CFrameScript script;
	std::string error;
	ASSERT_TRUE(script.Parse("1 waitlog  Connected to  host 1.2 # where\n2 signal hosted\n3 waitsignal joined-2.ok\n", "events.txt", error))
		<< error;
	EXPECT_EQ(script.GetActions(1)[0].arguments, std::vector<std::string>{"Connected to  host 1.2"});
	EXPECT_EQ(script.GetActions(2)[0].arguments, std::vector<std::string>{"hosted"});
	EXPECT_EQ(script.GetActions(3)[0].line, 3);
	const struct
	{
		const char* text;
		const char* error;
	} cases[] = {
		{"1 waitlog\n", "events.txt:1: \"waitlog\" takes 1 values"},
		{"1 waitlog   # nothing\n", "events.txt:1: \"waitlog\" takes 1 values"},
		{"1 signal\n", "events.txt:1: \"signal\" takes 1 values"},
		{"1 signal a b\n", "events.txt:1: \"signal\" takes 1 values"},
		{"1 signal ../x\n", "events.txt:1: \"../x\" is no plain file name"},
		{"1 waitsignal .hidden\n", "events.txt:1: \".hidden\" is no plain file name"},
		{"1 waitsignal a/b\n", "events.txt:1: \"a/b\" is no plain file name"},
	};
	for (const auto& c : cases)
	{
		CFrameScript wrong;
		EXPECT_FALSE(wrong.Parse(c.text, "events.txt", error)) << c.text;
		EXPECT_EQ(error, c.error) << c.text;
		error.clear();
	}
}

namespace
{
// The names of the actions one frame of the program gets.
std::vector<std::string> AdvanceScriptNames(CFrameScript& script, double seconds)
{
	std::vector<std::string> names;
	for (const CFrameScript::SAction& action : script.Advance(seconds))
		names.push_back(action.name + (action.arguments.empty() ? "" : " " + action.arguments[0]));
	return names;
}
}

// While a wait holds, frames go by and the script's frame stands still; after it the frames count from its end, and the
// actions behind the wait in its own frame run in the frame it ends.
TEST(FrameScript, AWaitHoldsTheScriptsFrames)
{
	CTempDir folder;
	CFrameScript script;
	std::string error;
	ASSERT_TRUE(script.Parse("0 key A\n0 signal started\n1 waitsignal go\n1 key B\n2 key C\n", folder.Str() + "/events.txt", error))
		<< error;
	EXPECT_EQ(AdvanceScriptNames(script, 0.0), std::vector<std::string>{"key A"});
	EXPECT_TRUE(std::filesystem::exists(folder.Path() / "started"));
	for (int frame = 0; frame < 5; ++frame)
		EXPECT_TRUE(AdvanceScriptNames(script, 1.0 + frame).empty());
	EXPECT_EQ(script.GetScriptFrame(), 1);
	folder.WriteFile("go", "");
	EXPECT_EQ(AdvanceScriptNames(script, 6.0), std::vector<std::string>{"key B"});
	EXPECT_EQ(AdvanceScriptNames(script, 7.0), std::vector<std::string>{"key C"});
	EXPECT_TRUE(script.GetFailure().empty());
}

// A wait counts whole spans of frames on the interface's clock, at least one, however many frames it held within them,
// none included: its frames move the clock on (what slides by the clock still arrives), and its end moves it to the end
// of its span.
TEST(FrameScript, AWaitCountsWholeSpansOnTheInterfacesClock)
{
	constexpr double FRAME = SCRIPTED_FRAME_SECONDS;
	constexpr int SPAN = SCRIPT_WAIT_FRAMES;
	const struct
	{
		int held;
		int counted;
	} cases[] = {{0, SPAN}, {1, SPAN}, {3, SPAN}, {SPAN, SPAN}, {SPAN + 1, 2 * SPAN}, {SPAN + 25, 2 * SPAN}};
	for (const auto& [held, counted] : cases)
	{
		SCOPED_TRACE(held);
		CTempDir folder;
		CFrameScript script;
		std::string error;
		ASSERT_TRUE(script.Parse("0 key A\n1 waitsignal go\n1 key B\n2 key C\n", folder.Str() + "/events.txt", error)) << error;
		CInterfaceClock::FollowFrames(FRAME);
		EXPECT_EQ(AdvanceScriptNames(script, 0.0), std::vector<std::string>{"key A"});
		EXPECT_EQ(CInterfaceClock::GetSeconds(), FRAME);
		for (int frame = 0; frame < held; ++frame)
		{
			EXPECT_TRUE(AdvanceScriptNames(script, 1.0 + frame).empty());
			EXPECT_EQ(CInterfaceClock::GetSeconds(), FRAME * (2 + frame)) << "frame " << frame;
		}
		folder.WriteFile("go", "");
		EXPECT_EQ(AdvanceScriptNames(script, 100.0), std::vector<std::string>{"key B"});
		EXPECT_EQ(CInterfaceClock::GetSeconds(), FRAME * (2 + counted));
		EXPECT_EQ(AdvanceScriptNames(script, 101.0), std::vector<std::string>{"key C"});
		EXPECT_EQ(CInterfaceClock::GetSeconds(), FRAME * (3 + counted));
		CInterfaceClock::FollowFrames(0.0);
	}
}

// A log line counts when it is written to a log file after the script was read, before the wait or during it.
TEST(FrameScript, WaitsForALineWrittenToTheLogFiles)
{
	CFrameScript script;
	std::string error;
	ASSERT_TRUE(script.Parse("1 waitlog Month ends: 9\n1 key A\n3 waitlog Joined\n3 key B\n", "events.txt", error)) << error;
	CByteBuffer logFile;
	CFileLogSink sink(new CMemoryFile(&logFile, true, FILE_TEXT, false));
	sink.Write(LOG_ERROR, "x.cpp", 1, "Month ends: 9 checksum 12\n");
	EXPECT_TRUE(AdvanceScriptNames(script, 0.0).empty());
	EXPECT_EQ(AdvanceScriptNames(script, 0.0), std::vector<std::string>{"key A"});
	EXPECT_TRUE(AdvanceScriptNames(script, 0.0).empty());
	EXPECT_TRUE(AdvanceScriptNames(script, 0.0).empty());
	EXPECT_EQ(script.GetScriptFrame(), 3);
	sink.Write(LOG_ERROR, "x.cpp", 2, "Player Probe Joined the game\n");
	EXPECT_EQ(AdvanceScriptNames(script, 0.0), std::vector<std::string>{"key B"});
}

// A wait that holds too long fails the script, named with its file and line; nothing runs after it.
TEST(FrameScript, AWaitHeldTooLongFailsTheScript)
{
	CFrameScript script;
	std::string error;
	ASSERT_TRUE(script.Parse("0 key A\n2 waitsignal never\n2 key B\n", "/nonexistent/events.txt", error)) << error;
	AdvanceScriptNames(script, 0.0);
	AdvanceScriptNames(script, 0.0);
	EXPECT_TRUE(AdvanceScriptNames(script, 10.0).empty());
	EXPECT_TRUE(AdvanceScriptNames(script, 10.0 + MAX_SCRIPT_WAIT_SECONDS).empty());
	EXPECT_TRUE(script.GetFailure().empty());
	EXPECT_TRUE(AdvanceScriptNames(script, 11.0 + MAX_SCRIPT_WAIT_SECONDS).empty());
	EXPECT_EQ(script.GetFailure(), "/nonexistent/events.txt:2: \"waitsignal never\" held longer than 900 seconds");
	EXPECT_TRUE(AdvanceScriptNames(script, 12.0 + MAX_SCRIPT_WAIT_SECONDS).empty());
	EXPECT_EQ(script.GetScriptFrame(), 2);
}
