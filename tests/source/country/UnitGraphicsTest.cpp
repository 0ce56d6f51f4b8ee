/*
 * Checks which entity name is chosen for a level, type and variant when just some of the names are
 * known. Built hands a set of known names to Build through a predicate, and the tests then query
 * the finished table. Land types run through a chain of fallbacks, ships have a single generic
 * one.
 */
#include "country/UnitGraphics.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
CUnitGraphics Built(int levels, const std::set<std::string>& known)
{
	CUnitGraphics graphics(levels);
	graphics.Build("ABC", "latingfx", [&known](const std::string& name) { return known.count(name) != 0; });
	return graphics;
}
}

TEST(UnitGraphics, LandEntriesFallBackToTheCultureAndThenToTheLevelBelow)
{
	CUnitGraphics culture = Built(3, {"latingfx_infantry"});
	for (int level = 0; level < 3; ++level)
	{
		for (int type = 0; type < CUnitGraphics::FIRST_NAVAL_TYPE; ++type)
			EXPECT_EQ(culture.GetEntityType(level, type, 2), "latingfx_infantry") << level << " " << type;
	}

	// The number in a name is the level plus one and is left out at level 0, so level 2 asks for
	// ABC_infantry3. Level 1 finds no ABC_infantry2 and takes the culture's name before the
	// country's own lower level.
	CUnitGraphics own = Built(3, {"ABC_infantry", "ABC_infantry_helmet", "ABC_infantry3", "latingfx_infantry"});
	EXPECT_EQ(own.GetEntityType(0, 1, 0), "ABC_infantry");
	EXPECT_EQ(own.GetEntityType(0, 1, 2), "ABC_infantry_helmet");
	EXPECT_EQ(own.GetEntityType(1, 1, 0), "latingfx_infantry");
	EXPECT_EQ(own.GetEntityType(2, 6, 0), "ABC_infantry3");

	CUnitGraphics below = Built(3, {"ABC_infantry", "ABC_infantry2_weapon"});
	EXPECT_EQ(below.GetEntityType(1, 0, 0), "ABC_infantry");
	EXPECT_EQ(below.GetEntityType(1, 0, 3), "ABC_infantry2_weapon");
	EXPECT_EQ(below.GetEntityType(2, 0, 3), "ABC_infantry2_weapon");
	// Variant 1 has no name at any level here and does not borrow variant 0's, so the result is
	// empty.
	EXPECT_EQ(below.GetEntityType(2, 0, 1), "");
}

TEST(UnitGraphics, ShipsTakeTheirTypeOrTheGenericFrigate)
{
	CUnitGraphics ships = Built(2, {"big_ship", "light_ship", "transport", "GenericFrigate"});
	for (int level = 0; level < 2; ++level)
	{
		for (int variant = 0; variant < CUnitGraphics::VARIANT_COUNT; ++variant)
		{
			EXPECT_EQ(ships.GetEntityType(level, 7, variant), "big_ship");
			EXPECT_EQ(ships.GetEntityType(level, 9, variant), "GenericFrigate");
			EXPECT_EQ(ships.GetEntityType(level, 10, variant), "transport");
		}
	}
	EXPECT_EQ(Built(1, {}).GetEntityType(0, 8, 0), "");
	EXPECT_EQ(Built(0, {"big_ship"}).GetLevelCount(), 0);
}
