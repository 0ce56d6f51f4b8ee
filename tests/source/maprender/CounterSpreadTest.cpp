// The counters' spread found through the grid places every counter where trying each place against every box taken
// so far places it, for crowds of counters, piles at one point, boxes past the screen and boxes of no size; and a
// spread is made again only when a box changes.
#include "maprender/CounterSpread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

namespace
{
// Each counter's places tried against every box taken before it.
std::vector<int> SpreadByEveryBox(const std::vector<SRect>& keptClear, const std::vector<SRect>& boxes, const std::vector<uint8_t>& counters)
{
	const auto overlap = [](const SRect& a, const SRect& b) {
		return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
	};
	std::vector<SRect> taken = keptClear;
	std::vector<int> order;
	for (std::size_t i = 0; i < boxes.size(); ++i)
	{
		if (counters[i] != 0)
			order.push_back(static_cast<int>(i));
		else
			taken.push_back(boxes[i]);
	}
	std::stable_sort(order.begin(), order.end(), [&boxes](int a, int b) {
		const SRect& first = boxes[static_cast<std::size_t>(a)];
		const SRect& second = boxes[static_cast<std::size_t>(b)];
		return first.top != second.top ? first.top < second.top : first.left < second.left;
	});
	const auto isFree = [&](const SRect& box) { return std::none_of(taken.begin(), taken.end(), [&](const SRect& other) { return overlap(box, other); }); };
	std::vector<int> shifts(boxes.size(), 0);
	for (const int i : order)
	{
		const SRect box = boxes[static_cast<std::size_t>(i)];
		const int step = box.bottom - box.top + CCounterSpread::COUNTER_GAP;
		const auto moved = [&box](int shift) { return SRect{box.left, box.top + shift, box.right, box.bottom + shift}; };
		int shift = 0;
		for (int k = 1; k <= 2 * CCounterSpread::MAX_COUNTER_STEPS && !isFree(moved(shift)); ++k)
			shift = k <= CCounterSpread::MAX_COUNTER_STEPS ? k * step : -(k - CCounterSpread::MAX_COUNTER_STEPS) * step;
		if (!isFree(moved(shift)))
			shift = 0;
		shifts[static_cast<std::size_t>(i)] = shift;
		taken.push_back(moved(shift));
	}
	return shifts;
}

struct SCrowd
{
	std::vector<SRect> keptClear;
	std::vector<SRect> boxes;
	std::vector<uint8_t> counters;
};

// Counters of 64 x 32 and cities' icons of other sizes over a screen and a little past it, some piled at a few
// points, and a few boxes kept clear.
SCrowd RandomCrowd(unsigned seed, int icons, int width, int height)
{
	std::mt19937 random(seed);
	const auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
	SCrowd crowd;
	for (int k = between(0, 4); k > 0; --k)
	{
		const int x = between(0, width);
		const int y = between(0, height);
		crowd.keptClear.push_back(SRect{x, y, x + between(20, 60), y + between(20, 60)});
	}
	std::vector<std::pair<int, int>> piles;
	for (int k = 0; k < 5; ++k)
		piles.emplace_back(between(0, width), between(0, height));
	for (int k = 0; k < icons; ++k)
	{
		const bool counter = between(0, 3) != 0;
		const bool piled = between(0, 9) == 0;
		const auto [x, y] = piled ? piles[static_cast<std::size_t>(between(0, 4))] : std::pair{between(-40, width), between(-20, height)};
		const int w = counter ? 64 : between(30, 120);
		const int h = counter ? 32 : between(10, 40);
		crowd.boxes.push_back(SRect{x, y, x + w, y + h});
		crowd.counters.push_back(counter ? 1 : 0);
	}
	return crowd;
}
}

TEST(CounterSpread, PlacesEveryCounterAsTryingEveryBoxTakenDoes)
{
	const struct
	{
		unsigned seed;
		int icons;
		int width;
		int height;
	} crowds[] = {{1, 0, 1920, 1080}, {2, 1, 1920, 1080}, {3, 20, 256, 256}, {4, 300, 1920, 1080}, {5, 1000, 1920, 1080}, {6, 2000, 1920, 1080},
		{7, 2000, 1024, 768}, {8, 500, 200, 100}, {9, 3000, 6000, 4000}};
	for (const auto& c : crowds)
	{
		const SCrowd crowd = RandomCrowd(c.seed, c.icons, c.width, c.height);
		CCounterSpread spread;
		const std::vector<int> expected = SpreadByEveryBox(crowd.keptClear, crowd.boxes, crowd.counters);
		EXPECT_EQ(spread.Spread(crowd.keptClear, crowd.boxes, crowd.counters), expected) << "crowd " << c.seed;
		EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](int shift) { return shift != 0; }) || c.icons < 20) << "crowd " << c.seed;
	}
}

