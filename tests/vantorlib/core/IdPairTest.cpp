/*
 * Checks that a type and id pack into one 32-bit key and that pairs order by type, then id, as
 * unsigned numbers.
 */
#include "core/IdPair.h"

#include <gtest/gtest.h>

TEST(IdPair, HashKeyPutsTypeHighAndWraps)
{
	EXPECT_EQ(CIdPair(4713, 1).GetHashKey(), 4713u * 65536u + 1u);
	// 0x10001 * 65536 wraps to 0x10000, and adding 2 gives 0x10002.
	EXPECT_EQ(CIdPair(0x10001, 2).GetHashKey(), 0x10002u);
	EXPECT_EQ(CIdPair(1, 0xFFFFFFFFu).GetHashKey(), 0xFFFFu);
	EXPECT_TRUE(CIdPair().IsNull());
	EXPECT_FALSE(CIdPair(0, 1).IsNull());
}

TEST(IdPair, ComparesAsUnsignedTypeThenId)
{
	EXPECT_LT(CIdPair(1, 0xFFFFFFFFu), CIdPair(2, 0));
	EXPECT_LT(CIdPair(2, 1), CIdPair(2, 0x80000000u));
	EXPECT_FALSE(CIdPair(4712, 9).IsDynamic());
	EXPECT_TRUE(CIdPair(4713, 9).IsDynamic());
}
