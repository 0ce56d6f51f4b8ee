/*
 * Writes lobby users to memory and reads them back in text and binary form. The ladder needs the
 * most care, because having none differs from having one full of zeros.
 */
#include "metaserver/LobbyUserInfo.h"

#include "MetaserverTestSupport.h"

#include <gtest/gtest.h>

TEST(LobbyUserInfo, RoundTripsWithAndWithoutLadder)
{
	CLobbyUserInfo ranked("Bert \xE4", 7, LOBBY_USER_ADMINISTRATOR, true, true);
	ranked.SetLadder({4, 3, 2, 1, 0, 1012, 1});
	CLobbyUserInfo unranked;
	// The default-built user has no ladder, so comparing GetLadder also proves that its absence
	// survives.
	for (const CLobbyUserInfo* written : {&ranked, &unranked})
	{
		for (bool binary : {false, true})
		{
			CLobbyUserInfo read;
			ReadObjectFrom(WrittenObject(*written, binary), binary, read);
			EXPECT_EQ(read.GetName(), written->GetName());
			EXPECT_EQ(read.GetType(), written->GetType());
			EXPECT_EQ(read.IsLoggedIn(), written->IsLoggedIn());
			EXPECT_EQ(read.IsBanned(), written->IsBanned());
			EXPECT_EQ(read.GetLadder(), written->GetLadder());
			EXPECT_EQ(read.GetId(), 0) << "the database id is not written";
		}
	}
}

TEST(LobbyUserInfo, LadderKeysAreWrittenOnlyWithAScore)
{
	EXPECT_EQ(WrittenObject(CLobbyUserInfo(), false), "name=\"\"\ntype=0\nloggedin=no\nstatus=0\n}\n");
	// Built with its values, this user writes all seven ladder keys although each is zero.
	EXPECT_EQ(WrittenObject(CLobbyUserInfo("anna", 3, LOBBY_USER_ORDINARY, false, false), false),
		"name=\"anna\"\ntype=0\nloggedin=no\nstatus=0\nstarted=0\nfinish=0\nwin=0\nloss=0\ndraw=0\nscore=0\nrank=0\n}\n");
}

TEST(LobbyUserInfo, OneCharacterMembersReadTheirFirstDigit)
{
	CLobbyUserInfo read;
	// Only the first digit counts: type = 12 is read as 1.
	ReadObjectFrom("type = 12 status = 1 loggedin = yes }", false, read);
	EXPECT_EQ(read.GetType(), 1);
	EXPECT_TRUE(read.IsBanned());
	EXPECT_TRUE(read.IsLoggedIn());
}
