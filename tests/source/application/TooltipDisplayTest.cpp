// The tooltip window's texts and place: the longer texts after a second's rest counted from the truncated time of
// the last movement, the shortcut line, and a window kept inside the viewport.
#include "application/TooltipDisplay.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
CTooltipInfo ShownTooltip(const std::string& text, const std::string& description, const std::string& shortcut)
{
	CTooltipInfo info;
	info.text = text;
	info.description = description;
	info.shortcut = shortcut;
	return info;
}
}

TEST(TooltipDisplay, TheRestCountsFromTheTruncatedTimeOfTheLastMovement)
{
	const CTooltipInfo info = ShownTooltip("Name", "More", "");
	const std::string rested = "Name\n--------------\nMore";
	// The rest must be longer than one second: a movement at 10.7 counts as 10, so 11.0 is still
	// too early and 11.01 is enough, though only 0.31 seconds have really passed.
	const struct
	{
		double moved, now;
		bool rested;
	} cases[] = {{10.7, 10.9, false}, {10.7, 11.0, false}, {10.7, 11.01, true}, {10.0, 11.0, false}, {10.0, 11.5, true}};
	for (const auto& c : cases)
	{
		// A display remembers the last point and movement time between calls, so each case needs a
		// fresh one; the first call sets the movement, the second asks for the text.
		CTooltipDisplay display;
		display.BuildText(info, SPoint{5, 5}, c.moved, true);
		EXPECT_EQ(display.BuildText(info, SPoint{5, 5}, c.now, true), c.rested ? rested : "Name") << c.moved << " " << c.now;
	}
	CTooltipDisplay display;
	display.BuildText(info, SPoint{5, 5}, 10.0, true);
	// At 12.5 the old rest would be long over, but one pixel of movement restarts it from 12.
	EXPECT_EQ(display.BuildText(info, SPoint{6, 5}, 12.5, true), "Name") << "a movement starts the rest again";
}

TEST(TooltipDisplay, TheShortcutLineNeedsTheSwitchAndHasNoSeparatorAfterAnEmptyText)
{
	const struct
	{
		CTooltipInfo info;
		bool shortcuts;
		std::string shown;
	} cases[] = {
		{ShownTooltip("", "", "Ctrl+1"), true, "\nCtrl+1"},
		{ShownTooltip("Name", "", "Ctrl+1"), true, "Name\n--------------\nCtrl+1"},
		{ShownTooltip("Name", "", "Ctrl+1"), false, "Name"},
		{ShownTooltip("Name", "More", "Ctrl+1"), true, "Name\n--------------\nMore\n--------------\nCtrl+1"},
	};
	for (const auto& c : cases)
	{
		CTooltipDisplay display;
		// The second call comes 1.5 seconds later, past the rest, so that "More" can show as well.
		display.BuildText(c.info, SPoint{}, 3.0, c.shortcuts);
		EXPECT_EQ(display.BuildText(c.info, SPoint{}, 4.5, c.shortcuts), c.shown) << c.info.text << c.shortcuts;
	}
}

TEST(TooltipDisplay, AWindowIsPushedBackInsideTheViewport)
{
	const SPoint viewport{800, 600};
	const SPoint size{200, 100};
	// With the flag set, y is the window's top; without it, the bottom, so 550 gives 450. Pushing
	// back comes after that: 640 gives 540, then 500, the lowest top for a height of 100.
	const struct
	{
		int x, y;
		bool top;
		SPoint at;
	} cases[] = {
		{10, 20, true, {10, 20}},
		{700, 20, true, {600, 20}},
		{10, 550, true, {10, 500}},
		{10, 550, false, {10, 450}},
		{790, 640, false, {600, 500}},
	};
	for (const auto& c : cases)
	{
		CTooltipInfo info;
		info.x = static_cast<std::int16_t>(c.x);
		info.y = static_cast<std::int16_t>(c.y);
		info.flags[0] = c.top ? 1 : 0;
		EXPECT_EQ(CTooltipDisplay::Place(info, size, viewport), c.at) << c.x << ", " << c.y;
	}
}
