// What the unit panels accept as a picture name from data or a save, and their bar frames.

#include <gtest/gtest.h>

#include "panels/ViewHelpers.h"
#include "warviews/UnitViewHelpers.h"

TEST(UnitViewHelpers, PictureNamesStayInsideTheirFolder)
{
	const std::pair<const char*, bool> cases[] = {{"infantry", true}, {"no_leader", true}, {"", false}, {"..", false},
		{"../../settings", false}, {"a/b", false}, {"a\\b", false}, {"/etc/passwd", false}, {"C:evil", false},
		{"ship..of", false}};
	for (const auto& [name, plain] : cases)
		EXPECT_EQ(IsPlainPictureName(name), plain) << name;
}

TEST(UnitViewHelpers, ABarOfAZeroMaximumShowsNothing)
{
	struct
	{
		CFixedPoint value;
		CFixedPoint maximum;
		int frame;
	} cases[] = {{CFixedPoint(1), CFixedPoint(2), 50}, {CFixedPoint(2), CFixedPoint(3), 67},
		{CFixedPoint(3), CFixedPoint(), 0}, {CFixedPoint(), CFixedPoint(), 0}};
	for (const auto& c : cases)
		EXPECT_EQ(GetPercentFrame(c.value, c.maximum), c.frame) << c.value.GetRaw() << "/" << c.maximum.GetRaw();
}