// Boxes no place of a grid cell holds alone: one of no width, one turned inside out, boxes far past the screen, one
// over the whole screen, and counters of different heights stacked at one point.
TEST(CounterSpread, PlacesCountersAmongOddBoxesAsTryingEveryBoxTakenDoes)
{
	const struct
	{
		const char* name;
		std::vector<SRect> keptClear;
		std::vector<SRect> boxes;
		std::vector<uint8_t> counters;
	} cases[] = {
		{"a box of no width", {SRect{30, 0, 30, 100}}, {SRect{0, 10, 64, 42}, SRect{0, 10, 64, 42}}, {1, 1}},
		{"a box inside out", {SRect{50, 60, 10, 20}}, {SRect{0, 30, 64, 62}, SRect{20, 30, 40, 40}}, {1, 1}},
		{"a counter inside out", {}, {SRect{64, 42, 0, 10}, SRect{0, 10, 64, 42}, SRect{64, 42, 0, 10}}, {1, 1, 1}},
		{"far past the screen", {SRect{-30000, -30000, -29000, -29000}}, {SRect{-29990, -29990, -29926, -29958}, SRect{30000, 30000, 30064, 30032}}, {1, 1}},
		{"a screen kept clear", {SRect{0, 0, 1920, 1080}}, {SRect{100, 100, 164, 132}, SRect{100, 1070, 164, 1102}}, {1, 1}},
		{"heights at one point", {}, {SRect{0, 0, 64, 32}, SRect{0, 0, 64, 8}, SRect{0, 0, 64, 60}, SRect{0, 0, 64, 32}}, {1, 1, 1, 1}},
		{"a city under a pile", {}, std::vector<SRect>(20, SRect{5, 5, 69, 37}), {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
	};
	for (const auto& c : cases)
	{
		CCounterSpread spread;
		EXPECT_EQ(spread.Spread(c.keptClear, c.boxes, c.counters), SpreadByEveryBox(c.keptClear, c.boxes, c.counters)) << c.name;
	}
}

// Near the limits of an int a place past them is no place: the counter takes the next one, or stays at its point.
TEST(CounterSpread, PlacesNoCounterPastTheRangeOfAnInt)
{
	const SRect low{0, INT_MAX - 40, 64, INT_MAX - 30};
	const SRect high{0, INT_MIN + 5, 64, INT_MIN + 15};
	const struct
	{
		const char* name;
		std::vector<SRect> keptClear;
		std::vector<SRect> boxes;
		std::vector<uint8_t> counters;
		std::vector<int> shifts;
	} cases[] = {
		{"a pile at the bottom", {}, {low, low, low, low}, {1, 1, 1, 1}, {0, 11, 22, -11}},
		{"a pile at the top, the way down kept clear", {SRect{0, INT_MIN + 16, 64, INT_MIN + 200}}, {high, high}, {1, 1}, {0, 0}},
		{"a counter over every int", {}, {SRect{0, 0, 64, 32}, SRect{0, INT_MIN, 64, INT_MAX}}, {0, 1}, {0, 0}},
	};
	for (const auto& c : cases)
	{
		CCounterSpread spread;
		EXPECT_EQ(spread.Spread(c.keptClear, c.boxes, c.counters), c.shifts) << c.name;
	}
}

TEST(CounterSpread, IsMadeAgainOnlyWhenABoxChanges)
{
	SCrowd crowd = RandomCrowd(11, 400, 1920, 1080);
	CCounterSpread spread;
	const std::vector<int> first = spread.Spread(crowd.keptClear, crowd.boxes, crowd.counters);
	EXPECT_EQ(spread.Spread(crowd.keptClear, crowd.boxes, crowd.counters), first);
	EXPECT_EQ(spread.GetSpreads(), 1) << "the same boxes keep the spread";
	const struct
	{
		const char* change;
		void (*apply)(SCrowd&);
	} changes[] = {
		{"a counter moved", [](SCrowd& c) { c.boxes[3].top += 1; c.boxes[3].bottom += 1; }},
		{"a box kept clear added", [](SCrowd& c) { c.keptClear.push_back(SRect{0, 0, 500, 500}); }},
		{"a counter no more", [](SCrowd& c) { c.counters[5] = c.counters[5] != 0 ? 0 : 1; }},
		{"an icon fewer", [](SCrowd& c) { c.boxes.pop_back(); c.counters.pop_back(); }},
	};
	int spreads = 1;
	for (const auto& c : changes)
	{
		c.apply(crowd);
		EXPECT_EQ(spread.Spread(crowd.keptClear, crowd.boxes, crowd.counters), SpreadByEveryBox(crowd.keptClear, crowd.boxes, crowd.counters))
			<< c.change;
		EXPECT_EQ(spread.GetSpreads(), ++spreads) << c.change;
		spread.Spread(crowd.keptClear, crowd.boxes, crowd.counters);
		EXPECT_EQ(spread.GetSpreads(), spreads) << c.change << ", then kept";
	}
}
